#!/usr/bin/env python3
"""Checks that the source folders include each other only downwards.

The folders stand in layers, lowest first:

    foundation < platform < editor < encoding < recovery < highlight < forms < shell < subsystems
    < gui < app

A file may include its own folder and any folder of a lower layer, nothing above. The
subsystems share one layer but do not include one another: they meet through the host's
commands and registries. Of shell/ they see only the host's roles (shell/host/), never the
window. The launcher stub, a program of its own without Qt, sees only the foundation and the
platform (the file-type store, the runtime search, starting a program). No folder below gui/
includes a Qt header.

Prints every include that breaks the order, as "file:line: reason", and exits 1 when there
is one. Usage: check_include_order.py [SOURCE_ROOT]  (default: the src/ beside this script)
"""

import pathlib
import re
import sys

LAYERS = [
    ["foundation"],
    ["platform"],
    ["editor"],
    ["encoding"],
    ["recovery"],
    ["highlight"],
    ["forms"],
    ["shell"],
    ["reference", "editing", "search", "execution", "macros", "builder", "appearance"],
    ["gui"],
    ["app"],
]
RANK = {folder: rank for rank, folders in enumerate(LAYERS) for folder in folders}
SUBSYSTEMS = set(LAYERS[RANK["reference"]])
HOST = "shell/host/"
LAUNCHER_ALLOWED = re.compile(r"^(foundation|platform|launcher)/")
QT_LAYER = RANK["gui"]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')


def problems_of(root: pathlib.Path, path: pathlib.Path):
    folder = path.relative_to(root).parts[0]
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = INCLUDE.match(line)
        if not match:
            continue
        quote, target = match.groups()
        if quote == "<":
            if target.startswith("Q") and folder != "launcher" and RANK.get(folder, 0) < QT_LAYER:
                yield number, f"a Qt header <{target}> below gui/"
            continue
        target_folder = target.split("/")[0]
        if "/" not in target or target_folder == folder:
            continue
        if folder == "launcher":
            if not LAUNCHER_ALLOWED.match(target):
                yield number, f'the launcher stub includes "{target}"'
            continue
        if target_folder not in RANK:
            yield number, f'"{target}" is in no known folder'
        elif RANK[target_folder] > RANK[folder]:
            yield number, f'{folder}/ includes "{target}" of a higher layer'
        elif RANK[target_folder] == RANK[folder]:
            yield number, f'{folder}/ includes "{target}" of another subsystem'
        elif folder in SUBSYSTEMS and target_folder == "shell" and not target.startswith(HOST):
            yield number, f'{folder}/ includes "{target}": a subsystem sees only {HOST}'


def main() -> int:
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else (
        pathlib.Path(__file__).resolve().parent.parent / "src")
    found = 0
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        folder = path.relative_to(root).parts[0]
        if folder not in RANK and folder != "launcher":
            print(f"{path.relative_to(root)}: the folder {folder}/ has no place in the layers")
            found += 1
            continue
        for number, reason in problems_of(root, path):
            print(f"{path.relative_to(root)}:{number}: {reason}")
            found += 1
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
