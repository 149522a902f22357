"""Navigation and input from outside: orbit, pan and zoom about the work, snapping, the
vertical drag's bound, sliders that follow only their own press, the help panel and the tab
bar taking their presses, -geometry and --help."""

import math
import os
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session, read_off  # noqa: E402
from camera_view import camera_frame, project, window_position  # noqa: E402
from camera_view import DEFAULT_POSE  # noqa: E402
from patch_scene_views import PART_FILES, body_middle, box, middle, used_points  # noqa: E402

W, H = 1024, 768
MORPH_TAB = (100, 110)
REVOLUTION_TAB = (100, 20)
HELP = (50, 140)


def session_file(s):
    """Saves the workspace (Ctrl+S) and returns its items: the camera pose and the morph
    lattice's corners."""
    path = os.path.join(s.workdir, "workbench.session")
    since = os.stat(path).st_mtime if os.path.exists(path) else None
    s.key("ctrl+s")
    s.wait_for_file("workbench.session", newer_than=since)
    with open(path) as f:
        items = f.read().split()
    k = items.index("camera")
    eye = tuple(float(v) for v in items[k + 1:k + 4])
    pose = (eye, float(items[k + 4]), float(items[k + 5]))
    m = items.index("morph")
    corners = []
    at = m
    for _ in range(8):
        at = items.index("corner", at + 1)
        corners.append(tuple(float(v) for v in items[at + 1:at + 4]))
    return pose, corners


def orbit(s, x, y, dx, dy, steps):
    """A middle drag at (x, y) of `steps` motions of (dx, dy) each: the program puts the
    pointer back at the press after every motion, so each one turns by its own offset."""
    s.mouse_down(x, y, button=2)
    time.sleep(0.1)
    for _ in range(steps):
        s.move(x + dx, y + dy)
        time.sleep(0.08)
    s.mouse_up(button=2)
    time.sleep(0.1)


def write_off(s, name, button):
    path = os.path.join(s.workdir, name)
    if os.path.exists(path):
        os.remove(path)
    s.click(*button)
    return read_off(s.wait_for_file(name))


class NavigationTest(unittest.TestCase):
    def session(self, **kwargs):
        return Session(name=self.id().split(".")[-1], **kwargs)

    def test_orbit_then_a_dragged_corner_stays_under_the_pointer(self):
        with self.session() as s:
            s.click(*MORPH_TAB)
            time.sleep(0.2)
            start, _ = session_file(s)
            # Orbit about what is under the middle of the window: 60 pixels right, 25 up.
            orbit(s, W // 2, H // 2, 10, -5, 6)
            orbited, corners = session_file(s)
            self.assertAlmostEqual(orbited[1], start[1] + 24.0, delta=0.05)
            self.assertAlmostEqual(orbited[2], start[2] + 12.0, delta=0.05)
            # The pointer came back to the press.
            self.assertEqual(s.pointer(), (W // 2, H // 2))
            # The nearest corner seen now, dragged 80 pixels right in its horizontal plane.
            shown = [(project(c, orbited)[2], k) for k, c in enumerate(corners)
                     if window_position(c, orbited) and 60 < project(c, orbited)[0] < W - 160
                     and 160 < project(c, orbited)[1] < H - 60]
            self.assertTrue(shown, "a lattice corner in view after the orbit")
            k = min(shown)[1]
            x, y = (int(round(v)) for v in window_position(corners[k], orbited))
            s.drag(x, y, x + 80, y, steps=8)
            _, moved = session_file(s)
            self.assertNotEqual(moved[k], corners[k])
            self.assertEqual(moved[k][1], corners[k][1])  # the horizontal plane holds y
            mx, my = window_position(moved[k], orbited)
            self.assertAlmostEqual(mx, x + 80, delta=1.5)
            self.assertAlmostEqual(my, y, delta=1.5)

    def test_the_wheel_zooms_towards_the_pointer(self):
        with self.session() as s:
            start, _ = session_file(s)
            # The teapot body's middle: a point of the scene under the pointer.
            x, y = body_middle()
            for _ in range(3):
                s.click(x, y, button=4)  # wheel up: towards the point
            time.sleep(0.2)
            zoomed, _ = session_file(s)
            self.assertEqual(zoomed[1:], start[1:])
            # The eye moved along the pointer ray: the old view still shows the new eye at
            # the pointer's pixel, in front of the old eye.
            ex, ey, depth = project(zoomed[0], start)
            self.assertGreater(depth, 1.0)
            self.assertAlmostEqual(ex, x, delta=1.5)
            self.assertAlmostEqual(ey, y, delta=1.5)
            s.click(x, y, button=5)
            s.click(x, y, button=5)
            s.click(x, y, button=5)
            time.sleep(0.2)
            back, _ = session_file(s)
            for a, b in zip(back[0], start[0]):
                self.assertAlmostEqual(a, b, delta=0.01)

    def test_a_point_dragged_across_the_sliders_leaves_them(self):
        with self.session() as s:
            s.click(*REVOLUTION_TAB)
            s.click(70, H - 90)  # "Edit Curve": the front view
            time.sleep(1.5)
            pose = ((40.0, 20.0, -140.0), 90.0, 0.0)
            joint = (40.0, 20 * math.sin(28) + 20, 1.0)
            x, y = (int(round(v)) for v in window_position(joint, pose))
            # Down across the three sliders (bottom 170, 200, 230) to x 70.
            s.drag(x, y, 70, H - 180, steps=20)
            s.click(70, H - 90)  # back: the surface is rebuilt
            time.sleep(1.5)
            vertices, faces = write_off(s, "prj1_part_a.off", (70, H - 60))
            self.assertEqual((len(vertices), len(faces)), (1440, 2808))

    def test_a_ctrl_drag_far_above_the_window_stays_in_reach(self):
        # A 400 x 200 window low on the screen, so that the pointer can go 445 pixels above it.
        with self.session(args=["-geometry", "400x200+100+600"]) as s:
            self.assertEqual(s.window_geometry(), (100, 600, 400, 200))
            write = (110, 200 - 60)  # right of "Help/About", which hangs over the button here
            before, _ = write_off(s, "prj2.off", write)
            # Ctrl-drag the teapot body straight up from its middle.
            lo, hi = box([tuple(10 * c for c in p) for p in used_points(PART_FILES[0])])
            x, y, _ = project(middle(lo, hi), DEFAULT_POSE, 400, 200)
            x, y = int(round(x)), int(round(y))
            s.drag(x, y, x, y - 445, modifiers=("ctrl",), steps=15)
            after, _ = write_off(s, "prj2.off", write)
            rise = min(v[1] for v in after) - min(v[1] for v in before)
            self.assertGreater(rise, 0.0)
            self.assertLess(max(v[1] for v in after), 300.0)

    def test_a_click_through_the_help_page_deletes_nothing(self):
        # 800 x 500: the help button lies over "Add Teapot Handle", which it no longer presses.
        with self.session(args=["-geometry", "800x500+0+0"]) as s:
            before, _ = write_off(s, "prj2.off", (70, 500 - 60))
            s.click(*HELP)
            s.click(75, 500 - 180)  # "Delete Objects"
            time.sleep(0.2)
            shot = s.screenshot("help")
            # On the help text, over the teapot body (its middle as the start view shows it).
            lo, hi = box([tuple(10 * c for c in p) for p in used_points(PART_FILES[0])])
            x, y, _ = project(middle(lo, hi), DEFAULT_POSE, 800, 500)
            for dx in (-40, 0, 40):
                s.click(int(x) + dx, int(y))
            time.sleep(0.3)
            after, _ = write_off(s, "prj2.off", (70, 500 - 60))
            self.assertEqual(len(after), len(before), shot)
            # With the page hidden the same click deletes the body: it was under the pointer.
            s.click(*HELP)
            s.click(int(x), int(y))
            time.sleep(0.3)
            hidden, _ = write_off(s, "prj2.off", (70, 500 - 60))
            self.assertLess(len(hidden), len(before))

    def test_snapped_drags_write_snapped_coordinates(self):
        with self.session() as s:
            s.click(*REVOLUTION_TAB)
            s.key("s")
            s.click(70, H - 90)
            time.sleep(1.5)
            pose = ((40.0, 20.0, -140.0), 90.0, 0.0)
            p0 = (10.0, 20 * math.sin(7) + 20, 1.0)
            x, y = (int(round(v)) for v in window_position(p0, pose))
            s.drag(x, y, x - 37, y + 23, steps=6)
            s.click(70, H - 90)
            time.sleep(1.5)
            vertices, _ = write_off(s, "prj1_part_a.off", (70, H - 60))
            # The first ring starts at point 0, which now lies on the grid of 5 in x and y.
            first = vertices[0]
            self.assertEqual(first[0] % 5, 0, first)
            self.assertEqual(first[1] % 5, 0, first)
            self.assertEqual(first[2], 1.0)
            self.assertNotEqual((first[0], first[1]), (p0[0], p0[1]))


class CommandLineTest(unittest.TestCase):
    def test_geometry_gives_that_window(self):
        with Session(name="geometry", args=["-geometry", "800x600+100+100"]) as s:
            self.assertEqual(s.window_geometry(), (100, 100, 800, 600))

    def test_help_prints_the_command_line_and_exits(self):
        result = subprocess.run([os.environ["WORKBENCH_BIN"], "--help"], capture_output=True,
                                text=True, timeout=30, env={"PATH": os.environ.get("PATH", "")})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertTrue(result.stdout.startswith("Usage: workbench"), result.stdout)
        for option in ("--session FILE", "FILE.bcbpf", "-geometry"):
            self.assertIn(option, result.stdout)

    def test_unknown_arguments_are_reported_beside_version_and_help(self):
        # Before, --version and --help answered alone and said nothing of the rest; GLUT's
        # own options are no unknown arguments.
        env = {"PATH": os.environ.get("PATH", "")}
        for arguments, unknown in ((["--bogus", "--version"], ["--bogus"]),
                                   (["--help", "-geometry", "640x480", "extra"], ["extra"]),
                                   (["-geometry", "640x480", "--version"], [])):
            result = subprocess.run([os.environ["WORKBENCH_BIN"]] + arguments, capture_output=True,
                                    text=True, timeout=30, env=env)
            self.assertEqual(result.returncode, 0, result.stderr)
            self.assertEqual(result.stderr.splitlines(), ["Unknown argument: " + a for a in unknown])
            self.assertTrue(result.stdout.startswith("workbench" if "--version" in arguments
                                                     else "Usage: workbench"), result.stdout)

    def test_a_session_file_not_there_yet_is_named_as_new(self):
        with Session(name="new_session", args=["--session", "mine.session"]) as s:
            s.wait_until(lambda: "mine.session will be created on Ctrl+S" in s.console_lines())
            self.assertNotIn("Failed to open file: mine.session", s.console_lines())


if __name__ == "__main__":
    unittest.main()
