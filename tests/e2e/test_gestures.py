"""End-to-end checks of the press / drag / release rules that every scene shares: a tap on a
point or object leaves nothing held, so a later drag over empty space changes nothing that
the scene's write button writes; and a drag made of one motion event is complete when the
event has been handled, so the next written file holds it. One table of scenes."""

import math
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session, read_off  # noqa: E402
from camera_view import pixel_of, unproject_to_plane_z  # noqa: E402
from patch_scene_views import (WINDOW_HEIGHT as H, WINDOW_WIDTH as W, body_middle,  # noqa: E402
                               button_centre, nearest_morph_corner, on_screen)

EMPTY_FROM = (400, 620)     # a stretch of the 3-D view with nothing pickable in any scene,
EMPTY_TO = (470, 660)       # low enough that rays from every start view fall onto the floor


def pose_camera(position, yaw, pitch):
    return (position, yaw, pitch)


REVOLUTION_EDITOR = pose_camera((40.0, 20.0, -140.0), 90.0, 0.0)
COONS_RIGHT = pose_camera((61.0, 50.0, -170.0), 90.0, 0.0)


def plane_z_under(x, y, plane_z, camera):
    """The point of the plane z = plane_z under window pixel (x, y from the top)."""
    return unproject_to_plane_z(x, y, plane_z, camera)


def wait_view_settled(s, timeout=30):
    """Waits until two grabs of the 3-D view a quarter second apart agree."""
    def settled():
        first = s.grab().region(250, 100, W - 60, H - 100)
        time.sleep(0.25)
        return s.grab().region(250, 100, W - 60, H - 100) == first
    s.wait_until(settled, timeout=timeout, interval=0.1)


def is_green(rgb):
    r, g, b = rgb
    return g > r + 60 and g > b + 60


class Scene:
    """How to reach one scene, what to press on, and how a one-motion drag shows in its file."""

    def __init__(self, name, tab, off_name, target, open_view=None, check_drag=None):
        self.name = name
        self.tab = tab
        self.off_name = off_name
        self.target = target          # () -> (x, y) of a point or object to press on
        self.open_view = open_view    # s -> None: gets the scene ready for point editing
        self.check_drag = check_drag  # (test, before, after, start, end) -> None

    def open(self, s):
        if self.tab:
            s.click(*self.tab)
            s.wait_until(lambda: is_green(s.pixel(200, self.tab[1])), timeout=10)
        if self.open_view:
            self.open_view(s)

    def write(self, s):
        """Clicks the scene's write button and returns the text of the file it writes."""
        path = os.path.join(s.workdir, self.off_name)
        if os.path.exists(path):
            os.remove(path)
        s.click(*button_centre(10, 50))
        with open(s.wait_for_file(self.off_name)) as f:
            return f.read()


# ----- the four scenes ------------------------------------------------------------------------

P0 = (10.0, 20.0 * math.sin(7.0) + 20.0, 1.0)   # first point of the revolution profile
CORNER_0 = (1.0, 90.0, 1.0)                      # Coons corner point 0, on the right curve


def open_revolution_editor(s):
    s.click(70, H - 90)                  # "Edit Curve"
    wait_view_settled(s)


def open_coons_right_editor(s):
    s.click(*button_centre(10, 80, width=170))   # "Show Surface When Editing"
    s.click(*button_centre(10, 140))             # "Edit Right Curve"
    wait_view_settled(s)


def plane_drag_checker(point, camera, vertex):
    """The written vertex `vertex` is `point` moved in its plane z = const by the pointer."""
    def check(test, before, after, start, end):
        a = plane_z_under(start[0], start[1], point[2], camera)
        b = plane_z_under(end[0], end[1], point[2], camera)
        expected = tuple(p + q - r for p, q, r in zip(point, b, a))
        moved = after[vertex]
        for axis in range(3):
            test.assertAlmostEqual(moved[axis], expected[axis], delta=0.1,
                                   msg="vertex %d: %r, expected %r" % (vertex, moved, expected))
    return check


def horizontal_move_checker(test, before, after, start, end):
    """A horizontal move of one object: every vertex that moved moved by one (dx, 0, dz)."""
    shifts = {tuple(round(q - p, 2) for p, q in zip(a, b)) for a, b in zip(before, after) if a != b}
    test.assertTrue(shifts, "nothing moved")
    moved = [s for s in shifts if s != (0.0, 0.0, 0.0)]
    test.assertTrue(moved, "nothing moved")
    for dx, dy, dz in moved:
        test.assertAlmostEqual(dy, 0.0, delta=0.02)
        test.assertAlmostEqual(dx, moved[0][0], delta=0.05)
        test.assertAlmostEqual(dz, moved[0][2], delta=0.05)


def horizontal_morph_checker(test, before, after, start, end):
    """A horizontal drag of a lattice corner: the teapot changes in x and z, never in y."""
    test.assertTrue(before != after, "the morph did not change the teapot")
    for a, b in zip(before, after):
        test.assertAlmostEqual(a[1], b[1], delta=2e-3)


SCENES = [
    Scene("revolution", (100, 20), "prj1_part_a.off", lambda: pixel_of(P0, REVOLUTION_EDITOR),
          open_revolution_editor, plane_drag_checker(P0, REVOLUTION_EDITOR, 0)),
    Scene("coons", (100, 50), "prj1_part_c.off", lambda: pixel_of(CORNER_0, COONS_RIGHT),
          open_coons_right_editor, plane_drag_checker(CORNER_0, COONS_RIGHT, 0)),
    Scene("objects", None, "prj2.off", body_middle, None, horizontal_move_checker),
    Scene("morph", (100, 110), "prj2_B.off", nearest_morph_corner, None, horizontal_morph_checker),
]


def vertices_of(text, path):
    with open(path, "w") as f:
        f.write(text)
    return read_off(path)[0]


class GestureRulesTest(unittest.TestCase):

    def test_a_tap_then_a_drag_over_empty_space_changes_nothing(self):
        for scene in SCENES:
            with self.subTest(scene.name), Session(name="tap_then_drag_" + scene.name) as s:
                scene.open(s)
                x, y = scene.target()
                self.assertTrue(on_screen(x, y), (x, y))
                before = scene.write(s)
                s.tap(x, y)
                s.drag(EMPTY_FROM[0], EMPTY_FROM[1], EMPTY_TO[0], EMPTY_TO[1], steps=8)
                s.drag(EMPTY_TO[0], EMPTY_TO[1], EMPTY_FROM[0], EMPTY_FROM[1], steps=1)
                after = scene.write(s)
                self.assertTrue(before == after, "the written surface changed")
                s.screenshot("after")
                self.assertEqual(s.stderr_text(), "")

    def test_a_drag_of_one_motion_event_is_in_the_next_written_file(self):
        for scene in SCENES:
            with self.subTest(scene.name), Session(name="one_motion_" + scene.name) as s:
                scene.open(s)
                start = scene.target()
                end = (start[0] + 45, start[1] + 25)
                before = scene.write(s)
                s.flick(start[0], start[1], end[0], end[1])
                after = scene.write(s)
                self.assertTrue(before != after, "the one-motion drag is not in the file")
                work = os.path.join(s.workdir, "compare.off")
                scene.check_drag(self, vertices_of(before, work), vertices_of(after, work),
                                 start, end)
                s.screenshot("after")
                self.assertEqual(s.stderr_text(), "")


if __name__ == "__main__":
    unittest.main()
