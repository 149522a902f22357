"""End to end: the "Project 1 Part A" tab, its OFF file, the slice slider and the curve editor.

Runs the real program under its own X server (workbench_e2e) and checks the files it writes
and what it draws. Window coordinates have y growing downwards; the window is 1024 x 768.
"""

import math
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session, read_off  # noqa: E402
from camera_view import unproject_to_plane_z, window_position  # noqa: E402

W, H = 1024, 768
OFF_NAME = "prj1_part_a.off"

# Controls of the scene: window x, y of their middles (rectangles from the bottom edge).
TAB = (100, 20)
WRITE = (70, H - 60)
EDIT = (70, H - 90)
SLICE_Y = H - 240

# The profile's end points and the axis x = 1, z = 1 (pointing up).
P0 = (10.0, 20 * math.sin(7) + 20, 1.0)
P6 = (70.0, 20 * math.sin(32) + 20, 1.0)
AXIS_X, AXIS_Z = 1.0, 1.0
EDITOR_POSE = ((40.0, 20.0, -140.0), 90.0, 0.0)


def turned_about_axis(p, degrees):
    """p turned about the scene's default vertical axis; a quarter turn carries +x to +z."""
    r = math.radians(degrees)
    dx, dz = p[0] - AXIS_X, p[2] - AXIS_Z
    return (AXIS_X + dx * math.cos(r) - dz * math.sin(r), p[1],
            AXIS_Z + dz * math.cos(r) + dx * math.sin(r))


# ----- helpers ---------------------------------------------------------------------------------

def write_and_read(s, since):
    """Presses the write button and reads the file it writes."""
    s.click(*WRITE)
    path = s.wait_for_file(OFF_NAME, newer_than=since)
    return os.stat(path).st_mtime, read_off(path)


def is_green(rgb):
    return rgb[1] > rgb[0] + 60 and rgb[1] > rgb[2] + 60


def is_point_colour(rgb):
    """The pink of an unselected curve point, lit and blended over the dark background."""
    r, g, b = rgb
    return r > g + 30 and b > g + 15


# A part of the 3-D view clear of the overlay controls and text.
VIEW_REGION = (300, 150, 1000, 500)


def view_at_rest(s):
    """The view region once two grabs a quarter second apart agree (the camera has stopped)."""
    def rest():
        first = s.grab().region(*VIEW_REGION)
        time.sleep(0.25)
        second = s.grab().region(*VIEW_REGION)
        return second if second == first else None
    return s.wait_until(rest, timeout=15)


class RevolutionSceneEndToEnd(unittest.TestCase):

    def assertPointNear(self, actual, expected, tolerance, what):
        for axis, a, e in zip("xyz", actual, expected):
            self.assertAlmostEqual(a, e, delta=tolerance, msg="%s %s: %r vs %r"
                                   % (what, axis, actual, expected))

    def test_write_slider_and_curve_editor(self):
        with Session(name="revolution") as s:
            self.assertEqual(s.window_geometry()[2:], (W, H))
            s.click(*TAB)
            s.wait_until(lambda: is_green(s.pixel(150, 20)), timeout=10)
            s.screenshot("viewing")

            # Default surface: 36 closed rings of 40 samples.
            mtime, (verts, faces) = write_and_read(s, None)
            self.assertEqual((len(verts), len(faces)), (1440, 2808))
            self.assertPointNear(verts[0], P0, 2e-3, "first vertex")
            self.assertPointNear(verts[-1], turned_about_axis(P6, 350), 2e-3, "last vertex")
            self.assertEqual(faces[0], (0, 40, 41))
            self.assertEqual(faces[-1], (1438, 39, 1439))   # the seam back to ring 0

            # Slice angle 25: 15 rings from 0 to 350 degrees and an open gap.
            s.drag(30, SLICE_Y, 55, SLICE_Y)
            mtime, (verts, faces) = write_and_read(s, mtime)
            self.assertEqual((len(verts), len(faces)), (600, 1092))
            self.assertPointNear(verts[-1], turned_about_axis(P6, 350), 2e-3, "last vertex")
            self.assertTrue(all(max(f) < 600 for f in faces))
            profile_before = verts[:40]

            # Open the editor and wait until the camera has come to rest in front of the curve.
            s.click(*EDIT)
            px, py = (round(c) for c in window_position(P0, EDITOR_POSE, W, H))

            def camera_at_rest():
                first = s.grab().region(px - 12, py - 12, px + 13, py + 13)
                time.sleep(0.25)
                second = s.grab()
                return (second.region(px - 12, py - 12, px + 13, py + 13) == first
                        and is_point_colour(second.pixel(px, py)))
            s.wait_until(camera_at_rest, timeout=15)
            s.screenshot("editing")

            # Drag curve point 0 within its plane; the surface follows once the editor closes.
            tx, ty = px + 40, py + 30
            s.drag(px, py, tx, ty, steps=10)
            # A loaded machine may draw the last motion a while after the release.
            def point_under_pointer():
                return is_point_colour(s.pixel(tx, ty))
            s.wait_until(point_under_pointer, timeout=10)
            s.screenshot("edited")
            s.click(*EDIT)
            mtime, (verts, faces) = write_and_read(s, mtime)
            self.assertEqual((len(verts), len(faces)), (600, 1092))

            start = unproject_to_plane_z(px, py, 1.0, EDITOR_POSE, W, H)
            end = unproject_to_plane_z(tx, ty, 1.0, EDITOR_POSE, W, H)
            moved = tuple(p + e - b for p, b, e in zip(P0, start, end))
            self.assertPointNear(verts[0], moved, 0.1, "dragged curve start")
            profile_after = verts[:40]
            for i, (before, after) in enumerate(zip(profile_before, profile_after)):
                self.assertEqual(after[2], 1.0, "sample %d left the plane z = 1" % i)
                # Samples 0..19 lie on the first segment (t < 0.5), which the drag changed;
                # the second segment keeps its points.
                if i < 20:
                    self.assertNotEqual(after[:2], before[:2], "sample %d did not move" % i)
                else:
                    self.assertPointNear(after, before, 1e-4, "sample %d" % i)
            s.screenshot("after_edit")
            self.assertEqual(s.stderr_text(), "")

    def test_key_press_stops_the_flight_back(self):
        with Session(name="revolution-cancel") as s:
            s.click(*TAB)
            s.wait_until(lambda: is_green(s.pixel(150, 20)), timeout=10)
            home = view_at_rest(s)
            s.click(*EDIT)
            editor = view_at_rest(s)
            self.assertNotEqual(editor, home)
            # Closing starts the flight back; a key with no binding of its own stops it.
            s.click(*EDIT)
            s.key("a")
            stopped = view_at_rest(s)
            s.screenshot("stopped")
            self.assertNotEqual(stopped, home, "the flight back was not stopped")
            self.assertNotEqual(stopped, editor, "the flight back never started")


if __name__ == "__main__":
    unittest.main()
