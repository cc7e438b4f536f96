#!/usr/bin/env python3
"""The include check on small trees: each case a few files and the finding it must give."""
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_includes  # noqa: E402

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_includes.py")

# (name, {path: text}, expected part of the one finding, or None for a clean tree)
CASES = [
    ("upward in quotes", {"masters/A.cpp": '#include "sales/B.h"\n', "sales/B.h": ""},
     "masters/A.cpp:1: masters includes sales/B.h, which lies above it"),
    ("upward in angle brackets", {"masters/A.cpp": "#include <sales/B.h>\n", "sales/B.h": ""},
     "masters/A.cpp:1: masters includes sales/B.h, which lies above it"),
    ("upward through ../", {"masters/x/A.cpp": '#  include "../../sales/B.h"\n', "sales/B.h": ""},
     "masters/x/A.cpp:1: masters includes sales/B.h, which lies above it"),
    ("upward through ./ and a same-folder name", {"stock/A.cpp": '#include "./../purchase/B.h"\n', "purchase/B.h": ""},
     "stock/A.cpp:1: stock includes purchase/B.h, which lies above it"),
    ("a new top folder", {"zusatz/A.cpp": '#include "frame/B.h"\n', "frame/B.h": ""},
     "zusatz/: top folder not in the layer order"),
    ("two folders of one subsystem both ways",
     {"sales/a/X.cpp": '#include "sales/b/Y.h"\n', "sales/a/X.h": "",
      "sales/b/Y.cpp": '#include "sales/a/X.h"\n', "sales/b/Y.h": ""},
     "folders sales/a and sales/b include each other"),
    ("two headers both ways", {"sales/X.h": '#include "Y.h"\n', "sales/Y.h": '#include "sales/X.h"\n'},
     "files sales/X.h and sales/Y.h include each other"),
    ("headless code including its own forms",
     {"sales/print/Lauf.cpp": '#include "sales/print/forms/Dialog.h"\n', "sales/print/forms/Dialog.h": ""},
     "sales/print/Lauf.cpp:1: headless code includes sales/print/forms/Dialog.h, a form above it"),
    ("down the order, outside headers and forms above their code",
     {"sales/print/forms/Dialog.cpp": '#include "sales/print/Lauf.h"\n#include <QString>\n#include "masters/A.h"\n',
      "sales/print/Lauf.h": '#include "platform/db/Value.h"\n', "masters/A.h": "", "platform/db/Value.h": "",
      "navigator/Liste.cpp": '#include "navigator/views/forms/Ansicht.h"\n', "navigator/views/forms/Ansicht.h": "",
      "tests/sales/X.cpp": '#include "app/Y.h"\n', "app/Y.h": ""},
     None),
    ("the generated names are their own layer",
     {"frame/text/Beschriftung.cpp": '#include "schema/Fields.h"\n', "frame/text/Beschriftung.h": "",
      "schema/Captions.cpp": '#include "frame/text/Beschriftung.h"\n'},
     None),
]

TREES = []


def tree(files):
    folder = tempfile.TemporaryDirectory(prefix="check_includes_")
    TREES.append(folder)  # gone when the run ends
    root = folder.name
    for path, text in files.items():
        full = os.path.join(root, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as f:
            f.write(text)
    return root


class CheckIncludes(unittest.TestCase):
    def test_cases(self):
        for name, files, expected in CASES:
            with self.subTest(name):
                found = check_includes.findings(tree(files))
                if expected is None:
                    self.assertEqual(found, [])
                else:
                    self.assertEqual(len(found), 1, found)
                    self.assertIn(expected, found[0])

    def test_exit_status(self):
        for files, status in (({"masters/A.cpp": '#include "sales/B.h"\n', "sales/B.h": ""}, 1),
                              ({"sales/A.cpp": '#include "masters/B.h"\n', "masters/B.h": ""}, 0)):
            with self.subTest(status=status):
                run = subprocess.run([sys.executable, SCRIPT, tree(files)], capture_output=True, text=True)
                self.assertEqual(run.returncode, status, run.stdout + run.stderr)


if __name__ == "__main__":
    unittest.main()
