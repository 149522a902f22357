#!/usr/bin/env python3
"""Fails when a source includes a header from a layer it may not use.

The layers under src/, and what each may include besides itself:

    platform  -> (nothing)          GLUT window queries, fixed GL state
    geometry  -> (nothing)          pure maths and data; no GL or GLUT header at all
    io        -> geometry           readers and writers; no GL or GLUT header at all
    render    -> platform, geometry every GL call for 3-D content
    ui        -> platform, geometry overlay text, buttons, sliders
    scenes    -> everything above except app
    app       -> everything
    main.cpp  -> app

The ui layer draws on platform's GL state but is handed the window size by its callers, so
it may not include platform/window_system.h (the window queries).

The build enforces the same by include paths and link lines; this check also catches
includes of system GL headers, relative paths ("../app/world.h") and the headers a layer
may not include from a layer below it, which include paths cannot stop. Usage: check_layers.py [SRC]
"""
import pathlib
import re
import sys

ALLOWED = {
    "platform": set(),
    "geometry": set(),
    "io": {"geometry"},
    "render": {"platform", "geometry"},
    "ui": {"platform", "geometry"},
    "scenes": {"platform", "geometry", "io", "render", "ui"},
    "app": {"platform", "geometry", "io", "render", "ui", "scenes"},
}
GL_FREE = {"geometry", "io"}
# Headers of a lower layer that a layer still may not include.
FORBIDDEN = {"ui": {"platform/window_system.h"}}
INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
GL_HEADER = re.compile(r"^(GL|GLES\d?|EGL)/|^glut\.h$|^freeglut")


def layer_of(path: pathlib.Path, src: pathlib.Path):
    parts = path.relative_to(src).parts
    return parts[0] if len(parts) > 1 else None


def sources(src: pathlib.Path):
    """Every C++ source and header under `src`, in order, with its layer (None on top)."""
    for path in sorted(src.rglob("*")):
        if path.suffix in (".h", ".hpp", ".cpp", ".cc"):
            yield path, layer_of(path, src)


def check(src: pathlib.Path):
    problems = []
    for path, layer in sources(src):
        if layer is not None and layer not in ALLOWED:
            problems.append(f"{path}: folder '{layer}' is not a known layer")
            continue
        for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            header = match.group(2)
            where = f"{path.relative_to(src.parent)}:{number}"
            if layer in GL_FREE and GL_HEADER.search(header):
                problems.append(f"{where}: {layer} must not include the GL header <{header}>")
            if match.group(1) != '"':
                continue
            if header in FORBIDDEN.get(layer, set()):
                problems.append(f"{where}: {layer} may not include {header}")
            target = header.split("/")[0] if "/" in header else None
            if header.startswith(("./", "../")) or "/../" in header:
                # A relative path reaches past the include roots: judge the file it names.
                resolved = (path.parent / header).resolve()
                try:
                    parts = resolved.relative_to(src.resolve()).parts
                except ValueError:
                    problems.append(f"{where}: {header} lies outside {src.name}/")
                    continue
                target = parts[0] if len(parts) > 1 else None
            if target is None or target not in ALLOWED:
                continue
            if layer is None:  # main.cpp sits on top of everything
                continue
            if target != layer and target not in ALLOWED[layer]:
                problems.append(f"{where}: {layer} may not include {header} ({target} is not below it)")
    return problems


def run(check_tree, kind: str, holds: str) -> int:
    """Checks the tree named on the command line (default: src/ of this repository) with
    `check_tree`, prints each problem and a count of `kind` problems, or `holds` when there is
    none; returns the exit status."""
    src = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else
                       pathlib.Path(__file__).resolve().parents[2] / "src")
    problems = check_tree(src)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} {kind} problem(s)")
        return 1
    print(holds)
    return 0


def main():
    return run(check, "layering", "layers hold")


if __name__ == "__main__":
    sys.exit(main())
