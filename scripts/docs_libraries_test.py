#!/usr/bin/env python3
"""docs/architecture.md names every library and program of the tree once, and nothing else."""
import os
import re
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
TARGET = re.compile(r"^\s*(?:mivo_library|add_library|add_executable)\((mivo\w*)\b", re.M)


def built_targets():
    names = set()
    for folder, dirs, files in os.walk(ROOT):
        rel = os.path.relpath(folder, ROOT)
        if rel.split(os.sep)[0] in ("build", ".git", "tests", "bench"):
            dirs[:] = []
            continue
        if "CMakeLists.txt" in files:
            with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as f:
                names.update(TARGET.findall(f.read()))
    return names


def documented_targets():
    with open(os.path.join(ROOT, "docs", "architecture.md"), encoding="utf-8") as f:
        text = f.read()
    start = text.index("| folder | library |", text.index("### Libraries"))
    table = text[start:text.index("\n\n", start)]
    names = []
    for row in table.split("\n")[2:]:
        cells = row.split("|")
        names += re.findall(r"`(mivo\w*)`", cells[2])
    return names


class DocumentedLibraries(unittest.TestCase):
    def test_every_library_once(self):
        built, documented = built_targets(), documented_targets()
        self.assertEqual(sorted(built - set(documented)), [], "built but not described")
        self.assertEqual(sorted(set(documented) - built), [], "described but not built")
        twice = sorted({n for n in documented if documented.count(n) > 1})
        self.assertEqual(twice, [], "described twice")


if __name__ == "__main__":
    unittest.main()
