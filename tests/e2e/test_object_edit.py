"""The "Project 2 Part A/C" scene from outside: the exported teapot parts, the sample
sliders, adding a cube, deleting and dragging objects with the mouse."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session, read_off  # noqa: E402
from camera_view import project  # noqa: E402
from patch_scene_views import (PART_FILES, box, button_centre, is_blue_face, middle,  # noqa: E402
                               on_screen, read_patch_file, used_points)

WRITE = button_centre(10, 50)
DELETE_MODE = button_centre(15, 170)
SHOW_FACES = button_centre(10, 200)
SHOW_EDGES = button_centre(10, 230)
SHOW_CONTROL_POINTS = button_centre(10, 260)
ADD_CUBE = button_centre(10, 440)
U_SLIDER_LEFT = (11, button_centre(10, 470)[1])   # leftmost inner pixel: 2 samples
V_SLIDER_LEFT = (11, button_centre(10, 500)[1])

TOLERANCE = 1e-3


def is_green(rgb):
    """A pressed button."""
    r, g, b = rgb
    return g > r + 60 and g > b + 60


def part_patch_counts():
    return [len(read_patch_file(name)[1]) for name in PART_FILES]


def body_window_position():
    """Where the middle of the assembled body shows: its control points are ten times those
    of the file, and the body is the first object and the nearest one on that ray."""
    lo, hi = box([tuple(10 * c for c in p) for p in used_points(PART_FILES[0])])
    x, y, _ = project(middle(lo, hi))
    return int(round(x)), int(round(y))


def export(s, expect=lambda verts, faces: True, timeout=10):
    """Clicks "Write to prj2.off" until the written file satisfies `expect` (changes made by
    a click reach the meshes at the next timer tick); returns its vertices and faces."""
    path = os.path.join(s.workdir, "prj2.off")
    deadline = time.monotonic() + timeout
    while True:
        if os.path.exists(path):
            os.remove(path)
        s.click(*WRITE)
        verts, faces = read_off(s.wait_for_file("prj2.off"))
        if expect(verts, faces) or time.monotonic() > deadline:
            return verts, faces


class ObjectEditTest(unittest.TestCase):
    def session(self):
        return Session(name=self.id().split(".")[-1])

    def assertClose(self, a, b, what):
        self.assertLessEqual(abs(a - b), TOLERANCE * max(1.0, abs(a), abs(b)), what)

    def on_body(self, s):
        x, y = body_window_position()
        self.assertTrue(on_screen(x, y), (x, y))
        rgb = s.pixel(x, y)
        self.assertTrue(is_blue_face(rgb), "no surface under (%d, %d): %s" % (x, y, rgb))
        return x, y

    def test_default_export_holds_every_part_at_ten_by_ten(self):
        patches = sum(part_patch_counts())
        with self.session() as s:
            verts, faces = export(s)
            self.assertEqual(len(verts), patches * 10 * 10)
            self.assertEqual(len(faces), patches * 2 * 9 * 9)
            # The parts are enlarged ten times about the origin: the surface stays inside the
            # enlarged box of all control points.
            lo, hi = box([tuple(10 * c for c in p) for name in PART_FILES for p in used_points(name)])
            vlo, vhi = box(verts)
            for a in range(3):
                self.assertGreaterEqual(vlo[a], lo[a] - TOLERANCE)
                self.assertLessEqual(vhi[a], hi[a] + TOLERANCE)
            # Every patch's first vertex is its corner control point 0.
            points, patch_list = read_patch_file(PART_FILES[0])
            first = points[patch_list[0][0]]
            for a in range(3):
                self.assertClose(verts[0][a], 10 * first[a], "body corner axis %d" % a)

    def test_both_sliders_at_two_leave_two_triangles_per_patch(self):
        patches = sum(part_patch_counts())
        with self.session() as s:
            s.click(*U_SLIDER_LEFT)
            s.click(*V_SLIDER_LEFT)
            verts, faces = export(s, lambda v, f: len(v) == patches * 4)
            self.assertEqual(len(verts), patches * 4)
            self.assertEqual(len(faces), patches * 2)
            s.screenshot("samples_2")

    def test_add_cube_appends_six_patches_at_the_new_object_spot(self):
        patches = sum(part_patch_counts())
        with self.session() as s:
            s.click(*ADD_CUBE)
            verts, faces = export(s)
            self.assertEqual(len(verts), (patches + 6) * 100)
            self.assertEqual(len(faces), (patches + 6) * 162)
            lo, hi = box(verts[patches * 100:])
            for a, (want_lo, want_hi) in enumerate(((-65, -35), (-5, 25), (35, 65))):
                self.assertClose(lo[a], want_lo, "cube minimum, axis %d" % a)
                self.assertClose(hi[a], want_hi, "cube maximum, axis %d" % a)

    def test_add_cube_at_640_by_480_adds_a_cube(self):
        # The fault as it was met: at 640 x 480 "Add Cube" lay under the tabs. There the
        # column keeps its nine lowest rows (up to "Add Whole Teapot") and the seven above
        # wrap into a second column, 10 pixels right of the first, ending at its top row:
        # "Add Cube" is that column's fifth row, left 145, bottom 230.
        patches = sum(part_patch_counts())
        with Session(name=self.id().split(".")[-1], args=["-geometry", "640x480+0+0"]) as s:
            _, _, width, height = s.window_geometry()
            self.assertEqual((width, height), (640, 480))
            s.click(145 + 60, height - (230 + 10))
            s.screenshot("added_cube_640x480")
            path = os.path.join(s.workdir, "prj2.off")
            deadline = time.monotonic() + 10
            while True:
                if os.path.exists(path):
                    os.remove(path)
                s.click(70, height - 60)  # "Write to prj2.off" stays at the bottom left
                verts, _ = read_off(s.wait_for_file("prj2.off"))
                if len(verts) != patches * 100 or time.monotonic() > deadline:
                    break
            self.assertEqual(len(verts), (patches + 6) * 100)

    def test_display_toggles_show_and_hide_the_surface(self):
        with self.session() as s:
            x, y = self.on_body(s)
            s.click(*SHOW_EDGES)
            s.click(*SHOW_CONTROL_POINTS)
            # Sampled right of the labels.
            s.wait_until(lambda: all(is_green(s.pixel(125, b[1])) for b in (SHOW_EDGES, SHOW_CONTROL_POINTS)))
            s.screenshot("faces_edges_control_points")
            s.click(*SHOW_FACES)
            s.wait_until(lambda: not is_blue_face(s.pixel(x, y)))
            s.screenshot("edges_and_control_points_only")
            s.click(*SHOW_FACES)
            s.wait_until(lambda: is_blue_face(s.pixel(x, y)))

    def test_clicking_an_object_in_delete_mode_removes_it(self):
        counts = part_patch_counts()
        with self.session() as s:
            before, _ = export(s)
            s.click(*DELETE_MODE)
            x, y = self.on_body(s)
            s.click(x, y)
            remaining = (sum(counts) - counts[0]) * 100
            verts, faces = export(s, lambda v, f: len(v) == remaining)
            self.assertEqual(len(verts), remaining)
            # The other parts are still there, unchanged and in order.
            self.assertEqual(verts, before[counts[0] * 100:])
            s.screenshot("body_deleted")

    def drag_body(self, modifiers, dx, dy):
        """Drags the body by (dx, dy) pixels in Move mode; returns the exports from before and
        after and the body's vertex count."""
        counts = part_patch_counts()
        body = counts[0] * 100
        with self.session() as s:
            before, _ = export(s)
            x, y = self.on_body(s)
            s.drag(x, y, x + dx, y + dy, modifiers=modifiers, steps=12)
            after, _ = export(s, lambda v, f: v[:body] != before[:body])
            s.screenshot("dragged_" + ("_".join(modifiers) or "plain"))
        self.assertEqual(len(after), len(before))
        self.assertNotEqual(after[:body], before[:body], "the body did not move")
        self.assertEqual(after[body:], before[body:], "another object moved")
        return before[:body], after[:body]

    def test_move_drag_moves_the_dragged_object_in_the_horizontal_plane(self):
        before, after = self.drag_body((), -150, 40)
        shift = [(a[0] - b[0], a[2] - b[2]) for a, b in zip(after, before)]
        for (a, b), (sx, sz) in zip(zip(after, before), shift):
            self.assertClose(a[1], b[1], "height changed")
            # One rigid move: every vertex by the same amount.
            self.assertClose(sx, shift[0][0], "x shift differs")
            self.assertClose(sz, shift[0][1], "z shift differs")
        self.assertGreater(abs(shift[0][0]) + abs(shift[0][1]), 1.0)

    def test_ctrl_drag_changes_only_the_heights(self):
        before, after = self.drag_body(("ctrl",), 10, -90)
        lift = after[0][1] - before[0][1]
        self.assertGreater(lift, 1.0, "dragging up should lift the body")
        for a, b in zip(after, before):
            self.assertClose(a[0], b[0], "x changed")
            self.assertClose(a[2], b[2], "z changed")
            self.assertClose(a[1] - b[1], lift, "heights moved unevenly")


if __name__ == "__main__":
    unittest.main()
