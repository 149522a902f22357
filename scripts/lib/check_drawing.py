#!/usr/bin/env python3
"""Fails when drawing reaches a layer it does not belong to.

    - A GL or GLU call (glBegin, glColor3f, gluPerspective, ...) or a GLUT drawing call
      (glutSolidSphere, glutBitmapCharacter, ...) outside platform/, render/ and ui/: the
      scenes and the app say what to draw through the verbs of those layers.
    - Drawing data in geometry: a file named after a draw cache, batch or draw array, a
      `mutable` member (a cache kept by a const object), a friend that draws, a `void*`
      (a handle to another layer's objects) or a name of render's drawing data.

Comments and string literals are not read, so a comment may name gluLookAt. Usage:
check_drawing.py [SRC]; prints each problem as path:line and exits 1 when there is one.
"""
import pathlib
import re
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from check_layers import run, sources  # noqa: E402  (the layer lint beside this file)

DRAWING_LAYERS = {"platform", "render", "ui"}
GL_CALL = re.compile(r"\b(?:gl|glu)[A-Z]\w*\s*\(|\bglut(?:Solid|Wire|Bitmap|Stroke)\w*\s*\(")
CACHE_FILE = re.compile(r"draw_cache|mesh_batch|draw_array|device_copy|device_buffers")
GEOMETRY_RULES = [
    (re.compile(r"\bmutable\b(?!\s*(?:->|\{|noexcept))"),
     "a mutable member: caches kept for drawing belong in render"),
    (re.compile(r"\bfriend\b[^;{]*\b(?:draw|Draw)\w*"),
     "a friend that draws: render reads geometry through its public interface"),
    (re.compile(r"\bvoid\s*\*"), "a void*: geometry holds no handles to another layer's objects"),
    (re.compile(r"\b(?:MeshDrawCache|MeshBatch|DrawArray|DeviceCopy|MeshDeviceBuffers|"
                r"MeshDrawData)\b"),
     "render's drawing data named in geometry"),
]


def strip_comments_and_strings(text: str) -> str:
    """The text with comments and string and character literals blanked, lines kept."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            i = n if j < 0 else j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append("\n" * text.count("\n", i, j))
            i = j
        elif c in "\"'":
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + c)
            i = j + 1
        else:
            out.append(c)
            i += 1
    return "".join(out)


def check(src: pathlib.Path):
    problems = []
    for path, layer in sources(src):
        shown = path.relative_to(src.parent)
        if layer == "geometry" and CACHE_FILE.search(path.name):
            problems.append(f"{shown}: a draw cache in geometry (its home is render)")
        code = strip_comments_and_strings(path.read_text(errors="replace"))
        for number, line in enumerate(code.splitlines(), 1):
            where = f"{shown}:{number}"
            if layer not in DRAWING_LAYERS:
                for match in GL_CALL.finditer(line):
                    call = match.group(0).rstrip("( \t")
                    problems.append(f"{where}: {call} outside platform/, render/ and ui/")
            if layer == "geometry":
                for rule, reason in GEOMETRY_RULES:
                    if rule.search(line):
                        problems.append(f"{where}: {reason}")
    return problems


def main():
    return run(check, "drawing", "drawing stays in platform, render and ui")


if __name__ == "__main__":
    sys.exit(main())
