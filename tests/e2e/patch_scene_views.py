"""Geometry shared by the end-to-end tests of the two patch-object scenes: the patch files,
where the scenes put their objects and where their controls are (camera_view tells where a
world point lands in the window)."""

import os

from camera_view import DEFAULT_POSE, WINDOW_HEIGHT, WINDOW_WIDTH, pixel_of, project

PART_FILES = ["new_teapot_body.bcbpf", "new_teapot_handle.bcbpf", "new_teapot_cover.bcbpf",
              "new_teapot_sprout.bcbpf"]


def data_path(name):
    return os.path.join(os.environ["WORKBENCH_DATA"], name)


def read_patch_file(name):
    """(points, patches) of a patch file: points as (x, y, z), patches as 16 indices."""
    with open(data_path(name)) as f:
        words = f.read().split()
    n_points, n_patches = int(words[0]), int(words[1])
    at = 2
    points = []
    for _ in range(n_points):
        points.append(tuple(float(w) for w in words[at:at + 3]))
        at += 3
    patches = []
    for _ in range(n_patches):
        patches.append([int(w) for w in words[at:at + 16]])
        at += 16
    return points, patches


def used_points(name):
    """The control points the patches of a file refer to."""
    points, patches = read_patch_file(name)
    return [points[i] for patch in patches for i in patch]


def box(points):
    """(min, max) corners of the box around `points`."""
    lo = tuple(min(p[a] for p in points) for a in range(3))
    hi = tuple(max(p[a] for p in points) for a in range(3))
    return lo, hi


def middle(lo, hi):
    return tuple((l + h) / 2 for l, h in zip(lo, hi))


def box_corner(lo, hi, k):
    """Corner k: x from the maximum with bit 4, y with bit 2, z with bit 1."""
    return (hi[0] if k & 4 else lo[0], hi[1] if k & 2 else lo[1], hi[2] if k & 1 else lo[2])


def morph_teapot_points():
    """The teapot's control points as the morph scene holds them: stood up (a quarter turn
    about x through its middle) and ten times larger about its middle."""
    pts = used_points("new_teapot.bcbpf")
    c = middle(*box(pts))
    out = []
    for p in pts:
        d = (p[0] - c[0], p[1] - c[1], p[2] - c[2])
        out.append((c[0] + 10 * d[0], c[1] + 10 * d[2], c[2] - 10 * d[1]))
    return out


# ----- the window ---------------------------------------------------------------------------

def on_screen(x, y, margin=20, width=WINDOW_WIDTH, height=WINDOW_HEIGHT):
    """True when (x, y) lies in the 3-D view, clear of the control column on the left."""
    return 230 + margin <= x < width - margin and margin <= y < height - 40 - margin


# ----- the pictures -------------------------------------------------------------------------

def is_blue_face(rgb):
    """The lit front colour of a patch surface: clearly blue."""
    r, g, b = rgb
    return b > 80 and b > r + 50 and b > g + 50


def button_centre(left, bottom, width=120, height=20):
    """Window position (y from the top) of the middle of a control given from the bottom."""
    return (left + width // 2, WINDOW_HEIGHT - (bottom + height // 2))


def body_middle():
    """Where the middle of the assembled teapot body shows from the start-up camera."""
    lo, hi = box([tuple(10 * c for c in p) for p in used_points(PART_FILES[0])])
    return pixel_of(middle(lo, hi), DEFAULT_POSE)


def nearest_morph_corner_index():
    """(k, x, y): the nearest lattice corner shown by the start-up camera, its number and
    window position."""
    lo, hi = box(morph_teapot_points())
    shown = []
    for k in range(8):
        x, y, depth = project(box_corner(lo, hi, k))
        if depth > 0 and on_screen(x, y, margin=60):
            shown.append((depth, k, int(round(x)), int(round(y))))
    return min(shown)[1:]


def nearest_morph_corner():
    """Window position of the nearest lattice corner shown by the start-up camera."""
    return nearest_morph_corner_index()[1:]
