#!/usr/bin/env python3
"""Runs every language command, and every interface command through ExecuteCommand, with extreme arguments, each
call in a process of its own under a limit on the address space and a time budget.

Each case is a short Lua script for `zivu run`: it makes a sheet (the default one, the largest one of 0x0FFFFFFF
rows, or the widest one of 0x0FFFFFFF columns) holding a number, a formula, a text, a value in the last row and one in
the last cell; it selects all, runs the one call, and then sets a cell, saves the document to a file, opens it in
another area, and saves that one to a BLOB and back again. A case passes when the call finishes or is refused with an
alert, and what follows works. A killed, crashed or stopped process, a call that outlasts the budget, a refused call
that changed the document, a sheet grown past its largest size, a process that held more than MOST MB and an
after-step that fails are findings; a save refused because the document passed what its format holds (error 17) is
counted apart and is none.

    tools/command-sweep.py [--zivu build/release/zivu] [--jobs 3] [--seconds 60] [--most-mb 2048] [--only NAME,...]
                           [--sheets default,largest,widest,styled] [--out build/sweep] [--list]

It writes one line for each case to OUT/results.tsv (outcome, seconds, peak resident KB, sheet, case) and keeps the
script and the output of each finding in OUT/findings. The exit status is 1 when there is a finding."""

import argparse
import os
import re
import resource
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
LIMIT = 3 << 30
LARGEST = 0x0FFFFFFF

# Values of each type that lie at or beyond the edges of what a command takes.
LONGS = ["0", "-1", "-0x80000000", "0x7FFFFFFF", "0x0FFFFFFF", "0x10000000", "columns", "rows", "columns + 1",
         "rows + 1", "65536"]
INTEGERS = ["0", "-1", "32767", "-32768", "255", "65535"]
REALS = ["0", "-1", "1e308", "-1e308", "0/0", "1/0", "-1/0", "2^31", "5e-324"]
STRINGS = ["''", "('x'):rep(255)", "('x'):rep(256)", "'=' .. ('A1+'):rep(80) .. '1'", "'\\0'", "'\\255\\254'",
           "'=Sum(A1:IV' .. rows .. ')'", "'=1/0'"]
TEXTS = ["''", "('x'):rep(1 << 24)", "'=' .. ('A1+'):rep(1 << 20) .. '1'", "('é'):rep(1 << 22)", "'\\255\\254\\0'",
         "('(\\n'):rep(1 << 16)", "('=Sum(A1:A' .. rows .. ')'):rep(1 << 12)"]
PATHS = ["''", "folder", "folder .. '/missing/no.zivu'", "folder .. '/' .. ('x'):rep(1 << 16)",
         "folder .. '/sweep.slk'"]
DATES = ["{year = 0, month = 0, day = 0}", "{year = -0x80000000, month = -0x80000000, day = -0x80000000}",
         "{year = 0x7FFFFFFF, month = 0x7FFFFFFF, day = 0x7FFFFFFF}", "{year = 32767, month = 12, day = 31}",
         "{year = 1, month = 1, day = 1}"]
BLOBS = ["''", "('\\255'):rep(1 << 24)", "document:sub(1, #document // 2)", "document .. ('\\0'):rep(1 << 20)",
         "'\\0\\0\\0\\0\\127\\255\\255\\255'", "picture", "('\\0'):rep(1 << 24)"]
NUMBERS = ["{}", "huge(1)", "huge(0x7FFFFFFF)", "{0x7FFFFFFF, -0x80000000, 0}", "{1/0, 0/0, -1e308}", "{rows}",
           "huge(rows)"]
TEXT_LISTS = ["{}", "huge('x')", "{('x'):rep(1 << 24)}", "{''}", "huge('=A1')"]
ARRAYS = NUMBERS + TEXT_LISTS + ["{kind = 'date', {year = 0x7FFFFFFF, month = 1, day = 1}}",
                                 "{kind = 'picture', picture}", "{true, false}"]

EXTREMES = {"long": LONGS, "integer": INTEGERS, "real": REALS, "string": STRINGS, "text": TEXTS, "date": DATES,
            "blob": BLOBS, "picture": BLOBS, "numbers": NUMBERS, "texts": TEXT_LISTS, "array": ARRAYS}

# Sane values, so that each extreme is tried with the others in reach.
SANE = {"long": "1", "integer": "1", "real": "2.5", "string": "'x'", "text": "'x'", "date": "{year = 2026, month = 3, day = 14}",
        "blob": "document", "picture": "picture", "numbers": "{1}", "texts": "{'x'}", "array": "{1}"}
SANE_BY_NAME = {"area": "area", "path": "folder .. '/sweep.zivu'", "right": "3", "bottom": "3", "last": "3",
                "count": "2", "replace": "1", "property": "0", "mode": "0", "kind": "0", "event": "0", "option": "0",
                "formula": "'=A1*2'", "method": "'Sweep'", "document": "document", "sylk": "sylk",
                "settings": "settings", "cells": "cells", "asTemplate": "0", "direction": "1", "action": "0"}
AREAS = ["0", "-1", "stale", "other", "0x7FFFFFFF"]

# The numbers that each property command knows, and a few that it doesn't.
STYLE_PROPERTIES = list(range(0, 34)) + [100, 101, -1, 0x7FFFFFFF]
PROPERTIES = {
    "SetRangeProperty": STYLE_PROPERTIES,
    "SetCellProperty": STYLE_PROPERTIES,
    "SetStyleSheetProperty": STYLE_PROPERTIES,
    "GetRangeProperty": STYLE_PROPERTIES,
    "SetAreaProperty": list(range(0, 41)) + [-1, 0x7FFFFFFF],
    "SetDocumentProperty": list(range(0, 5)) + [-1],
    "SetPaneColumnProperty": list(range(0, 8)) + [-1],
    "SetPaneRowProperty": list(range(0, 8)) + [-1],
    "SetPrintProperty": list(range(0, 30)) + [-1],
    "SetPictureProperty": list(range(0, 12)) + [-1],
}
PROPERTY_VALUES = ["0", "-1", "-0x80000000", "0x7FFFFFFF", "0x0FFFFFFF", "255", "rows", "columns"]

# Ranges given as four corners, as two lines, or as a cell and a count.
CORNERS = [("1", "1", "columns", "rows"), ("1", "1", "0x7FFFFFFF", "0x7FFFFFFF"),
           ("columns", "rows", "columns", "rows"), ("1", "1", "1", "rows"), ("1", "1", "columns", "1"),
           ("columns", "rows", "1", "1"), ("-0x80000000", "-0x80000000", "0x7FFFFFFF", "0x7FFFFFFF"),
           ("1", "rows", "columns", "rows"), ("columns", "1", "columns", "rows")]
LINES = [("1", "last"), ("1", "0x7FFFFFFF"), ("last", "last"), ("last", "1"), ("0", "last"), ("2", "last")]
COUNTS = ["0x7FFFFFFF", "0x0FFFFFFF", "last", "last - 1", "-1", "-0x80000000"]

SELECTIONS = {
    "all": "zivu.SelectAll(area, 0)",
    "corner": "zivu.SelectRange(area, columns, rows, columns, rows, 0)",
    "last column": "zivu.SelectColumns(area, columns, columns, 0)",
    "last row": "zivu.SelectRows(area, rows, rows, 0)",
    "first column": "zivu.SelectColumns(area, 1, 1, 0)",
    "first row": "zivu.SelectRows(area, 1, 1, 0)",
    "to the end": "zivu.SelectRange(area, 2, 2, columns, rows, 0)",
    # What a person does before printing or exporting the whole sheet: a border over all of it, or the whole sheet as
    # the print and export ranges (the menu's Set Print Range and Set Export Range).
    "all bordered": "zivu.SelectAll(area, 0); zivu.SetBordersStyle(area, 15, 1, 0); "
                    "zivu.SetRangeBorder(area, 1, 1, columns, rows)",
    "print range all": "zivu.SelectAll(area, 0); zivu.ExecuteCommand(area, 115)",
    "export range all": "zivu.SelectAll(area, 0); zivu.ExecuteCommand(area, 106)",
}
# The commands that work on the selection, the current cell, the print or export ranges or the whole document, which
# each selection above is tried with.
OF_THE_SELECTION = ("Clear", "Paste", "Cut", "CopyToBlob", "PasteFromBlob", "FindAll", "ReplaceAll", "FindOne",
                    "ReplaceOne", "CreatePicture", "SetRangeBorder", "SetBordersStyle", "AddPicture", "GoToNextCell",
                    "InsertSylkData", "ArrayToCells", "SortColumn", "Print", "PrintFormulas", "ExportDocument",
                    "SaveDocument", "AreaToBlob", "AreaToField")

SHEETS = {
    "default": "",
    "largest": "zivu.SetDocumentProperty(area, 1, 0x0FFFFFFF)",
    "widest": "zivu.SetDocumentProperty(area, 0, 0x0FFFFFFF)",
    # The default sheet with a look of its own on every cell of its second column and of its second row, which the
    # lines inserted beside them take over.
    "styled": "for row = 1, 65535 do zivu.SetCellProperty(area, 2, row, 1, 1) end "
              "for column = 1, 2048 do zivu.SetCellProperty(area, column, 2, 1, 1) end",
}

PROLOGUE = """
folder = ...
local function huge(value) local list = {} for i = 1, 1 << 22 do list[i] = value end return list end
_G.huge = huge
other = zivu.NewOffscreenArea()
zivu.SetCellReal(other, 1, 1, 21); zivu.SetCellFormula(other, 2, 1, "=A1*2"); zivu.SetCellText(other, 1, 2, "Bread")
document = zivu.AreaToBlob(other)
zivu.SelectRange(other, 1, 1, 2, 2, 0)
cells = zivu.CopyToBlob(other)
picture = zivu.CreatePicture(other, 1, 1, 2, 2, 0)
settings = zivu.PrintSettingsToBlob(other)
sylk = "ID;PZIVU\\r\\nC;Y1;X1;K5\\r\\nE\\r\\n"
stale = zivu.NewOffscreenArea()
zivu.DeleteOffscreenArea(stale)
qx.method("Sweep", function() return 0 end)
area = zivu.NewOffscreenArea()
%(sheet)s
-- Prints go to a file in the case's folder, which goes with it, and not among the print jobs.
zivu.SetPrintProperty(area, 24, 6, qx.path(folder .. "/sweep.pdf"))
columns, rows = zivu.GetDocumentProperty(area, 0), zivu.GetDocumentProperty(area, 1)
zivu.SetCellReal(area, 1, 1, 5)
zivu.SetCellFormula(area, 2, 1, "=A1*2")
zivu.SetCellText(area, 1, 3, "word")
zivu.SetCellReal(area, 1, rows, 9)
zivu.SetCellReal(area, columns, rows, 7)
-- A save stamps the time of day, in the header and in the document's information (which may lie far in): a few bytes
-- there may differ when a second ends between two saves, so a pair that differs is made again from the later one.
local function same(one, other)
    if #one ~= #other then return false end
    local differing = 0
    for at = 1, #one, 4096 do
        local last = math.min(at + 4095, #one)
        if one:sub(at, last) ~= other:sub(at, last) then
            for each = at, last do
                if one:byte(each) ~= other:byte(each) then
                    differing = differing + 1
                    if each > 256 or differing > 8 then return false end
                end
            end
        end
    end
    return true
end
%(selection)s
last = %(last)s
-- A refused call leaves the document as it was. Formulas are computed first, since a save keeps only the results
-- that were worked out; only the header's dates of creation and change, in its bytes 31 to 50, may differ.
local function computed(each)
    zivu.ExecuteCommand(each, 120)
    return zivu.AreaToBlob(each)
end
local function unchanged(one, other)
    return #one == #other and one:sub(1, 30) == other:sub(1, 30) and one:sub(51) == other:sub(51)
end
local before = computed(area)
io.stdout:write("CALL\\n"); io.stdout:flush()
local done, why = pcall(function() %(call)s end)
if done then
    io.stdout:write("DONE\\n")
elseif tostring(why):find("^Error: %%d+ ") then
    io.stdout:write("REFUSED ", (tostring(why):match("^Error: (%%d+)")), "\\n")
    local after = computed(area)
    if not unchanged(after, before) then
        local at = 1
        while after:byte(at) == before:byte(at) do at = at + 1 end
        io.stdout:write("CHANGED at byte ", at, " of ", #before, " and ", #after, "\\n")
    end
else
    io.stdout:write("ARGUMENT ", tostring(why):sub(1, 200), "\\n")
end
io.stdout:flush()
zivu.SetErrorCallback("")
if not pcall(zivu.GetDocumentProperty, area, 0) then area = zivu.NewOffscreenArea() end
columns, rows = zivu.GetDocumentProperty(area, 0), zivu.GetDocumentProperty(area, 1)
assert(columns <= 0x0FFFFFFF and rows <= 0x0FFFFFFF, "the sheet grew to " .. columns .. " x " .. rows)
if columns >= 4 and rows >= 4 then
    zivu.SetCellReal(area, 4, 4, 44)
    assert(zivu.GetCellReal(area, 4, 4) == 44, "a set cell reads " .. zivu.GetCellReal(area, 4, 4))
end
local path = folder .. "/after.zivu"
zivu.SaveDocument(area, path, 0, 1, 0)
-- Each document goes before the next is made, so that three copies of a large one need not fit at once.
zivu.DeleteOffscreenArea(area)
local again = zivu.NewOffscreenArea()
zivu.OpenDocument(again, path, 0)
if columns >= 4 and rows >= 4 then
    assert(zivu.GetCellReal(again, 4, 4) == 44, "the loaded cell reads " .. zivu.GetCellReal(again, 4, 4))
end
local saved = zivu.AreaToBlob(again)
zivu.DeleteOffscreenArea(again)
local settled = false
for attempt = 1, 3 do
    local copy = zivu.NewOffscreenArea()
    zivu.BlobToArea(copy, saved)
    local resaved = zivu.AreaToBlob(copy)
    zivu.DeleteOffscreenArea(copy)
    settled = same(resaved, saved)
    if settled then break end
    saved = resaved
end
assert(settled, "a loaded document saves other bytes")
io.stdout:write("AFTER\\n")
"""


def commands():
    """(name, [(type, name)]) for each command, the out parameters left out."""
    source = (ROOT / "wire/Commands.h").read_text()
    table = source[source.index("kCommands[] = {"):source.index("\n};", source.index("kCommands[] = {"))]
    table = re.sub(r'"\s*\n\s*"', "", table)
    for name, parameters in re.findall(r'\{\d+,\s*"(\w+)",\s*"([^"]*)",\s*"\w*"\}', table):
        taken = []
        for parameter in filter(None, (p.strip() for p in parameters.split(","))):
            words = parameter.split()
            if words[0] == "out":
                continue
            if words[0] == "inout":
                words = words[1:]
            taken.append((words[0], words[1]))
        yield name, taken


def sane(kind, name):
    if kind == "text" and name == "path":
        return SANE_BY_NAME["path"]
    return SANE_BY_NAME.get(name, SANE[kind])


def extremes(kind, name):
    if name == "area":
        return AREAS
    if kind == "text" and name == "path":
        return PATHS
    return EXTREMES[kind]


def call(name, arguments):
    return "zivu.%s(%s)" % (name, ", ".join(arguments))


def cases_of(name, parameters):
    """(selection, last, call) for each case of one command."""
    names = [p[1] for p in parameters]
    base = [sane(kind, each) for kind, each in parameters]
    seen = set()

    def case(arguments, selection="all", last="rows"):
        key = (selection, last, tuple(arguments))
        if key not in seen:
            seen.add(key)
            cases.append((selection, last, call(name, arguments)))

    cases = []
    case(base)
    # Each parameter in turn at each of its extremes.
    for index, (kind, each) in enumerate(parameters):
        for value in extremes(kind, each):
            arguments = list(base)
            arguments[index] = value
            case(arguments)
    # All numbers at once at the same extreme, the area left alone.
    for value in LONGS:
        arguments = [value if kind == "long" and each != "area" else base[i] for i, (kind, each) in
                     enumerate(parameters)]
        case(arguments)
        case(arguments, selection="corner")
    # Whole and far-reaching ranges.
    for corners in ("left", "top", "right", "bottom"), ("column", "row", None, None):
        if all(c is None or c in names for c in corners):
            for box in CORNERS:
                arguments = list(base)
                for corner, value in zip(corners, box):
                    if corner:
                        arguments[names.index(corner)] = value
                case(arguments)
    for pair in ("first", "last"), ("column", "count"), ("row", "count"), ("first", "count"):
        if all(c in names for c in pair):
            lasts = ["columns" if "olumn" in name else "rows"]
            for first, second in LINES + [("1", count) for count in COUNTS]:
                arguments = list(base)
                arguments[names.index(pair[0])] = first
                arguments[names.index(pair[1])] = second
                for last in lasts:
                    case(arguments, last=last)
    # Each property that the command knows, with values at the edges, over a whole range where it takes one.
    if name in PROPERTIES:
        arguments = list(base)
        for corner, value in zip(("left", "top", "right", "bottom"), CORNERS[0]):
            if corner in names:
                arguments[names.index(corner)] = value
        for property in PROPERTIES[name]:
            for value in PROPERTY_VALUES:
                each = list(arguments)
                each[names.index("property")] = str(property)
                if "value" in names:
                    each[names.index("value")] = value
                elif "number" in names:
                    each[names.index("number")] = "1"
                case(each)
    if name in OF_THE_SELECTION:
        for selection in SELECTIONS:
            case(base, selection=selection)
    return cases


def interface_cases():
    for command in range(1, 236):
        for selection in SELECTIONS:
            yield "ExecuteCommand %d" % command, (selection, "rows", "zivu.ExecuteCommand(area, %d)" % command)


def all_cases(only):
    for name, parameters in commands():
        if only and name not in only:
            continue
        for each in cases_of(name, parameters):
            yield name, each
    if not only or "ExecuteCommand" in only:
        yield from interface_cases()


def script_for(sheet, selection, last, statement):
    return PROLOGUE % {"sheet": SHEETS[sheet], "selection": SELECTIONS[selection], "last": last, "call": statement}


def run_one(zivu, seconds, most, out, sheet, name, case, number):
    selection, last, statement = case
    with tempfile.TemporaryDirectory(prefix="sweep-") as folder:
        script = Path(folder) / "case.lua"
        script.write_text(script_for(sheet, selection, last, statement))

        def limit():
            resource.setrlimit(resource.RLIMIT_AS, (LIMIT, LIMIT))
            os.setsid()

        started = time.monotonic()
        with open(Path(folder) / "out", "wb") as stdout, open(Path(folder) / "err", "wb") as stderr:
            process = subprocess.Popen([zivu, "run", str(script), folder], stdout=stdout, stderr=stderr,
                                       preexec_fn=limit, cwd=folder)
        timer = threading.Timer(seconds, lambda: os.killpg(process.pid, signal.SIGKILL))
        timer.start()
        _, status, usage = os.wait4(process.pid, 0)
        timer.cancel()
        elapsed = time.monotonic() - started
        process.returncode = os.waitstatus_to_exitcode(status)
        peak = usage.ru_maxrss
        output = (Path(folder) / "out").read_bytes()
        errors = (Path(folder) / "err").read_bytes()
    output = output.decode(errors="replace")
    errors = errors.decode(errors="replace")
    code = process.returncode
    if elapsed >= seconds and code == -signal.SIGKILL:
        outcome = "timeout"
    elif code is not None and code < 0:
        outcome = "signal %s" % signal.Signals(-code).name
    elif "CHANGED" in output:
        outcome = "refused but changed"
    elif peak > most * 1024:
        # The sheets hold a few cells: what grows past this would have grown without bound on a larger one.
        outcome = "grew past %d MB" % most
    elif "AFTER" in output:
        outcome = "refused" if "REFUSED" in output else "argument" if "ARGUMENT" in output else "done"
    elif "CALL" not in output:
        outcome = "setup failed"
    elif "Error: 17 " in errors and ("DONE" in output or "REFUSED" in output or "ARGUMENT" in output):
        # A document past what its format can hold is refused at the save, as it must be: a whole sheet of sized or
        # hidden lines keeps a record for each of them.
        outcome = "too large to save"
    else:
        outcome = "after failed" if ("DONE" in output or "REFUSED" in output or "ARGUMENT" in output) else "died"
    finding = outcome not in ("done", "refused", "argument", "too large to save")
    if finding:
        kept = out / "findings" / ("%05d-%s-%s.lua" % (number, sheet, re.sub(r"\W+", "_", name)))
        kept.write_text("-- %s; %s; selection %s\n-- run: zivu run THIS FOLDER\n%s\n--[[ output:\n%s\n%s\n]]\n" % (
            outcome, sheet, selection, script_for(sheet, selection, last, statement), output[-4000:],
            errors[-4000:]))
    return outcome, elapsed, peak, finding


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--zivu", default=str(ROOT / "build/release/zivu"))
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--seconds", type=float, default=60)
    parser.add_argument("--most-mb", type=int, default=2048)
    parser.add_argument("--only", default="")
    parser.add_argument("--sheets", default="default,largest")
    parser.add_argument("--out", default=str(ROOT / "build/sweep"))
    parser.add_argument("--list", action="store_true", help="only count the cases")
    options = parser.parse_args()
    only = set(filter(None, options.only.split(",")))
    sheets = options.sheets.split(",")
    cases = [(sheet, name, case) for sheet in sheets for name, case in all_cases(only)]
    if options.list:
        print(len(cases), "cases")
        return 0
    out = Path(options.out)
    shutil.rmtree(out / "findings", ignore_errors=True)
    (out / "findings").mkdir(parents=True)
    lock = threading.Lock()
    counts = {}
    findings = 0
    with open(out / "results.tsv", "w") as results, ThreadPoolExecutor(options.jobs) as pool:
        futures = [pool.submit(run_one, options.zivu, options.seconds, options.most_mb, out, sheet, name, case,
                               number)
                   for number, (sheet, name, case) in enumerate(cases)]
        for number, future in enumerate(futures):
            sheet, name, (selection, last, statement) = cases[number]
            outcome, elapsed, peak, finding = future.result()
            with lock:
                counts[outcome] = counts.get(outcome, 0) + 1
                findings += finding
                results.write("%s\t%.2f\t%d\t%s\t%s\t%s\n" % (outcome, elapsed, peak, sheet, selection, statement[:300]))
                results.flush()
                if finding:
                    print("%s after %.1f s, %d MB: %s (%s, %s)" % (outcome, elapsed, peak // 1024, statement[:200],
                                                                  sheet, selection), flush=True)
    print("%d cases:" % len(cases), ", ".join("%s %d" % item for item in sorted(counts.items())))
    return 1 if findings else 0


if __name__ == "__main__":
    sys.exit(main())
