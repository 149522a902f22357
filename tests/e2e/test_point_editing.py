"""Point editing in "Project 2 Part A/C" from outside: P, a drag on a control point of the
teapot's body where two of its patches meet, the files written after it (the body still one
closed piece), and Ctrl+Z giving the earlier file back byte for byte."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session  # noqa: E402
from camera_view import project  # noqa: E402
from patch_scene_views import PART_FILES, button_centre, on_screen, read_patch_file  # noqa: E402
from test_export_agreement import glb_accessor, read_glb  # noqa: E402

WRITE = button_centre(10, 50)


def part_points():
    """[(part number, point)] of every control point of the four parts, as the scene shows
    them (ten times those of the files), once per patch that names it."""
    out = []
    for k, name in enumerate(PART_FILES):
        points, patches = read_patch_file(name)
        for patch in patches:
            out += [(k, tuple(10 * c for c in points[i])) for i in patch]
    return out


def seam_point_of_body():
    """Window position of a control point of the body that two of its patches hold (a seam
    point), shown clear of every other point, nearer than anything within 12 pixels."""
    shown = [(k, p, project(p)) for k, p in part_points()]
    best = None
    for k, p, (x, y, depth) in shown:
        if k != 0 or depth <= 0 or not on_screen(x, y, margin=60):
            continue
        same = [q for j, q, _ in shown if j == 0 and max(abs(a - b) for a, b in zip(p, q)) < 1e-3]
        if len(same) != 2:
            continue
        crowded = any((qx - x) ** 2 + (qy - y) ** 2 < 144 and max(abs(a - b) for a, b in zip(p, q)) >= 1e-3
                      for _, q, (qx, qy, qd) in shown if qd > 0)
        if not crowded and (best is None or depth < best[0]):
            best = (depth, int(round(x)), int(round(y)))
    assert best, "no seam point of the body shows on its own"
    return best[1:]


def write_off(s):
    """Clicks the write button and returns the bytes of the new prj2.off."""
    path = os.path.join(s.workdir, "prj2.off")
    if os.path.exists(path):
        os.remove(path)
    s.click(*WRITE)
    with open(s.wait_for_file("prj2.off"), "rb") as f:
        return f.read()


def export_meshes(s):
    """Ctrl+E, waiting for its files; the (document, binary chunk) of prj2.glb and the bytes
    of prj2.obj and prj2.stl."""
    names = ("prj2.glb", "prj2.obj", "prj2.stl")
    counts = [s.console_lines().count("Wrote " + n) for n in names]
    s.key("ctrl+e")
    s.wait_until(lambda: all(s.console_lines().count("Wrote " + n) > c for n, c in zip(names, counts)),
                 timeout=60)
    others = []
    for name in names[1:]:
        with open(os.path.join(s.workdir, name), "rb") as f:
            others.append(f.read())
    return (read_glb(os.path.join(s.workdir, "prj2.glb")),) + tuple(others)


def body_shape(document, binary):
    """(pieces, boundary edges) of the body's mesh in the glTF file, its corners welded by
    position (to a micrometre): how many connected pieces it makes and the edges that only
    one triangle uses."""
    mesh = next(m for m in document["meshes"] if m["name"] == "new_teapot_body")
    primitive = mesh["primitives"][0]
    points = glb_accessor(document, binary, primitive["attributes"]["POSITION"])
    indices = glb_accessor(document, binary, primitive["indices"])
    weld = {}
    ids = [weld.setdefault(tuple(round(c * 1e6) for c in p), len(weld)) for p in points]
    parent = list(range(len(weld)))

    def root(a):
        while parent[a] != a:
            parent[a] = parent[parent[a]]
            a = parent[a]
        return a

    uses = {}
    for t in range(0, len(indices), 3):
        corners = [ids[i] for i in indices[t:t + 3]]
        for a, b in ((0, 1), (1, 2), (2, 0)):
            edge = tuple(sorted((corners[a], corners[b])))
            uses[edge] = uses.get(edge, 0) + 1
            parent[root(edge[0])] = root(edge[1])
    used = {ids[i] for i in indices}
    pieces = len({root(v) for v in used})
    return pieces, sum(1 for n in uses.values() if n == 1)


class PointEditingTest(unittest.TestCase):
    def test_a_seam_point_drag_changes_the_files_without_a_tear_and_undoes_exactly(self):
        x, y = seam_point_of_body()
        with Session(name="point_editing") as s:
            before = write_off(s)
            glb, obj, stl = export_meshes(s)
            pieces, boundary = body_shape(*glb)
            self.assertEqual(pieces, 1)

            s.key("p")
            time.sleep(0.3)
            s.screenshot("point_editing_on")
            s.drag(x, y, x + 30, y - 25, steps=6)
            after = write_off(s)
            self.assertTrue(after != before, "the drag changed nothing in prj2.off")
            s.screenshot("point_dragged")
            # The body still one piece with the same open rims: the seam did not open. The
            # other exports write the edited surface too.
            glb_after, obj_after, stl_after = export_meshes(s)
            self.assertEqual(body_shape(*glb_after), (pieces, boundary))
            self.assertTrue(obj_after != obj and stl_after != stl, "an export kept the old surface")

            # With P on the object stayed where it was: only points moved, the vertex
            # count is the same.
            self.assertEqual(after.split(b"\n")[1], before.split(b"\n")[1])

            s.key("ctrl+z")
            s.wait_until(lambda: write_off(s) == before, timeout=10)

            # P off again: a press in the view moves objects as before (a drag there changes
            # the file, by the object's move).
            s.key("p")
            time.sleep(0.2)
            s.drag(x, y, x + 30, y - 25, steps=6)
            moved = write_off(s)
            self.assertTrue(moved != before, "the object drag changed nothing")


if __name__ == "__main__":
    unittest.main()
