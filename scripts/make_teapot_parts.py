#!/usr/bin/env python3
"""Derives the four teapot part files from data/new_teapot.bcbpf.

The full teapot is stored with z up. Each part file holds the patches of one group,
stood upright for the workbench (y up): every point (x, y, z) is written as (x, z, -y).
A part file holds only the points its own patches use, renumbered in order of first use.

Usage: scripts/make_teapot_parts.py [data-dir]   (default: the data/ directory of the repo)
"""

import os
import sys

# Part file name -> patch numbers of the full teapot, in the order they are written.
PARTS = [
    ("new_teapot_body.bcbpf", list(range(0, 12)) + list(range(28, 32))),  # rim, body, bottom
    ("new_teapot_handle.bcbpf", list(range(12, 16))),
    ("new_teapot_cover.bcbpf", list(range(20, 28))),                      # lid
    ("new_teapot_sprout.bcbpf", list(range(16, 20))),                     # spout
]


def read_patch_file(path):
    """Returns (points, patches): points as lists of three number strings, patches as 16 ints."""
    with open(path) as f:
        tokens = f.read().split()
    point_count, patch_count = int(tokens[0]), int(tokens[1])
    pos = 2
    points = []
    for _ in range(point_count):
        points.append(tokens[pos:pos + 3])
        pos += 3
    patches = []
    for _ in range(patch_count):
        patches.append([int(t) for t in tokens[pos:pos + 16]])
        pos += 16
    if len(points[-1]) != 3 or len(patches[-1]) != 16:
        raise ValueError(f"{path}: file ends early")
    return points, patches


def negate(number):
    """Negates a decimal number given as text without changing its digits."""
    if number.startswith("-"):
        return number[1:]
    if float(number) == 0.0:
        return number
    return "-" + number.lstrip("+")


def upright(point):
    """(x, y, z) with z up becomes (x, z, -y) with y up."""
    x, y, z = point
    return [x, z, negate(y)]


def write_part(path, points, patches, chosen):
    """Writes the patches numbered in `chosen` with their own renumbered points."""
    renumber = {}
    used = []
    for p in chosen:
        for index in patches[p]:
            if index not in renumber:
                renumber[index] = len(used)
                used.append(index)
    with open(path, "w") as f:
        f.write(f"{len(used)}\n{len(chosen)}\n")
        for index in used:
            f.write(" ".join(upright(points[index])) + "\n")
        for p in chosen:
            f.write(" ".join(str(renumber[i]) for i in patches[p]) + "\n")


def main():
    default_dir = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data")
    data_dir = sys.argv[1] if len(sys.argv) > 1 else default_dir
    points, patches = read_patch_file(os.path.join(data_dir, "new_teapot.bcbpf"))
    for name, chosen in PARTS:
        write_part(os.path.join(data_dir, name), points, patches, chosen)
        print(f"wrote {name}: {len(chosen)} patches")


if __name__ == "__main__":
    main()
