#!/usr/bin/env python3
"""Fails when an #include points the wrong way.

The top folders stand in one order, lowest first (ORDER). A file may include files of its own
top folder and of folders before it; inside a subsystem, headless code never includes the
`forms/` of its own subsystem (they stand above it). No two folders and no two files include
each other. Every include of the tree is read: "…" and
<…>, with `../` and same-folder paths resolved against the including file. Tests and
benchmarks stand above everything and are not checked. Exit status 1 on a finding, with one
line per finding.
"""
import os
import re
import sys
from collections import defaultdict

# Lowest first; docs/architecture.md shows the same order.
ORDER = [
    "platform",         # the engine, the languages and the files of the outside world
    "schema/Fields.h",  # the generated table and field names (data, no code)
    "frame",            # the application frame: session, rights, messages, registries
    "schema",           # the schema registry, DDL and update run
    "ui",               # form and control base classes
    "output",           # the report runner every subsystem prints its lists through
    "time",             # time recording
    "masters",          # addresses, persons, catalogues, settings
    "articles",
    "stock",
    "sales",
    "purchase",
    "production",
    "office",
    "exchange",
    "navigator",        # main window, folder tree, lists of every subsystem
    "schematool",       # the schema tool, a program of its own
    "app",              # the program and its registration
]
GENERATED = "schema/Fields.h"  # built into the build folder, included as if it were in schema/
SKIPPED = ("tests", "bench", "build", "cmake", "docs", "scripts")
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^">]+)[">]')


def layer(path):
    """The entry of ORDER a path of the tree belongs to, or None for a folder not in it."""
    if path == GENERATED:
        return GENERATED
    top = path.split("/", 1)[0]
    return top if top in ORDER else None


def resolve(root, including, spelled, quoted):
    """The tree path an include names, or None for an outside header."""
    candidates = []
    if quoted or spelled.startswith("."):
        candidates.append(os.path.normpath(os.path.join(os.path.dirname(including), spelled)))
    candidates.append(os.path.normpath(spelled))
    for candidate in candidates:
        candidate = candidate.replace(os.sep, "/")
        if candidate.startswith("../"):
            continue
        if candidate == GENERATED or os.path.isfile(os.path.join(root, candidate)):
            return candidate
    return None


def subsystem_of_forms(path):
    """For a file in a forms/ folder, the subsystem folder that folder belongs to."""
    parts = path.split("/")[:-1]
    if "forms" not in parts:
        return None
    return "/".join(parts[: parts.index("forms")])


def sources(root):
    for top in sorted(os.listdir(root)):
        if top.startswith(".") or top in SKIPPED or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    full = os.path.join(folder, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/"), full


def findings(root):
    found = []
    unknown = set()
    folder_edges = defaultdict(list)  # (from folder, to folder) -> ["file:line"]
    file_edges = defaultdict(list)    # (from file, to file) -> ["file:line"]
    rank = {name: i for i, name in enumerate(ORDER)}
    for rel, full in sources(root):
        own = layer(rel)
        if own is None:
            top = rel.split("/", 1)[0]
            if top not in unknown:
                unknown.add(top)
                found.append(f"{top}/: top folder not in the layer order of scripts/check_includes.py")
            continue
        with open(full, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = resolve(root, rel, m.group(2), m.group(1) == '"')
                if target is None or target == rel:
                    continue
                where = f"{rel}:{number}"
                other = layer(target)
                if other is not None and rank[other] > rank[own]:
                    found.append(f"{where}: {own} includes {target}, which lies above it")
                forms = subsystem_of_forms(target)
                folder = os.path.dirname(rel)
                if (forms is not None and subsystem_of_forms(rel) is None
                        and (folder == forms or folder.startswith(forms + "/"))):
                    found.append(f"{where}: headless code includes {target}, a form above it")
                # The generated names are a layer of their own, not part of schema/.
                to_folder = GENERATED if target == GENERATED else os.path.dirname(target)
                if to_folder != folder:
                    folder_edges[(folder, to_folder)].append(where)
                file_edges[(rel, target)].append(where)
    for edges, what in ((folder_edges, "folders"), (file_edges, "files")):
        for (a, b), places in sorted(edges.items()):
            if a < b and (b, a) in edges:
                found.append(f"{what} {a} and {b} include each other ({places[0]}; {edges[(b, a)][0]})")
    return found


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    found = findings(root)
    for line in found:
        print(line)
    if found:
        print(f"check_includes: {len(found)} finding(s)", file=sys.stderr)
        return 1
    print("check_includes: every include points down the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
