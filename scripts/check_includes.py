#!/usr/bin/env python3
"""Fails when an #include points the wrong way.

Every source folder has a place in LAYERS, lowest first. A file may include its own folder and
folders listed before its own; a folder including one listed after it fails, and so does any
pair of folders (or of files, by name without extension) that include each other. Tests and
benchmarks stand above everything and are not checked. Run from anywhere; exit status 1 on a
finding, with one line per include that breaks the order.
"""
import os
import re
import sys
from collections import defaultdict

# Lowest first. A folder not listed takes the place of its nearest listed parent.
LAYERS = [
    # platform: the engine, the languages and the files of the outside world
    "platform/hooks", "platform/os", "platform/ini", "platform/dbf", "platform/db", "platform/expr",
    "platform/rtf", "platform/mail", "platform/archive", "platform/office", "platform/report",
    # the generated table and field names (built into the build folder, no code)
    "schema/Fields.h",
    # the application frame; frame/nav holds the registries the domains open forms and
    # subsystems through, filled by the navigator and app/
    "frame/dialogs", "frame/errors", "frame/text", "frame/core", "frame/data", "frame/rights", "frame/locks",
    "frame/login", "frame/procs", "frame/selection", "frame/reminders", "frame/menu", "frame/nav", "frame/forms",
    # the schema registry, DDL and update run
    "schema",
    # headless rules of the entry-form panels (filing, custom fields), which domain services file through
    "ui/base/entryparts",
    # the report runner every subsystem prints its lists through
    "output",
    # domain services (headless), lower subsystems first
    "masters", "articles", "articles/pages", "articles/import", "stock", "articles/subpos", "articles/laser",
    "sales/positions", "sales/documents", "sales/shipping", "output/print", "sales/receivables",
    "sales/positions/editor", "sales/documents/editor", "sales/panels", "sales/followup", "sales/outside", "sales/einvoice",
    "purchase", "purchase/positions", "articles/prices", "articles/materials", "purchase/invoices", "time", "masters/persons", "masters/properties", "masters/catalogues", "masters/settings", "masters/exchange",
    "sales/quotas", "sales/postcosting", "sales/projectcalc", "sales/planning",
    "stock/receipt", "stock/postings", "stock/levels", "stock/inventory", "purchase/fromsales", "purchase/orderbom",
    "purchase/takeover", "purchase/commands", "purchase/bomoutputs", "purchase/bomlists", "purchase/invoicecheck", "purchase/lists", "purchase/fromlist",
    "sales/leasing/rates", "sales/leasing", "production", "production/weekplan", "production/costing", "production/calc", "production/papers", "production/listcommands", "production/capacity", "production/dayplan", "time/day", "time/bookings", "time/absences", "time/accounts", "time/payroll",
    "time/lists", "time/project", "time/imports", "time/directives", "office", "office/mail", "office/archive", "office/documents", "office/projects", "exchange/cad", "exchange/statistics", "exchange/accounting",
    # form and control base classes
    "ui/base",
    # domain forms
    "output/forms", "output/viewer", "masters/forms", "masters/properties/forms", "articles/forms", "articles/bom/forms",
    "articles/costing/forms", "articles/laser/forms", "articles/prices/forms", "output/print/forms",
    "sales/positions/forms", "sales/receivables/forms", "sales/shipping/forms", "sales/documents/forms",
    "sales/followup/forms", "sales/panels/forms", "sales/outside/forms", "purchase/forms", "purchase/positions/forms", "articles/materials/forms", "purchase/invoices/forms", "time/forms", "masters/catalogues/forms",
    "masters/settings/forms", "masters/exchange/forms",
    "sales/quotas/forms", "sales/postcosting/forms", "sales/projectcalc/forms", "sales/planning/forms",
    "stock/receipt/forms", "stock/postings/forms", "stock/levels/forms", "stock/inventory/forms", "purchase/fromsales/forms", "purchase/orderbom/forms",
    "purchase/takeover/forms", "purchase/commands/forms", "purchase/bomoutputs/forms", "purchase/bomlists/forms", "purchase/invoicecheck/forms", "purchase/lists/forms",
    "sales/leasing/rates/forms", "sales/leasing/forms", "production/forms", "production/weekplan/forms", "production/costing/forms", "production/calc/forms", "production/papers/forms", "production/capacity/forms", "production/dayplan/forms", "time/bookings/forms", "time/day/forms", "time/absences/forms", "time/accounts/forms", "time/payroll/forms",
    "time/project/forms", "time/imports/forms", "time/directives/forms", "office/forms", "exchange/forms",
    # the navigator
    "ui/main/services", "ui/main/entries", "ui/main/lists", "ui/main/views", "ui/main/views/forms", "ui/main",
    # the program
    "app",
]
SKIPPED = ("tests", "bench", "build", ".git", "cmake", "docs", "scripts")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
RANK = {name: i for i, name in enumerate(LAYERS)}


def unit(path):
    """The layer entry a file (or an included path) belongs to, or None outside the table."""
    if path in RANK:
        return path
    folder = os.path.dirname(path)
    while folder:
        if folder in RANK:
            return folder
        folder = os.path.dirname(folder)
    return None


def sources(root):
    for top in sorted(os.listdir(root)):
        if top in SKIPPED or not os.path.isdir(os.path.join(root, top)):
            continue
        for folder, dirs, files in os.walk(os.path.join(root, top)):
            dirs.sort()
            for name in sorted(files):
                if name.endswith((".h", ".cpp")):
                    full = os.path.join(folder, name)
                    yield os.path.relpath(full, root).replace(os.sep, "/"), full


def main():
    root = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
    findings = []
    folder_edges = defaultdict(list)  # (from, to) -> "file:line"
    for rel, full in sources(root):
        own = unit(rel)
        if own is None:
            findings.append(f"{rel}: folder not in the layer table of scripts/check_includes.py")
            continue
        with open(full, encoding="utf-8", errors="replace") as f:
            for number, line in enumerate(f, 1):
                m = INCLUDE.match(line)
                if not m:
                    continue
                target = m.group(1)
                other = unit(target)
                if other is None:
                    continue  # a local or outside header
                where = f"{rel}:{number}"
                if RANK[other] > RANK[own]:
                    findings.append(f"{where}: {own} includes {target}, which lies above it")
                if other != own:
                    folder_edges[(own, other)].append(where)
    for (a, b), places in sorted(folder_edges.items()):
        if a < b and (b, a) in folder_edges:
            findings.append(f"{a} and {b} include each other ({places[0]}; {folder_edges[(b, a)][0]})")
    for line in findings:
        print(line)
    if findings:
        print(f"check_includes: {len(findings)} finding(s)", file=sys.stderr)
        return 1
    print("check_includes: every include points down the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main())
