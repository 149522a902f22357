"""The "Project 2 Part B" scene from outside: the exported teapot and dragging a corner of
the morph lattice, in the horizontal plane and, with Ctrl, vertically."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session, read_off  # noqa: E402
from patch_scene_views import (box, button_centre, morph_teapot_points,  # noqa: E402
                               nearest_morph_corner_index, read_patch_file)

MORPH_TAB = (100, 110)
WRITE = button_centre(10, 50)
SHOW_FACES = button_centre(10, 80)
SHOW_EDGES = button_centre(10, 110)
SHOW_CONTROL_POINTS = button_centre(10, 140)

TOLERANCE = 1e-3


def is_green(rgb):
    """A pressed button."""
    r, g, b = rgb
    return g > r + 60 and g > b + 60


def is_morph_point(rgb):
    """The translucent magenta of a morph point sphere over the dark background."""
    r, g, b = rgb
    return r > g + 30 and b > g + 20


def export(s):
    """Clicks "Write to prj2_B.off" and returns the written vertices and faces."""
    path = os.path.join(s.workdir, "prj2_B.off")
    if os.path.exists(path):
        os.remove(path)
    s.click(*WRITE)
    return read_off(s.wait_for_file("prj2_B.off"))


class MorphTest(unittest.TestCase):
    def session(self):
        return Session(name=self.id().split(".")[-1])

    def open_tab(self, s):
        s.click(*MORPH_TAB)
        s.wait_until(lambda: is_green(s.pixel(200, MORPH_TAB[1])))

    def assertClose(self, a, b, what):
        self.assertLessEqual(abs(a - b), TOLERANCE * max(1.0, abs(a), abs(b)), what)

    def test_default_export_is_the_upright_teapot_at_six_by_six(self):
        patches = len(read_patch_file("new_teapot.bcbpf")[1])
        with self.session() as s:
            self.open_tab(s)
            verts, faces = export(s)
            self.assertEqual(len(verts), patches * 6 * 6)
            self.assertEqual(len(faces), patches * 2 * 5 * 5)
            # Undeformed: the surface lies inside the box of the stood-up control points.
            lo, hi = box(morph_teapot_points())
            vlo, vhi = box(verts)
            for a in range(3):
                self.assertGreaterEqual(vlo[a], lo[a] - TOLERANCE)
                self.assertLessEqual(vhi[a], hi[a] + TOLERANCE)
            # Upright: tallest along y, as the stood-up box is.
            self.assertAlmostEqual(vhi[1] - vlo[1], hi[1] - lo[1], delta=0.05 * (hi[1] - lo[1]))
            s.screenshot("morph_start")
            s.click(*SHOW_EDGES)
            s.click(*SHOW_CONTROL_POINTS)
            s.wait_until(lambda: all(is_green(s.pixel(125, b[1]))
                                     for b in (SHOW_EDGES, SHOW_CONTROL_POINTS)))
            s.screenshot("morph_edges_control_points")
            s.click(*SHOW_FACES)
            s.wait_until(lambda: not is_green(s.pixel(125, SHOW_FACES[1])))
            s.screenshot("morph_without_faces")

    def drag_corner(self, modifiers, dx, dy):
        """Drags the nearest visible lattice corner by (dx, dy) pixels; returns the exports
        from before and after."""
        k, x, y = nearest_morph_corner_index()
        with self.session() as s:
            self.open_tab(s)
            before, _ = export(s)
            rgb = s.pixel(x, y)
            self.assertTrue(is_morph_point(rgb), "no morph point %d at (%d, %d): %s" % (k, x, y, rgb))
            s.drag(x, y, x + dx, y + dy, modifiers=modifiers, steps=12)
            after, _ = export(s)
            s.screenshot("corner_%d_dragged_%s" % (k, "_".join(modifiers) or "plain"))
        self.assertEqual(len(after), len(before))
        return before, after

    def test_horizontal_corner_drag_changes_x_and_z_only(self):
        before, after = self.drag_corner((), -60, 30)
        moved = 0
        for a, b in zip(after, before):
            self.assertClose(a[1], b[1], "height changed")
            if abs(a[0] - b[0]) + abs(a[2] - b[2]) > 0.01:
                moved += 1
        self.assertGreater(moved, 0, "the teapot did not follow the corner")

    def test_ctrl_corner_drag_changes_y_only(self):
        before, after = self.drag_corner(("ctrl",), 0, -70)
        moved = 0
        for a, b in zip(after, before):
            self.assertClose(a[0], b[0], "x changed")
            self.assertClose(a[2], b[2], "z changed")
            if abs(a[1] - b[1]) > 0.01:
                moved += 1
        self.assertGreater(moved, 0, "the teapot did not follow the corner")


if __name__ == "__main__":
    unittest.main()
