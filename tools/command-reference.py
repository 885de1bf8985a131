#!/usr/bin/env python3
"""Writes docs/commands.md from the signature table, the interface commands and the error texts. With --check, only
says whether it is up to date.

A command's name links to the topic page under docs/commands/ that first mentions it in backticks, so that its
property numbers, modes and errors are one click away."""

import re
import sys
import tomllib
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
REFERENCE = ROOT / "docs/commands.md"
AREA_COMMANDS = 12462
ERROR_TEXTS = 12269

INTRODUCTION = """# Language commands

Generated from `wire/Commands.h`, `src/model/UserCommands.h` and `resources/` by `tools/command-reference.py`. A host
calls a command by its number; a script calls `zivu.Name` ([scripting.md](scripting.md)). An *out* parameter only
carries a value back, and an *inout* one goes both ways. Columns and rows count from 1. A command's name leads to the
page that gives its property numbers, modes and errors; the codes and texts of all errors are at the end.

Property numbers, modes and errors are described by topic:
"""


def topic_pages():
    return sorted((ROOT / "docs/commands").glob("*.md"))


def topic_links():
    for page in topic_pages():
        title = page.read_text().splitlines()[0].lstrip("# ")
        yield f"- [{title}](commands/{page.name})"


def pages_by_command():
    found = {}
    for page in topic_pages():
        for name in re.findall(r"`(\w+)`", page.read_text()):
            found.setdefault(name, page.name)
    return found


def describe(parameter):
    *kind, name = parameter.split()
    return f"`{name}` {' '.join(kind)}"


def signature_tables():
    pages = pages_by_command()
    source = (ROOT / "wire/Commands.h").read_text()
    table = source[source.index("kCommands[] = {"):source.index("\n};", source.index("kCommands[] = {"))]
    table = re.sub(r'"\s*\n\s*"', "", table)
    for heading, number, name, parameters, result in re.findall(
            r'// ([^\n]+)|\{(\d+),\s*"(\w+)",\s*"([^"]*)",\s*"(\w*)"\}', table):
        if heading:
            yield f"\n## {heading}\n\n| | Command | Parameters | Result |\n|---|---|---|---|"
        else:
            described = ", ".join(describe(each) for each in parameters.split(", ") if each)
            shown = f"[{name}](commands/{pages[name]})" if name in pages else name
            yield f"| {number} | **{shown}** | {described} | {result} |"


def resources():
    """The string lists, by id, and the interface commands' names, by id."""
    strings, commands = {}, {}
    for source in sorted((ROOT / "resources").rglob("*.toml")):
        data = tomllib.loads(source.read_text())
        for entry in data.get("strings", []):
            items = entry.get("items", {})
            if isinstance(items, list):
                items = {str(position): text for position, text in enumerate(items, 1)}
            strings.setdefault(entry["id"], {}).update(items)
        for entry in data.get("commands", []):
            for item in entry["items"]:
                if "name" in item:
                    commands[item["id"]] = item["name"]
    return strings, commands


def resolve(text, strings):
    """A name of the form ":list,item" is an item of a string list."""
    if match := re.fullmatch(r":(\d+),(\d+)", text):
        return strings[int(match[1])][match[2]]
    return text


def valid_interface_commands():
    source = (ROOT / "src/model/UserCommands.h").read_text()
    ranges = source[source.index("kRanges[] = {"):source.index("};", source.index("kRanges[] = {"))]
    return [(int(first), int(last)) for first, last in re.findall(r"\{(\d+),\s*(\d+)\}", ranges)]


def interface_commands(strings, commands):
    yield """
## Interface command numbers

What `ExecuteCommand`, `SetCommandStatus`, `GetCommandStatus` and `SetCommandCallback` take: the area's menu items and
tool-bar buttons. Any other number is error 2; `SetCommandCallback`, `GetCommandCallBack` and `GetCommandStatus` also
take 1 to 8. A command that is switched off is passed over without an error.

| | Command |
|---|---|"""
    for first, last in valid_interface_commands():
        for number in range(first, last + 1):
            name = resolve(commands[number], strings) if number in commands else ""
            yield f"| {number} | {name.rstrip('…').strip()} |"


def errors(strings):
    yield """
## Errors

A failed command raises its error's text (`Error: 60 The column is outside the sheet. ...`), or calls the error
method that `SetErrorCallback` names; `GetLastError` reads the code and the text afterwards.

| code | text |
|---|---|"""
    for code, text in sorted(strings[ERROR_TEXTS].items(), key=lambda item: int(item[0])):
        yield f"| {code} | {text} |"


strings, commands = resources()
text = "\n".join([INTRODUCTION, *topic_links(), *signature_tables(), *interface_commands(strings, commands),
                  *errors(strings)]) + "\n"
if "--check" not in sys.argv:
    REFERENCE.write_text(text)
elif not REFERENCE.exists() or REFERENCE.read_text() != text:
    sys.exit("docs/commands.md is out of date: run tools/command-reference.py")
