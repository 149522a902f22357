"""The application shell seen from outside: start-up, window, tab bar, help page, FPS line,
full screen, camera flying and turning, exit."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session  # noqa: E402

TAB_LABELS = ["Project 1 Part A", "Project 1 Part C", "Project 2 Part A/C", "Project 2 Part B"]
TAB_SAMPLE_X = 200          # inside every tab (10..210), right of the labels


def tab_centre_y(index):
    """Window y (from the top) of the middle of tab `index` (0 = top); tabs are 20 px high,
    one every 30 px from the top edge."""
    return 30 * (index + 1) - 10


HELP_CENTRE = (50, 30 * 5 - 10)  # "Help/About": x 10..90, below the four tabs


def is_green(rgb):
    r, g, b = rgb
    return g > r + 60 and g > b + 60


def is_grey(rgb):
    r, g, b = rgb
    return max(rgb) - min(rgb) < 30 and r > 120


def brightness(rgb):
    return sum(rgb)


def view_signature(image, width, height):
    """The pixels of the 3-D view away from the tab bar (top left) and the FPS line (bottom
    left), sampled on a grid: equal signatures mean an unchanged view."""
    return [image.pixel(x, y) for y in range(0, height - 40, 16) for x in range(230, width, 16)]


class ShellTest(unittest.TestCase):
    def session(self):
        return Session(name=self.id().split(".")[-1])

    def tab_states(self, s):
        img = s.grab()
        return [img.pixel(TAB_SAMPLE_X, tab_centre_y(i)) for i in range(4)]

    def test_start_up_console_and_window(self):
        with self.session() as s:
            # The projection report is complete by the time the first frame is on screen.
            self.assertEqual(s.console_lines(), ["world fov: 45", "world aspect: 1.33333",
                                                 "world nearPlane: 1", "world farPlane: 100000"])
            self.assertEqual(s.window_geometry(), (50, 50, 1024, 768))
            time.sleep(0.5)
            self.assertEqual(len(s.console_lines()), 4, "frames must not print anything")
            s.screenshot("start_up")

    def test_start_tab_pressed_and_tab_switch(self):
        with self.session() as s:
            colours = self.tab_states(s)
            start = TAB_LABELS.index("Project 2 Part A/C")
            for i, rgb in enumerate(colours):
                if i == start:
                    self.assertTrue(is_green(rgb), "%s should be pressed: %s" % (TAB_LABELS[i], rgb))
                else:
                    self.assertTrue(is_grey(rgb), "%s should be up: %s" % (TAB_LABELS[i], rgb))
            self.assertTrue(is_grey(s.pixel(*HELP_CENTRE)))

            for target in (0, 3, 1):
                s.click(TAB_SAMPLE_X, tab_centre_y(target))
                s.wait_until(lambda: is_green(s.pixel(TAB_SAMPLE_X, tab_centre_y(target))))
                colours = self.tab_states(s)
                self.assertEqual([is_green(c) for c in colours], [i == target for i in range(4)],
                                 "after clicking %s: %s" % (TAB_LABELS[target], colours))

    def test_help_page_toggles(self):
        with self.session() as s:
            # A point of the panel (x 90..800, y 130..630 from the top) below its last line.
            probe = (780, 622)
            before = s.pixel(*probe)
            s.click(*HELP_CENTRE)
            s.wait_until(lambda: brightness(s.pixel(*probe)) < brightness(before) - 20)
            self.assertTrue(is_green(s.pixel(*HELP_CENTRE)))
            img = s.grab()
            # The panel carries white text lines starting at x = 140.
            text_pixels = [p for p in img.region(140, 150, 700, 620) if min(p) > 200]
            self.assertGreater(len(text_pixels), 500)
            s.screenshot("help_page")
            # Tabs keep working and the help page stays open across a switch.
            s.click(TAB_SAMPLE_X, tab_centre_y(0))
            s.wait_until(lambda: is_green(s.pixel(TAB_SAMPLE_X, tab_centre_y(0))))
            self.assertLess(brightness(s.pixel(*probe)), brightness(before) - 20)
            s.click(*HELP_CENTRE)
            s.wait_until(lambda: is_grey(s.pixel(*HELP_CENTRE)))
            self.assertTrue(abs(brightness(s.pixel(*probe)) - brightness(before)) <= 6)

    def test_fps_line_drawn(self):
        with self.session() as s:
            _, _, w, h = s.window_geometry()

            def fps_line():
                # "FPS: <rate>" in white, baseline 10 px above the bottom, from x = 10; scenes
                # keep their own bottom texts right of x = 100.
                return s.grab().region(6, h - 24, 96, h - 6)

            first = fps_line()
            white = [i % 90 + 6 for i, p in enumerate(first) if min(p) > 200]
            self.assertGreater(len(white), 20)
            self.assertIn(min(white), range(9, 13))
            # The rate is measured every 50 frames: the line changes while the program runs.
            s.wait_until(lambda: fps_line() != first, timeout=15)

    def test_full_screen_toggle(self):
        with self.session() as s:
            s.key("f")
            s.wait_until(lambda: s.window_geometry() == (0, 0, 1280, 1024))
            # The tab bar follows the top-left corner.
            s.wait_until(lambda: is_green(s.pixel(TAB_SAMPLE_X, tab_centre_y(2))))
            s.screenshot("full_screen")
            s.key("F")
            s.wait_until(lambda: s.window_geometry() == (40, 40, 1024, 768))
            s.wait_until(lambda: is_green(s.pixel(TAB_SAMPLE_X, tab_centre_y(2))))

    def test_arrow_key_flies_camera(self):
        with self.session() as s:
            _, _, w, h = s.window_geometry()
            start = view_signature(s.grab(), w, h)
            s.key_down("Up")
            try:
                s.wait_until(lambda: view_signature(s.grab(), w, h) != start)
            finally:
                s.key_up("Up")
            # Released: the camera stops.
            time.sleep(0.2)
            s.wait_until(lambda: self._steady(s, w, h), timeout=5)

    def _steady(self, s, w, h):
        a = view_signature(s.grab(), w, h)
        time.sleep(0.1)
        return a == view_signature(s.grab(), w, h)

    def test_right_drag_turns_view_and_restores_pointer(self):
        with self.session() as s:
            _, _, w, h = s.window_geometry()
            start = view_signature(s.grab(), w, h)
            s.drag(600, 450, 700, 520, button=3, steps=10)
            s.wait_until(lambda: s.pointer() == (600, 450), timeout=5)
            self.assertNotEqual(view_signature(s.grab(), w, h), start)
            # Turning stopped with the release.
            self.assertTrue(s.wait_until(lambda: self._steady(s, w, h), timeout=5))

    def test_escape_exits_with_status_zero(self):
        with self.session() as s:
            s.key("Escape")
            self.assertEqual(s.wait_exit(timeout=10), 0)


if __name__ == "__main__":
    unittest.main()
