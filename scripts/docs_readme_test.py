#!/usr/bin/env python3
"""README.md's "What the system does not do" names every function left empty on purpose, under
its subsystem and with its reason as app/HooksLeftEmpty.cpp gives them, and no other."""
import os
import re
import unittest

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
ROW = re.compile(r'\{"([^"]+)",\s*"([^"]+)",\s*"([^"]+)",\s*((?:"(?:[^"\\]|\\.)*"\s*)+)\}', re.S)
PIECE = re.compile(r'"((?:[^"\\]|\\.)*)"')
# The navigator's keyed registries are named by the form or subsystem alone.
BY_NAME = ("nav::subsystem", "nav::entryForm")


def table():
    with open(os.path.join(ROOT, "app", "HooksLeftEmpty.cpp"), encoding="utf-8") as f:
        text = f.read()
    rows = {}
    for m in ROW.finditer(text):
        registry, name, area = m.group(1), m.group(2), m.group(3)
        reason = "".join(PIECE.findall(m.group(4))).replace('\\"', '"').replace("\\\\", "\\")
        rows[name if registry in BY_NAME else f"{registry}/{name}"] = (area, reason)
    return rows


def readme():
    with open(os.path.join(ROOT, "README.md"), encoding="utf-8") as f:
        text = f.read()
    section = text[text.index("## What the system does not do"):]
    section = section.split("\n## ", 1)[0]
    rows, area = {}, None
    for line in section.split("\n"):
        if line.startswith("### "):
            area = line[4:].strip()
        m = re.match(r"- `([^`]+)` — (.*)$", line)
        if m:
            rows[m.group(1)] = (area, m.group(2))
    return rows


class ReadmeAgainstTheTable(unittest.TestCase):
    def test_every_function_left_empty_is_listed_as_the_table_says(self):
        listed, empty = readme(), table()
        self.assertTrue(empty, "no rows read from app/HooksLeftEmpty.cpp")
        self.assertEqual(sorted(set(empty) - set(listed)), [], "left empty but not in the README")
        self.assertEqual(sorted(set(listed) - set(empty)), [], "in the README but not left empty")
        for key, (area, reason) in empty.items():
            with self.subTest(key):
                self.assertEqual(listed[key], (area, reason))


if __name__ == "__main__":
    unittest.main()
