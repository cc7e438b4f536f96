#!/usr/bin/env python3
"""Fails when a C++ string literal names a field of schema/tables/*.tbl.

Field names come from the generated constants (schema/Fields.h: mivo::fields::<table>::<field>),
so that a renamed or misspelt field fails the build; a literal with the same text only fails at
run time. Every field whose name starts with its table's prefix counts (the key a table gets
implicitly included); the short names of the unprefixed system tables ("nuser", "ctable") are
ordinary words and are not checked. A literal counts when its whole text is the name, also in
capitals and when it is split into adjacent literals, and so does SQL or filter text that holds a
name as one of its words ("filter:auf_nadrid = %1"): such text is built with db::sqlText from the
constants. A list's own output names ("intern_erledigt") are no field names, and neither are
the columns of an outside database that happen to be spelt like one of ours: a line that sends
such SQL says so with the comment "// outside names".

Not checked: schema/ (it declares the names) and tests/ (they state expected text), and
platform/, which lies below the schema and cannot see the constants; tests/schema pins its
few names to the declarations. In bench/ only whole names count: the bare side of a benchmark
is the hand-written SQL it is measured against.

Usage: check_field_literals.py [--list] [ROOT]   (--list prints every hit and exits 0)
"""

import os
import re
import subprocess
import sys

SKIPPED_FOLDERS = ("schema/", "tests/", "platform/")
SOURCE_ENDINGS = (".cpp", ".h", ".hpp", ".cc", ".cxx", ".hxx")
WHOLE_NAMES_ONLY = ("bench/",)
_WORD = re.compile(r"[A-Za-z_\u00c0-\u024f][A-Za-z0-9_\u00c0-\u024f]*")

_TOKEN = re.compile(
    r"(?P<comment>//[^\n]*|/\*.*?\*/)"
    r"|(?P<raw>(?:u8|u|U|L)?R\"(?P<delim>[^(\s]*)\(.*?\)(?P=delim)\")"
    r"|(?P<char>(?:u8|u|U|L)?'(?:\\.|[^'\\\n])*')"
    r"|(?P<string>(?:u8|u|U|L)?\"(?P<body>(?:\\.|[^\"\\\n])*)\")",
    re.S,
)


def _lower(name):
    # The generator folds ASCII and the German capitals; Python's lower() does the same for them.
    return name.lower()


def _statements(path):
    with open(path, encoding="utf-8-sig") as f:
        for number, line in enumerate(f, 1):
            words = _split(line)
            if words:
                yield number, words


def _split(line):
    """The words of one declaration line: quoted texts stay whole, '#' starts a comment."""
    words, word, quoted, depth = [], "", False, 0
    for c in line:
        if quoted:
            word += c
            if c == '"':
                quoted = False
            continue
        if c == "#" and depth == 0:
            break
        if c == '"':
            quoted = True
            word += c
        elif c in "({":
            depth += 1
            word += c
        elif c in ")}":
            depth -= 1
            word += c
        elif c.isspace() and depth == 0:
            if word:
                words.append(word)
            word = ""
        else:
            word += c
    if word:
        words.append(word)
    return words


def field_names(root):
    """Every prefixed field name of the declaration files, with the tables that hold it."""
    names = {}
    folder = os.path.join(root, "schema", "tables")
    for entry in sorted(os.listdir(folder)):
        if not entry.endswith(".tbl"):
            continue
        table = None
        for _, words in _statements(os.path.join(folder, entry)):
            if words[0] == "table" and len(words) >= 4:
                prefix = words[3].strip('"').lower()
                key = None
                if "key" in words[4:]:
                    key = _lower(words[words.index("key", 4) + 1])
                elif "nokey" not in words[4:] and prefix:
                    key = prefix + "nid"
                table = {"name": _lower(words[1]), "prefix": prefix, "fields": set()}
                if key:
                    table["fields"].add(key)
            elif words[0] == "field" and table is not None and len(words) >= 2:
                if "remove" not in words[3:]:
                    table["fields"].add(_lower(words[1]))
            elif words[0] == "end" and table is not None:
                if table["prefix"]:
                    for field in table["fields"]:
                        if field.startswith(table["prefix"]):
                            names.setdefault(field, []).append(table["name"])
                table = None
    return names


def _cpp(name):
    """The constant's spelling of a name, as the generator writes it."""
    for a, b in (("ä", "ae"), ("ö", "oe"), ("ü", "ue"), ("Ä", "Ae"), ("Ö", "Oe"), ("Ü", "Ue"), ("ß", "ss")):
        name = name.replace(a, b)
    return name


def source_files(root):
    try:
        out = subprocess.run(["git", "-C", root, "ls-files", "--cached", "--others", "--exclude-standard"],
                             check=True, capture_output=True, text=True).stdout
        files = out.splitlines()
    except (OSError, subprocess.CalledProcessError):
        files = []
        for folder, dirs, entries in os.walk(root):
            dirs[:] = [d for d in dirs if not d.startswith(".") and d != "build"]
            files += [os.path.relpath(os.path.join(folder, e), root) for e in entries]
    for path in sorted(files):
        path = path.replace(os.sep, "/")
        if path.endswith(SOURCE_ENDINGS) and not path.startswith(SKIPPED_FOLDERS) and os.path.isfile(os.path.join(root, path)):
            yield path


def hits(root, names):
    for path in source_files(root):
        with open(os.path.join(root, path), encoding="utf-8", errors="replace") as f:
            text = f.read()
        # Adjacent literals are one text to the compiler ("auf_" "nid"); a name in capitals
        # ("AUF_NID", as the change history writes it) is the same name.
        joined, start, end = None, 0, -1
        for m in list(_TOKEN.finditer(text)) + [None]:
            if m is not None and m.group("string") is not None and joined is not None and not text[end:m.start()].strip():
                joined += m.group("body")
                end = m.end()
                continue
            if joined is not None and not _outside(text, start, end):
                name = _named(joined, names, not path.startswith(WHOLE_NAMES_ONLY))
                if name:
                    yield path, text.count("\n", 0, start) + 1, name, names[name.lower()]
            joined = None
            if m is not None and m.group("string") is not None:
                joined, start, end = m.group("body"), m.start(), m.end()


def _outside(text, start, end):
    """Whether a line the literal spans is marked as SQL of an outside database."""
    stop = text.find("\n", end)
    return "// outside names" in text[text.rfind("\n", 0, start) + 1:stop if stop >= 0 else len(text)]


def _named(text, names, words):
    """The field name a literal's text is, or, with `words`, the first it holds as a word."""
    if text in names or (text.isupper() and text.lower() in names):
        return text
    if words:
        for word in _WORD.findall(text):
            if word in names or (word.isupper() and word.lower() in names):
                return word
    return None


def main(argv):
    listing = "--list" in argv
    args = [a for a in argv if a != "--list"]
    root = os.path.abspath(args[0] if args else os.path.join(os.path.dirname(__file__), ".."))
    names = field_names(root)
    found = list(hits(root, names))
    for path, line, name, tables in found:
        constant = " or ".join("mivo::fields::%s::%s" % (_cpp(t), _cpp(name.lower())) for t in tables)
        print("%s:%d: field name \"%s\" as text; use %s" % (path, line, name, constant))
    if listing:
        print("%d literals, %d field names checked" % (len(found), len(names)))
        return 0
    if found:
        print("check_field_literals: %d field names written as text (schema/Fields.h has their constants)" % len(found),
              file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
