#!/usr/bin/env python3
"""Fails when a product source file includes against the layers' arrows, or
when two product files include each other through any chain.

    game/     the standard library only
    toolkit/  Qt and toolkit/
    forms/    Qt, toolkit/ and the forms' own generated ui_*.h
    app/      everything above
"""
import pathlib
import re
import sys

ALLOWED = {
    "game": ("game/",),
    "toolkit": ("toolkit/",),
    "forms": ("forms/", "toolkit/", "ui_"),
    "app": ("app/", "forms/", "game/", "toolkit/"),
}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]', re.MULTILINE)
SOURCES = (".h", ".cpp")


def product_files(root):
    for layer in ALLOWED:
        for path in sorted((root / layer).rglob("*")):
            if path.suffix in SOURCES:
                yield layer, path
    yield None, root / "Pirolda.cpp"


def main(root):
    root = pathlib.Path(root)
    faults = []
    graph = {}
    for layer, path in product_files(root):
        name = path.relative_to(root).as_posix()
        graph[name] = []
        for kind, target in INCLUDE.findall(path.read_text(encoding="utf-8")):
            if ".." in target.split("/"):
                faults.append(f"{name}: includes {target} by a relative path")
            if layer == "game" and kind == "<" and target.startswith("Q"):
                faults.append(f"{name}: the game includes Qt ({target})")
            if kind == '"':
                if layer and not target.startswith(ALLOWED[layer]):
                    faults.append(f"{name}: {layer}/ may not include {target}")
                if (root / target).is_file():
                    graph[name].append(target)
    faults += cycles(graph)
    for fault in faults:
        print(f"layer check: {fault}", file=sys.stderr)
    return 1 if faults else 0


def cycles(graph):
    found = []
    state = {}

    def visit(node, trail):
        state[node] = "open"
        for nxt in graph.get(node, []):
            if state.get(nxt) == "open":
                found.append("include cycle: " + " -> ".join(trail[trail.index(nxt):] + [nxt]))
            elif nxt not in state:
                visit(nxt, trail + [nxt])
        state[node] = "done"

    for node in graph:
        if node not in state:
            visit(node, [node])
    return found


if __name__ == "__main__":
    sys.exit(main(sys.argv[1] if len(sys.argv) > 1 else "."))
