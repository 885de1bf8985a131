#!/usr/bin/env python3
"""Checks that includes go down (see docs/architecture.md). Usage: check-includes.py ROOT"""
import re
import sys
from pathlib import Path

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)', re.M)
STANDARD_HEADER = re.compile(r"[a-z_]+")
WIRE_MAY_INCLUDE = {"stdint.h", "stddef.h", "platform/base/FourCC.h"}


def read_layers(root):
    return re.search(r"set\(ZIVU_LAYERS ([^)]+)\)", (root / "cmake/Folders.cmake").read_text())[1].split()


def is_allowed(folders, header, is_ours, layers):
    top = header.split("/")[0]
    if folders[0] == "wire":
        return top == "wire" or header in WIRE_MAY_INCLUDE
    if folders[0] == "src":
        if not is_ours:
            return bool(STANDARD_HEADER.fullmatch(header))
        return top in ["platform", "wire", *layers[: layers.index(folders[1]) + 1]]
    if not is_ours:
        return top not in [*layers, "src", "wire", "workbench"]
    return top in (["platform"] if folders[0] == "platform" else ["platform", "wire", "workbench"])


def main(root):
    layers, faults = read_layers(root), 0
    for folder in ("wire", "platform", "src", "workbench"):
        for file in sorted((root / folder).rglob("*")):
            if file.suffix not in (".h", ".cpp"):
                continue
            path = file.relative_to(root)
            for quote, header in INCLUDE.findall(file.read_text(errors="replace")):
                if not is_allowed(path.parts, header, quote == '"', layers):
                    print(f"{path}: may not include {header}")
                    faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1])))
