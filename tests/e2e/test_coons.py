"""End-to-end tests of the "Project 1 Part C" tab: the Coons surface, its sliders, the
boundary-curve editor and the hover highlight, driven through the real window."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session, read_off  # noqa: E402
from camera_view import pointer_shift, window_position  # noqa: E402

OFF_NAME = "prj1_part_c.off"
TAB = (100, 50)                # the "Project 1 Part C" tab, second from the top
ORANGE = (255, 163, 25)        # a highlighted curve: (1.0, 0.64, 0.1), drawn unlit
RIGHT_POSE = ((61.0, 50.0, -170.0), 90.0, 0.0)   # where "Edit Right Curve" flies the camera
DEFAULT_POSE = ((30.0, 30.0, -100.0), 80.0, -15.0)
POINT_0 = (1.0, 90.0, 1.0)      # start position of corner point 0 (right and bottom curves)
RIGHT_CURVE_POINTS = [(1, 90, 1), (21, 40, 1), (41, 43, 1), (91, 36, 1), (99, 40, 1),
                      (101, 71, 1), (141, 40, 1)]


# ----- picture helpers ------------------------------------------------------------------------

def orange_pixels(img, width, height, step=2):
    """Window positions of the highlighted-curve colour, on a grid of `step` pixels."""
    found = []
    ox, oy = img.origin
    for y in range(0, height, step):
        row = (oy + y) * img.width
        for x in range(0, width, step):
            i = (row + ox + x) * 3
            r, g, b = img.data[i], img.data[i + 1], img.data[i + 2]
            if abs(r - ORANGE[0]) <= 3 and abs(g - ORANGE[1]) <= 3 and abs(b - ORANGE[2]) <= 3:
                found.append((x, y))
    return found


def view_signature(img, width, height):
    """A sparse sample of the 3-D view (the overlay corners and the FPS line left out)."""
    return [img.pixel(x, y) for y in range(120, height - 120, 23) for x in range(250, width - 60, 29)]


def wait_view_settled(s, timeout=30):
    """Waits until the 3-D view stops changing (a camera flight has ended)."""
    _, _, w, h = s.window_geometry()
    state = {"last": None, "same": 0}

    def settled():
        sig = view_signature(s.grab(), w, h)
        state["same"] = state["same"] + 1 if sig == state["last"] else 0
        state["last"] = sig
        return state["same"] >= 2
    s.wait_until(settled, timeout=timeout, interval=0.2)


# ----- driving the scene -----------------------------------------------------------------------

def button_centre(s, left, bottom, width=120, height=20):
    """GLUT window position of the centre of a scene button given from the bottom edge."""
    _, _, _, h = s.window_geometry()
    return left + width // 2, h - (bottom + height // 2)


def open_tab(s):
    s.click(*TAB)


def write_off(s):
    """Clicks "Write to part_c.off" and returns the parsed file once it has been rewritten."""
    before = time.time() - 0.01
    path = os.path.join(s.workdir, OFF_NAME)
    if os.path.exists(path):
        before = os.stat(path).st_mtime
    s.click(*button_centre(s, 10, 50))
    return read_off(s.wait_for_file(OFF_NAME, timeout=15, newer_than=before))


class CoonsTabTest(unittest.TestCase):

    def assertPointNear(self, actual, expected, tolerance, what):
        for a, e in zip(actual, expected):
            self.assertLess(abs(a - e), tolerance, "%s: %r, expected %r" % (what, actual, expected))

    def test_start_surface_is_written_with_its_corners(self):
        with Session(name="coons_start") as s:
            open_tab(s)
            verts, faces = write_off(s)
            self.assertEqual((len(verts), len(faces)), (900, 1682))
            self.assertEqual(verts[0], (1.0, 90.0, 1.0))
            self.assertEqual(verts[29], (141.0, 40.0, 1.0))
            self.assertEqual(verts[870], (1.0, 40.0, 121.0))
            self.assertEqual(verts[-1], (121.0, 90.0, 121.0))
            # The first cell's two triangles of the row-by-row grid with 30 columns.
            self.assertEqual(faces[:2], [(0, 30, 1), (1, 30, 31)])
            s.screenshot("coons_viewing")

    def test_sliders_set_the_sample_counts(self):
        with Session(name="coons_sliders") as s:
            _, _, _, h = s.window_geometry()
            open_tab(s)
            s.drag(70, h - 300, 11, h - 300)     # "#U samples: " to its left end
            s.drag(70, h - 330, 129, h - 330)    # "#V samples: " to its right end
            s.screenshot("coons_sliders")
            verts, faces = write_off(s)
            self.assertEqual((len(verts), len(faces)), (500, 792))
            self.assertEqual(verts[0], (1.0, 90.0, 1.0))
            self.assertEqual(verts[4], (141.0, 40.0, 1.0))
            self.assertEqual(verts[-1], (121.0, 90.0, 121.0))

    def test_dragging_corner_point_0_from_the_right_curve_view(self):
        with Session(name="coons_edit_right") as s:
            _, _, w, h = s.window_geometry()
            open_tab(s)
            base_verts, _ = write_off(s)

            edit_right = button_centre(s, 10, 140)
            s.click(*edit_right)
            wait_view_settled(s)
            s.screenshot("coons_editing_right")

            # Point 0 lies in the plane z = 1, which faces this view squarely.
            px, py = window_position(POINT_0, RIGHT_POSE, w, h)
            start = (int(round(px)), int(round(py)))
            end = (start[0] - 60, start[1] + 50)
            s.drag(start[0], start[1], end[0], end[1], steps=12)
            depth = POINT_0[2] - RIGHT_POSE[0][2]
            shift = pointer_shift(end[0] - start[0], end[1] - start[1], depth, RIGHT_POSE, w, h)
            expected = tuple(p + d for p, d in zip(POINT_0, shift))
            s.screenshot("coons_dragged_point_0")

            s.click(*edit_right)                 # leave the editor: fly back, rebuild
            wait_view_settled(s)
            verts, _ = write_off(s)
            self.assertEqual(len(verts), 900)

            # The corner follows the pointer in x and y; z stays in the curve's plane.
            moved = verts[0]
            self.assertEqual(moved[2], 1.0)
            self.assertPointNear(moved, expected, 0.5, "point 0")
            self.assertGreater(moved[0] - POINT_0[0], 5.0)
            self.assertLess(moved[1] - POINT_0[1], -5.0)

            # Both curves that start at point 0 changed: the first row follows the right
            # curve and the first column the bottom curve. The left and top curves did not.
            self.assertNotEqual(verts[1], base_verts[1], "right curve unchanged")
            self.assertNotEqual(verts[30], base_verts[30], "bottom curve unchanged")
            for i in range(30):
                self.assertEqual(verts[870 + i], base_verts[870 + i], "left curve moved at %d" % i)
                self.assertEqual(verts[30 * i + 29], base_verts[30 * i + 29],
                                 "top curve moved at %d" % i)

    def test_hovering_an_edit_button_turns_its_curve_orange(self):
        with Session(name="coons_hover") as s:
            _, _, w, h = s.window_geometry()
            open_tab(s)
            s.move(600, 400)
            # Writing the file shows that the tab switch has been handled.
            write_off(s)
            self.assertEqual(orange_pixels(s.grab(), w, h), [])

            s.move(*button_centre(s, 10, 140))   # "Edit Right Curve"
            s.wait_until(lambda: len(orange_pixels(s.grab(), w, h)) > 100, timeout=10)
            shot = s.grab()
            s.screenshot("coons_hover_right")
            orange = orange_pixels(shot, w, h)

            # The orange pixels are those of the right curve: inside the box of its control
            # points as seen from the start-up camera.
            corners = [window_position(p, DEFAULT_POSE, w, h) for p in RIGHT_CURVE_POINTS]
            x0 = min(c[0] for c in corners) - 10
            x1 = max(c[0] for c in corners) + 10
            y0 = min(c[1] for c in corners) - 10
            y1 = max(c[1] for c in corners) + 10
            outside = [p for p in orange if not (x0 <= p[0] <= x1 and y0 <= p[1] <= y1)]
            self.assertEqual(outside, [])

            s.move(600, 400)
            s.wait_until(lambda: not orange_pixels(s.grab(), w, h), timeout=10)


if __name__ == "__main__":
    unittest.main(verbosity=2)
