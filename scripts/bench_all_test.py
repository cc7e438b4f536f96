#!/usr/bin/env python3
"""The benchmark runner's reading of ratio lines and its rows for failed and timed-out runs."""
import os
import stat
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench_all  # noqa: E402

# (line as a benchmark prints it, (engine, what, ours, bare, ratio, goal, verdict) or None)
LINES = [
    ("  SQLite     first page shown                      12.00 ms vs    10.00 ms  1.20x (goal <= 1.5x)",
     ("SQLite", "first page shown", "12.00", "10.00", "1.20x", "(goal <= 1.5x)", "within")),
    ("  PostgreSQL sort by town, name: to the end          24.70 ms vs    10.00 ms  2.47x (goal <= 1.5x)",
     ("PostgreSQL", "sort by town, name: to the end", "24.70", "10.00", "2.47x", "(goal <= 1.5x)", "miss")),
    ("  SQLite     sort by town, name: first page          9.70 ms vs    10.00 ms  0.97x ",
     ("SQLite", "sort by town, name: first page", "9.70", "10.00", "0.97x", "", "-")),
    ("  SQLite     new tenant vs its DDL script            1.00 ms vs     2.00 ms  0.50x (reference)",
     ("SQLite", "new tenant vs its DDL script", "1.00", "2.00", "0.50x", "(reference)", "-")),
    ("  -          formula evaluations                     5.14 ms vs     0.18 ms  24.53x (goal <= 20x)",
     ("-", "formula evaluations", "5.14", "0.18", "24.53x", "(goal <= 20x)", "miss")),
    ("  SQLite     at the goal                             3.00 ms vs     2.00 ms  1.50x goal <= 1.5x",
     ("SQLite", "at the goal", "3.00", "2.00", "1.50x", "goal <= 1.5x", "within")),
    ("  SQLite     changes 10 vs full                      0.60 ms vs    12.00 ms  0.05x < 0.05x",
     ("SQLite", "changes 10 vs full", "0.60", "12.00", "0.05x", "< 0.05x", "miss")),
    ("  SQLite     order list of 750                      40.00 ms vs    30.00 ms  1.33x <= 1.5x",
     ("SQLite", "order list of 750", "40.00", "30.00", "1.33x", "<= 1.5x", "within")),
    ("  SQLite     memory held vs raw text                30.00 MB vs    20.00 MB  1.50x (goal <= 2x)",
     ("SQLite", "memory held vs raw text", "30.00 MB", "20.00 MB", "1.50x", "(goal <= 2x)", "within")),
    ("  PostgreSQL A position of 400 profiles, 200 fittings, 100 glasses imported, one transaction  900.00 ms vs"
     "   400.00 ms  2.25x (goal <= 2x)",
     ("PostgreSQL", "A position of 400 profiles, 200 fittings, 100 glasses imported, one transaction", "900.00", "400.00",
      "2.25x", "(goal <= 2x)", "miss")),
    ("  SQLite     nothing measured                        0.00 ms vs     0.00 ms  nanx (goal <= 2x)",
     ("SQLite", "nothing measured", "0.00", "0.00", "nanx", "(goal <= 2x)", "miss")),
    # not ratio lines
    ("  SQLite     one posting                              191 postings/s, p50 4.33 ms, p99 26.96 ms", None),
    ("BM_AdrSaveAgainstBare/SQLite/iterations:5/manual_time   26.1 ms   28.2 ms   5 bare_ms=8.37 ours_ms=26.1", None),
    ("  layout pass alone        12.5 ms     800 pages/s, page model about 2048 KiB resident", None),
    ("Ratios (ours against the bare work, median of the iterations):", None),
]


class RatioLines(unittest.TestCase):
    def test_lines(self):
        for line, expected in LINES:
            with self.subTest(line=line):
                row = bench_all.parse_ratio_line("bench_x", line)
                self.assertEqual(None if row is None else tuple(row)[1:], expected)


def fake(folder: str, script: str) -> str:
    path = os.path.join(folder, "bench_fake")
    with open(path, "w") as f:
        f.write("#!/bin/sh\n" + script)
    os.chmod(path, os.stat(path).st_mode | stat.S_IXUSR)
    return path


class Runs(unittest.TestCase):
    """A run's rows: the ratio lines it printed and one of its own when it failed or ran out of time."""

    # (what the binary does, timeout, expected verdicts, text the last row's `what` holds)
    CASES = [
        ("echo '  SQLite     copy   2.00 ms vs     1.00 ms  2.00x (goal <= 1.5x)'", 10, ["miss"], "copy"),
        ("echo '  SQLite     copy   1.00 ms vs     1.00 ms  1.00x (goal <= 1.5x)'\n"
         "echo '1 case(s) stopped with an error:' >&2\necho '  BM_Copy/SQLite: bare update missed its row' >&2\nexit 1", 10,
         ["within", "failed"], "exit status 1: BM_Copy/SQLite: bare update missed its row"),
        ("sleep 30", 1, ["timed out"], "timed out after 1 s"),
    ]

    def test_runs(self):
        with tempfile.TemporaryDirectory() as folder:
            for script, timeout, verdicts, what in self.CASES:
                with self.subTest(script=script):
                    code, out, err = bench_all.run_binary([fake(folder, script)], timeout, dict(os.environ))
                    rows = bench_all.outcome_rows("bench_fake", code, out, err, timeout)
                    self.assertEqual([r.verdict for r in rows], verdicts)
                    self.assertIn(what, rows[-1].what)

    def test_table_escapes_cells(self):
        table = bench_all.render([bench_all.Row("bench_x", "SQLite", "a | b", "1.00", "1.00", "1.00x", "", "-")])
        self.assertIn("| bench_x | SQLite | a \\| b | 1.00 | 1.00 | 1.00x |  | - |", table)


if __name__ == "__main__":
    unittest.main()
