#!/usr/bin/env python3
"""Runs every built benchmark and gathers their ratio lines into one table.

The benchmarks are the targets `mivo_bench(<name> ...)` declares in bench/*/CMakeLists.txt whose
binary stands in the build folder (build/bench/<folder>/<name>); nothing is built. Each runs
under `pg_virtualenv -t --` when that is on the PATH, so that it measures SQLite and PostgreSQL,
else on SQLite alone (the script says so), each with a time limit of its own.

The table (markdown, to stdout and to --out) has a row per ratio line a benchmark printed, in
the form bench/support's printRatio writes them:

      SQLite     first page shown                      12.00 ms vs    10.00 ms  1.20x (goal <= 1.5x)

and a row per benchmark that failed (exit status not 0: a case stopped with an error) or ran
out of time. Exit status 1 when a benchmark failed or ran out of time.
"""
import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import time
from typing import List, NamedTuple, Optional

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

_NUMBER = r"-?\d+(?:\.\d+)?|-?inf|nan"
# engine, what, ours and bare with their unit, ratio, goal text
RATIO_LINE = re.compile(
    r"^\s+(?P<engine>\S+)\s+(?P<what>.*?)\s*(?<!\S)(?P<ours>" + _NUMBER + r") (?P<unit>ms|MB) vs\s+(?P<bare>" + _NUMBER +
    r") (?P=unit)\s+(?P<ratio>" + _NUMBER + r")x(?:\s+(?P<goal>.*?))?\s*$")
GOAL = re.compile(r"(<=|<)\s*(\d+(?:\.\d+)?)\s*x")
MAKES_BENCH = re.compile(r"mivo_bench\(\s*(bench_\w+)")


class Row(NamedTuple):
    benchmark: str
    engine: str
    what: str
    ours: str  # with its unit when that is not ms
    bare: str
    ratio: str
    goal: str
    verdict: str  # within, miss, "-" without a goal; failed, timed out for a benchmark's row


def verdict(ratio: float, goal: str) -> str:
    """within or miss against the first "<= Nx" or "< Nx" of the goal text; "-" without one."""
    m = GOAL.search(goal)
    if not m:
        return "-"
    limit = float(m.group(2))
    if ratio != ratio:  # nan: nothing measured is no success
        return "miss"
    return "within" if (ratio <= limit if m.group(1) == "<=" else ratio < limit) else "miss"


def parse_ratio_line(benchmark: str, line: str) -> Optional[Row]:
    m = RATIO_LINE.match(line.rstrip("\n"))
    if not m:
        return None
    unit = "" if m.group("unit") == "ms" else " " + m.group("unit")
    goal = (m.group("goal") or "").strip()
    return Row(benchmark, m.group("engine"), m.group("what").strip(), m.group("ours") + unit, m.group("bare") + unit,
               m.group("ratio") + "x", goal, verdict(float(m.group("ratio")), goal))


def parse_output(benchmark: str, text: str) -> List[Row]:
    return [r for r in (parse_ratio_line(benchmark, line) for line in text.splitlines()) if r]


def failure_reason(returncode: Optional[int], stderr: str, timeout: float) -> str:
    if returncode is None:
        return "timed out after %g s" % timeout
    lines = [l.strip() for l in stderr.splitlines() if l.strip()]
    cases = []
    for i, l in enumerate(lines):
        if "stopped with an error" in l:
            cases = lines[i + 1:i + 3]
            break
    detail = "; ".join(cases) if cases else (lines[-1] if lines else "")
    status = "killed by signal %d" % -returncode if returncode < 0 else "exit status %d" % returncode
    return status + (": " + detail if detail else "")


def outcome_rows(benchmark: str, returncode: Optional[int], stdout: str, stderr: str, timeout: float) -> List[Row]:
    """The ratio rows a run printed, and a row of its own when it failed or ran out of time."""
    rows = parse_output(benchmark, stdout)
    if returncode != 0:
        state = "timed out" if returncode is None else "failed"
        rows.append(Row(benchmark, "", failure_reason(returncode, stderr, timeout), "", "", "", "", state))
    return rows


def cell(text: str) -> str:
    return text.replace("|", "\\|")


def render(rows: List[Row], note: str = "") -> str:
    head = ["benchmark", "engine", "what", "ours ms", "bare ms", "ratio", "goal", "within/miss"]
    out = []
    if note:
        out += [note, ""]
    out.append("| " + " | ".join(head) + " |")
    out.append("|" + "|".join("---" for _ in head) + "|")
    for r in rows:
        out.append("| " + " | ".join(cell(v) for v in r) + " |")
    return "\n".join(out) + "\n"


def benchmarks(source: str, build: str) -> List[str]:
    """The built benchmark binaries, by folder."""
    found = []
    bench = os.path.join(source, "bench")
    for folder in sorted(os.listdir(bench)):
        lists = os.path.join(bench, folder, "CMakeLists.txt")
        if not os.path.isfile(lists):
            continue
        with open(lists, encoding="utf-8") as f:
            names = MAKES_BENCH.findall(f.read())
        for name in names:
            path = os.path.join(build, "bench", folder, name)
            if os.path.isfile(path) and os.access(path, os.X_OK):
                found.append(path)
            else:
                print("not built: %s" % name, file=sys.stderr)
    return found


def run_binary(command: List[str], timeout: float, env: dict):
    """(exit status or None when it ran out of time, stdout, stderr); the whole process group ends
    with it, so that a cluster pg_virtualenv started goes too."""
    p = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, errors="replace", env=env,
                         start_new_session=True)
    try:
        out, err = p.communicate(timeout=timeout)
        return p.returncode, out, err
    except subprocess.TimeoutExpired:
        for sig, wait in ((signal.SIGTERM, 30), (signal.SIGKILL, 10)):
            try:
                os.killpg(p.pid, sig)
            except ProcessLookupError:
                break
            try:
                out, err = p.communicate(timeout=wait)
                return None, out, err
            except subprocess.TimeoutExpired:
                continue
        out, err = p.communicate()
        return None, out, err


def main(argv: List[str]) -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("names", nargs="*", help="only these benchmarks (binary names, e.g. bench_list)")
    parser.add_argument("--build", default=os.path.join(ROOT, "build"), help="the build folder (default: build/)")
    parser.add_argument("--out", help="also write the table to this file")
    parser.add_argument("--timeout", type=float, default=1200, help="seconds one benchmark may run (default 1200)")
    parser.add_argument("--sqlite-only", action="store_true", help="do not run under pg_virtualenv")
    args = parser.parse_args(argv)

    binaries = benchmarks(ROOT, args.build)
    if args.names:
        binaries = [b for b in binaries if os.path.basename(b) in set(args.names)]
        missing = set(args.names) - {os.path.basename(b) for b in binaries}
        for name in sorted(missing):
            print("not a built benchmark: %s" % name, file=sys.stderr)
    pg = None if args.sqlite_only else shutil.which("pg_virtualenv")
    note = ("Both engines: each benchmark ran under pg_virtualenv -t." if pg else
            "SQLite only: %s." % ("--sqlite-only" if args.sqlite_only else "pg_virtualenv is not on the PATH"))
    print(note, file=sys.stderr)

    env = dict(os.environ)
    env.setdefault("QT_QPA_PLATFORM", "offscreen")
    if pg:
        env["MIVO_TEST_PG"] = "1"
    rows: List[Row] = []
    failed = False
    for path in binaries:
        name = os.path.basename(path)
        command = [pg, "-t", "--", path] if pg else [path]
        print("%s ..." % name, end="", file=sys.stderr, flush=True)
        start = time.monotonic()
        code, out, err = run_binary(command, args.timeout, env)
        got = outcome_rows(name, code, out, err, args.timeout)
        failed = failed or code != 0
        print(" %.0f s, %s" % (time.monotonic() - start, "ok" if code == 0 else got[-1].verdict), file=sys.stderr)
        rows += got

    table = render(rows, note)
    sys.stdout.write(table)
    if args.out:
        with open(args.out, "w", encoding="utf-8") as f:
            f.write(table)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
