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
    ("inside SQL text", 'auto q = "SELECT per_cname FROM person";', None),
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
                    with open(os.path.join(root, "schema", "tables", "01.tbl"), "w", encoding="utf-8") as f:
                        f.write(TABLES)
                    with open(os.path.join(root, "masters", "A.cpp"), "w", encoding="utf-8") as f:
                        f.write(line + "\n")
                    names = check_field_literals.field_names(root)
                    found = [hit[2] for hit in check_field_literals.hits(root, names)]
                    self.assertEqual(found, [expected] if expected else [])


if __name__ == "__main__":
    unittest.main()
