#!/usr/bin/env python3
"""Checks that each script that the README quotes is the example of that name, so that CI runs what a reader copies.
Usage: check-readme-example.py ROOT"""
import re
import sys
from pathlib import Path

QUOTE = re.compile(r"This is `(examples/[^`]+)`:\n\n```lua\n(.*?)```", re.S)


def without_heading(script):
    """The example's opening comment says how to run it; the README says that in its own words."""
    lines = script.splitlines(keepends=True)
    while lines and lines[0].startswith("--"):
        lines.pop(0)
    return "".join(lines)


root = Path(sys.argv[1])
quotes = QUOTE.findall((root / "README.md").read_text())
if not quotes:
    sys.exit("README.md quotes no example")
for name, quoted in quotes:
    example = root / name
    if not example.exists():
        sys.exit(f"README.md quotes {name}, which doesn't exist")
    if without_heading(example.read_text()) != quoted:
        sys.exit(f"README.md quotes {name} as it no longer is")
print(f"README.md quotes {', '.join(name for name, _ in quotes)} as they are")
