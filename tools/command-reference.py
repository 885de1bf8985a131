#!/usr/bin/env python3
"""Writes docs/commands.md from the signature table. With --check, only says whether it is up to date."""

import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
REFERENCE = ROOT / "docs/commands.md"

INTRODUCTION = """# Language commands

Generated from `wire/Commands.h` by `tools/command-reference.py`. A host calls a command by its number; a script calls
`zivu.Name` ([scripting.md](scripting.md)). An *out* parameter only carries a value back, and an *inout* one goes both
ways. Columns and rows count from 1.

Property numbers, modes and errors are described by topic:
"""


def topic_links():
    for page in sorted((ROOT / "docs/commands").glob("*.md")):
        title = page.read_text().splitlines()[0].lstrip("# ")
        yield f"- [{title}](commands/{page.name})"


def describe(parameter):
    *kind, name = parameter.split()
    return f"`{name}` {' '.join(kind)}"


def tables():
    source = (ROOT / "wire/Commands.h").read_text()
    table = source[source.index("kCommands[] = {"):source.index("\n};", source.index("kCommands[] = {"))]
    table = re.sub(r'"\s*\n\s*"', "", table)
    for heading, number, name, parameters, result in re.findall(
            r'// ([^\n]+)|\{(\d+),\s*"(\w+)",\s*"([^"]*)",\s*"(\w*)"\}', table):
        if heading:
            yield f"\n## {heading}\n\n| | Command | Parameters | Result |\n|---|---|---|---|"
        else:
            described = ", ".join(describe(each) for each in parameters.split(", ") if each)
            yield f"| {number} | **{name}** | {described} | {result} |"


text = "\n".join([INTRODUCTION, *topic_links(), *tables()]) + "\n"
if "--check" not in sys.argv:
    REFERENCE.write_text(text)
elif not REFERENCE.exists() or REFERENCE.read_text() != text:
    sys.exit("docs/commands.md is out of date: run tools/command-reference.py")
