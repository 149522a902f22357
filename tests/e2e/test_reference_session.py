"""One scripted session through every scene, whose written OFF files must match the ones kept
in reference/session_sums.txt byte for byte: the defaults, each slider moved, a point dragged
in each point scene, an object moved, rotated, scaled, deleted and added, a morph corner
dragged, and every write button. A change to how any surface is built, sampled or written
shows up here as the first step whose file differs, with its vertex and face counts.

The files written at each step stay in the session's working directory as step_NN_<name>.off
when the test fails. After an intended change of the written files, regenerate the sums with
    WORKBENCH_UPDATE_REFERENCE=1 ctest -R e2e.test_reference_session
and look at the difference before committing it.
"""

import hashlib
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session, read_off  # noqa: E402
from camera_view import pixel_of  # noqa: E402
from patch_scene_views import (WINDOW_HEIGHT as H, body_middle, button_centre,  # noqa: E402
                               is_blue_face, nearest_morph_corner, on_screen)

REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference",
                         "session_sums.txt")

REVOLUTION_TAB = (100, 20)
COONS_TAB = (100, 50)
MORPH_TAB = (100, 110)

DEFAULT_POSE = ((30.0, 30.0, -100.0), 80.0, -15.0)
REVOLUTION_EDITOR = ((40.0, 20.0, -140.0), 90.0, 0.0)
COONS_RIGHT = ((61.0, 50.0, -170.0), 90.0, 0.0)
PROFILE_POINT_0 = (10.0, 33.1397, 1.0)   # first point of the revolution profile
COONS_CORNER_0 = (1.0, 90.0, 1.0)        # Coons corner point 0, on the right curve


def slider_row(bottom):
    """Window y (from the top) through the middle of a 20-pixel slider given from the bottom."""
    return H - (bottom + 10)


def is_green(rgb):
    """A pressed button or the active tab."""
    r, g, b = rgb
    return g > r + 60 and g > b + 60


def digest(text):
    return hashlib.sha256(text.encode()).hexdigest()


class Recorder:
    """Writes a scene's OFF file after each step and keeps what it wrote."""

    def __init__(self, session):
        self.s = session
        self.steps = []     # (name, file name, vertices, faces, sha256)
        self.last = {}      # file name -> text of its last settled write

    def write_once(self, off_name):
        path = os.path.join(self.s.workdir, off_name)
        if os.path.exists(path):
            os.remove(path)
        self.s.click(*button_centre(10, 50))
        # The program writes a temporary file and renames it, so the name appears complete.
        self.s.wait_until(lambda: os.path.exists(path), timeout=10, interval=0.02)
        with open(path) as f:
            return f.read()

    def record(self, name, off_name, timeout=15):
        """Writes `off_name` until two writes in a row agree and, after the first step of
        that file, differ from its previous step: rebuilds happen at the timer tick after
        the input, so an early write may still hold the old surface. Keeps the settled text."""
        previous = self.last.get(off_name)
        deadline = time.monotonic() + timeout
        last = None
        while True:
            text = self.write_once(off_name)
            if text == last and text != previous:
                break
            last = text
            if time.monotonic() > deadline:
                raise AssertionError("step %s: %s %s" % (
                    name, off_name, "never changed" if text == previous else "never settled"))
        self.last[off_name] = text
        step = "%02d_%s" % (len(self.steps) + 1, name)
        kept = os.path.join(self.s.workdir, "step_%s.off" % step)
        shutil.copy(os.path.join(self.s.workdir, off_name), kept)
        vertices, faces = read_off(kept)
        self.steps.append((step, off_name, len(vertices), len(faces), digest(text)))


def open_tab(s, tab):
    s.click(*tab)
    s.wait_until(lambda: is_green(s.pixel(200, tab[1])), timeout=10)


def wait_view_settled(s, timeout=30):
    """Waits until two grabs of the 3-D view a quarter second apart agree (a flight ended)."""
    def settled():
        first = s.grab().region(250, 100, 964, 668)
        time.sleep(0.25)
        return s.grab().region(250, 100, 964, 668) == first
    s.wait_until(settled, timeout=timeout, interval=0.1)


def read_reference():
    steps = []
    with open(REFERENCE) as f:
        for line in f:
            if line.strip() and not line.startswith("#"):
                step, off_name, nv, nf, sha = line.split()
                steps.append((step, off_name, int(nv), int(nf), sha))
    return steps


def write_reference(steps):
    os.makedirs(os.path.dirname(REFERENCE), exist_ok=True)
    with open(REFERENCE, "w") as f:
        f.write("# The OFF files test_reference_session.py writes, one line per step:\n")
        f.write("# step, file, vertices, faces, SHA-256 of the file.\n")
        for step in steps:
            f.write("%s %s %d %d %s\n" % step)


class ReferenceSessionTest(unittest.TestCase):

    def run_objects(self, s, rec):
        out = "prj2.off"
        rec.record("objects_defaults", out)
        s.drag(70, slider_row(470), 30, slider_row(470))      # "#U Samples" to 6
        rec.record("objects_u_samples", out)
        s.drag(70, slider_row(500), 90, slider_row(500))      # "#V Samples" to 20
        rec.record("objects_v_samples", out)

        x, y = body_middle()
        self.assertTrue(on_screen(x, y), (x, y))
        self.assertTrue(is_blue_face(s.pixel(x, y)), "no teapot body at (%d, %d)" % (x, y))
        s.click(*button_centre(15, 110))                       # "Rotate Objects"
        s.drag(x, y, x + 40, y, steps=8)
        rec.record("objects_rotated", out)
        s.click(*button_centre(15, 140))                       # "Scale Objects"
        s.drag(x, y, x, y - 40, steps=8)
        rec.record("objects_scaled", out)
        s.click(*button_centre(15, 80))                        # "Move Objects"
        s.drag(x, y, x - 150, y + 40, steps=12)
        rec.record("objects_moved", out)
        s.drag(x - 150, y + 40, x - 150, y - 20, modifiers=("ctrl",), steps=8)
        rec.record("objects_lifted", out)
        s.click(*button_centre(15, 170))                       # "Delete Objects"
        s.click(x - 150, y - 20)
        rec.record("objects_deleted", out)
        s.click(*button_centre(10, 440))                       # "Add Cube"
        rec.record("objects_cube_added", out)
        s.click(*button_centre(10, 290))                       # "Add Whole Teapot"
        rec.record("objects_teapot_added", out)

    def run_morph(self, s, rec):
        out = "prj2_B.off"
        open_tab(s, MORPH_TAB)
        rec.record("morph_defaults", out)
        x, y = nearest_morph_corner()
        s.drag(x, y, x - 60, y + 30, steps=12)
        rec.record("morph_corner_moved", out)
        s.drag(x - 60, y + 30, x - 60, y - 40, modifiers=("ctrl",), steps=8)
        rec.record("morph_corner_lifted", out)

    def run_revolution(self, s, rec):
        out = "prj1_part_a.off"
        open_tab(s, REVOLUTION_TAB)
        rec.record("revolution_defaults", out)
        s.drag(70, slider_row(170), 40, slider_row(170))       # "Curve Samples: " to 24
        rec.record("revolution_samples", out)
        s.drag(70, slider_row(200), 100, slider_row(200))      # "Rotation Angle: " to 270
        rec.record("revolution_rotation", out)
        s.drag(70, slider_row(230), 60, slider_row(230))       # "Slice Angle: " to 25
        rec.record("revolution_slice", out)
        s.click(*button_centre(10, 80))                        # "Edit Curve"
        wait_view_settled(s)
        x, y = pixel_of(PROFILE_POINT_0, REVOLUTION_EDITOR)
        s.drag(x, y, x + 45, y + 25, steps=10)
        rec.record("revolution_point_dragged", out)

    def run_coons(self, s, rec):
        out = "prj1_part_c.off"
        open_tab(s, COONS_TAB)
        rec.record("coons_defaults", out)
        s.drag(70, slider_row(290), 40, slider_row(290))       # "#U samples: " to 25
        rec.record("coons_u_samples", out)
        s.drag(70, slider_row(320), 100, slider_row(320))      # "#V samples: " to 75
        rec.record("coons_v_samples", out)
        s.click(*button_centre(10, 140))                       # "Edit Right Curve"
        wait_view_settled(s)
        x, y = pixel_of(COONS_CORNER_0, COONS_RIGHT)
        s.drag(x, y, x - 60, y + 50, steps=12)
        s.click(*button_centre(10, 140))                       # leave the editor: rebuild
        rec.record("coons_point_dragged", out)

    def test_the_scripted_session_writes_the_reference_files(self):
        with Session(name="reference_session") as s:
            rec = Recorder(s)
            # The objects scene is the one shown at start-up; the morph scene comes before
            # the two editors, which leave the camera at their own views.
            self.run_objects(s, rec)
            self.run_morph(s, rec)
            self.run_revolution(s, rec)
            self.run_coons(s, rec)
            self.assertEqual(s.stderr_text(), "")
            got = rec.steps
            if os.environ.get("WORKBENCH_UPDATE_REFERENCE"):
                write_reference(got)
                return
            want = read_reference()
            differences = []
            for i in range(max(len(got), len(want))):
                g = got[i] if i < len(got) else None
                w = want[i] if i < len(want) else None
                if g != w:
                    differences.append("step %s:\n  written  %s\n  expected %s" % (
                        (g or w)[0],
                        "%s %d vertices %d faces %s" % g[1:] if g else "nothing",
                        "%s %d vertices %d faces %s" % w[1:] if w else "nothing"))
            if differences:
                s.keep = True
                self.fail("%d of %d steps wrote other files than the reference (kept in %s):\n%s"
                          % (len(differences), len(want), s.workdir, "\n".join(differences)))


if __name__ == "__main__":
    unittest.main()
