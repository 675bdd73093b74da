#!/usr/bin/env python3
"""Checks that every file under src/<library>/ includes headers only of its own library and
of libraries that its CMake target names (USES) and that stand below it in the layer order.

usage: check-layers.py LAYER_FILE SRC_DIR

LAYER_FILE is written by CMake (zt_layers.txt in the build folder): a line
"order: lowest ... highest", then one line "library: used libraries" per library.
Exits 1 and names every offending include when there is one."""
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*"([A-Za-z0-9_]+)/[^"]+"')


def read_layers(path):
    order, uses = [], {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            name, _, rest = line.partition(":")
            if not _:
                continue
            words = rest.split()
            if name.strip() == "order":
                order = words
            else:
                uses[name.strip()] = set(words)
    return order, uses


def violations(order, uses, src_dir):
    rank = {name: i for i, name in enumerate(order)}
    found = []
    for library in sorted(os.listdir(src_dir)):
        folder = os.path.join(src_dir, library)
        if not os.path.isdir(folder):
            continue
        if library not in rank:
            found.append(f"{library}/: a src/ folder that is not in the layer order")
            continue
        for name in sorted(os.listdir(folder)):
            if not name.endswith((".h", ".cpp")):
                continue
            path = os.path.join(folder, name)
            with open(path, encoding="utf-8", errors="replace") as f:
                for number, line in enumerate(f, 1):
                    match = INCLUDE.match(line)
                    if not match:
                        continue
                    used = match.group(1)
                    if used == library or used not in rank:
                        continue
                    where = f"{library}/{name}:{number}: includes {match.group(0).strip()[8:].strip()}"
                    if rank[used] > rank[library]:
                        found.append(f"{where}, a library above {library}")
                    elif used not in uses.get(library, set()):
                        found.append(f"{where}, which the zt_{library} target does not use")
    return found


def main(argv):
    if len(argv) != 3:
        print(__doc__, file=sys.stderr)
        return 2
    order, uses = read_layers(argv[1])
    if not order:
        print(f"{argv[1]}: no layer order", file=sys.stderr)
        return 2
    found = violations(order, uses, argv[2])
    for line in found:
        print(line)
    if found:
        print(f"layer check: {len(found)} include(s) against the layer order")
        return 1
    print("layer check: every include follows the layer order")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
