"""End to end: in each curve editor, I with the pointer on the curve inserts a joint there.
The mesh stays where it was and the STEP file written then holds more faces and the same
surface (its tight box within 1e-6 of the one before); Ctrl+Z makes the write button and
Ctrl+S write the files of before byte for byte. Delete on the inserted joint takes it out
again: the session holds two segments a curve once more and the mesh is the one of before."""

import math
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session  # noqa: E402
from camera_view import pixel_of  # noqa: E402
from test_gestures import (COONS_RIGHT, REVOLUTION_EDITOR, Scene, open_coons_right_editor,  # noqa: E402
                           open_revolution_editor)
from test_step_export import step_check  # noqa: E402


def cubic(points, t):
    s = 1.0 - t
    weights = (s * s * s, 3 * s * s * t, 3 * s * t * t, t * t * t)
    return tuple(sum(w * p[axis] for w, p in zip(weights, points)) for axis in range(3))


# The first segment of each edited curve at the defaults.
PROFILE = [(10.0 * k, 20.0 * math.sin(7.0 * k) + 20.0, 1.0) for k in range(1, 5)]
RIGHT_CURVE = [(1.0, 90.0, 1.0), (21.0, 40.0, 1.0), (41.0, 43.0, 1.0), (91.0, 36.0, 1.0)]

EDITORS = [
    # (scene, first segment, editor pose, STEP file, faces before and after the insert)
    (Scene("revolution", (100, 20), "prj1_part_a.off", None, open_revolution_editor),
     PROFILE, REVOLUTION_EDITOR, "prj1_part_a.step", 2, 3),
    # The right curve's first half split near 0.3 of it: u is cut at about 0.15 and at 1/2.
    (Scene("coons", (100, 50), "prj1_part_c.off", None, open_coons_right_editor),
     RIGHT_CURVE, COONS_RIGHT, "prj1_part_c.step", 4, 6),
]


def write_step(s, name):
    before = time.time() - 1
    s.key("ctrl+shift+e")
    path = s.wait_for_file(name, timeout=30, newer_than=before)
    s.wait_until(lambda: s.console_lines().count("Wrote " + name) > 0)
    return path


def save_session(s):
    """Ctrl+S and the text of the session file it writes. Saves follow each other within a
    second here, so the file counts as written once it is another file than before (a save
    replaces it by a new one), not by its time alone."""
    path = os.path.join(s.workdir, "workbench.session")

    def signature():
        try:
            st = os.stat(path)
        except FileNotFoundError:
            return None
        return (st.st_ino, st.st_mtime_ns, st.st_size)
    before = signature()
    s.key("ctrl+s")
    s.wait_until(lambda: signature() not in (None, before), timeout=30)
    with open(s.wait_for_file("workbench.session", timeout=30), "rb") as f:
        return f.read()


def step_box(path):
    """The faces of the file's one body and the tight box the reader finds around it."""
    out = subprocess.run([os.environ["WORKBENCH_STEP_CHECK"], path], stdout=subprocess.PIPE,
                         text=True, timeout=120).stdout
    faces = step_check(path)[0][0]
    box = [float(v) for v in next(line for line in out.splitlines() if line.startswith("box ")).split()[1:]]
    return faces, box


class CurveJointsTest(unittest.TestCase):
    def test_insert_undo_and_remove_in_each_editor(self):
        for scene, segment, pose, step_name, faces_before, faces_after in EDITORS:
            with self.subTest(scene.name), Session(name="curve_joints_" + scene.name) as s:
                scene.open(s)
                start_off = scene.write(s)
                start_session = save_session(s)
                faces, start_box = step_box(write_step(s, step_name))
                self.assertEqual(faces, faces_before)

                # I with the pointer where the first segment shows at 0.3.
                x, y = pixel_of(cubic(segment, 0.3), pose)
                s.move(x, y)
                s.key("i")
                saved = save_session(s)
                self.assertIn(b"\nsegments ", saved, "no joint was inserted")
                # The joint divides its segment's share of the parameter where it splits it:
                # the mesh's vertices stay where they were, up to rounding.
                self.assertLess(largest_vertex_gap(scene.write(s), start_off), 1e-3)
                s.screenshot("inserted")
                os.remove(os.path.join(s.workdir, step_name))
                faces, box = step_box(write_step(s, step_name))
                self.assertEqual(faces, faces_after)
                for a, b in zip(box, start_box):
                    self.assertAlmostEqual(a, b, delta=2e-6)

                # One undo step back to the files of before.
                s.key("ctrl+z")
                self.assertEqual(scene.write(s), start_off, "after Ctrl+Z the mesh differs")
                self.assertEqual(save_session(s), start_session, "after Ctrl+Z the session differs")

                # Inserted again (the write button moved the pointer) and removed with Delete:
                # two segments a curve, the same mesh.
                s.move(x, y)
                s.key("i")
                self.assertIn(b"\nsegments ", save_session(s))
                s.key("Delete")
                removed = save_session(s)
                self.assertNotIn(b"\nsegments ", removed)
                self.assertNotIn(b"\nbreaks ", removed)
                self.assertLess(largest_vertex_gap(scene.write(s), start_off), 1e-3)
                self.assertEqual(s.stderr_text(), "")


def largest_vertex_gap(text, other):
    """The largest coordinate difference between the vertices of two OFF files' texts."""
    a, b = read_off_text(text), read_off_text(other)
    if len(a) != len(b):
        return float("inf")
    return max(max(abs(p - q) for p, q in zip(u, v)) for u, v in zip(a, b))


def read_off_text(text):
    """The vertices of an OFF file's text."""
    lines = [line for line in text.splitlines() if line.strip()]
    vertices = int(lines[1].split()[0])
    return [tuple(float(v) for v in line.split()[:3]) for line in lines[2:2 + vertices]]


if __name__ == "__main__":
    unittest.main()
