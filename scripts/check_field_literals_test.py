#!/usr/bin/env python3
"""The field-literal check on a small tree: each case a source line and whether it is a finding."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_field_literals  # noqa: E402

TABLES = 'table person prefix per_ base\n  field per_cname C(50)\n  field per_nkalk N(10,2)\nend\n'

# (name, source line, the name the check must report or None)
CASES = [
    ("the whole literal", 'auto f = "per_cname";', "per_cname"),
    ("in capitals, as the history writes it", 'auto f = "PER_NKALK";', "PER_NKALK"),
    ("split into adjacent literals", 'auto f = "per_" "cname";', "per_cname"),
    ("split over two lines", 'auto f = "per_"\n    "nkalk";', "per_nkalk"),
    ("the implicit key", 'auto f = u"per_nid";', "per_nid"),
    ("inside SQL text", 'auto q = "SELECT per_cname FROM person";', "per_cname"),
    ("quoted inside SQL text", 'auto q = "WHERE \\"p\\".\\"per_nkalk\\" > 0";', "per_nkalk"),
    ("inside filter text", 'auto q = "filter:per_nid = %1";', "per_nid"),
    ("SQL text split over lines", 'auto q = "SELECT * FROM person "\n    "WHERE PER_CNAME = ?";', "PER_CNAME"),
    ("SQL text of the constants", 'auto q = sqlText(u"SELECT {} FROM {}", P::per_cname, T::person);', None),
    ("SQL of an outside database, so marked", 'q = outside("SELECT per_cname FROM staff");  // outside names', None),
    ("the mark on a later line of the text", 'q = outside("SELECT per_cname "\n    "FROM staff");  // outside names', None),
    ("a longer word holding a name", 'auto q = "SELECT xper_cname, per_cnamen FROM t";', None),
    ("a caption that only looks like it", 'auto c = "Per_cname";', None),
    ("two literals that are not adjacent", 'f("per_", "cname");', None),
    ("a comment", '// "per_cname" names the login', None),
]


class CheckFieldLiterals(unittest.TestCase):
    def test_cases(self):
        for name, line, expected in CASES:
            with self.subTest(name):
                with tempfile.TemporaryDirectory() as root:
                    os.makedirs(os.path.join(root, "schema", "tables"))
                    os.makedirs(os.path.join(root, "masters"))
                    os.makedirs(os.path.join(root, "bench"))
                    with open(os.path.join(root, "schema", "tables", "01.tbl"), "w", encoding="utf-8") as f:
                        f.write(TABLES)
                    with open(os.path.join(root, "masters", "A.cpp"), "w", encoding="utf-8") as f:
                        f.write(line + "\n")
                    names = check_field_literals.field_names(root)
                    found = [hit[2] for hit in check_field_literals.hits(root, names)]
                    self.assertEqual(found, [expected] if expected else [])

    def test_a_benchmark_writes_its_bare_sql_by_hand(self):
        # Only a whole name counts there: the bare side is the SQL the program is measured against.
        for line, expected in (('auto q = "SELECT per_cname FROM person";', []), ('auto f = "per_cname";', ["per_cname"])):
            with self.subTest(line):
                with tempfile.TemporaryDirectory() as root:
                    os.makedirs(os.path.join(root, "schema", "tables"))
                    os.makedirs(os.path.join(root, "bench", "x"))
                    with open(os.path.join(root, "schema", "tables", "01.tbl"), "w", encoding="utf-8") as f:
                        f.write(TABLES)
                    with open(os.path.join(root, "bench", "x", "B.cpp"), "w", encoding="utf-8") as f:
                        f.write(line + "\n")
                    names = check_field_literals.field_names(root)
                    self.assertEqual([hit[2] for hit in check_field_literals.hits(root, names)], expected)


if __name__ == "__main__":
    unittest.main()
