"""End to end: the curvature comb (K) and typed coordinates (Enter) in "Project 1 Part A".

K draws the comb along the profile in the editor (grey quills, a white line through their
tips) and its line of numbers; K again takes it away. Enter on a curve point opens the entry,
the typed values land exactly in the session file after Ctrl+S; Escape inside the entry keeps
the program running and a second Escape quits as before. Window coordinates have y growing
downwards; the window is 1024 x 768.
"""

import math
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session  # noqa: E402
from camera_view import window_position  # noqa: E402

W, H = 1024, 768
TAB = (100, 20)
EDIT = (70, H - 90)
EDITOR_POSE = ((40.0, 20.0, -140.0), 90.0, 0.0)
P0 = (10.0, 20 * math.sin(7) + 20, 1.0)

# The part of the editor's view the profile and its comb cover, clear of the overlay rows.
CURVE_REGION = (250, 150, 800, 600)
COMB_LINE_ROWS = (140, H - 115 - 12, 1000, H - 115 + 4)
ENTRY_ROWS = (200, H - 135 - 12, 800, H - 135 + 4)

KEY_NAMES = {" ": "space", ".": "period", "-": "minus"}


def comb_pixels(image, region):
    """Light grey and white pixels: the comb's quills and tip line (nothing else in the editor's
    view is a light neutral grey)."""
    return sum(1 for (r, g, b) in image.region(*region) if r == g == b and r > 150)


def texts_in(image, region):
    """Light text pixels in a window rectangle."""
    return sum(1 for p in image.region(*region) if min(p) > 180)


def entry_pixels(image):
    """The entry's pale yellow text."""
    return sum(1 for (r, g, b) in image.region(*ENTRY_ROWS) if r > 200 and g > 200 and 100 < b < 190)


def open_editor(s):
    """Opens the curve editor and waits until the camera rests in front of the curve."""
    s.click(*TAB)
    time.sleep(0.3)
    s.click(*EDIT)

    def at_rest():
        first = s.grab().region(*CURVE_REGION)
        time.sleep(0.25)
        second = s.grab()
        return second if second.region(*CURVE_REGION) == first else None
    return s.wait_until(at_rest, timeout=15)


def type_text(s, text):
    for _ in range(45):
        s.key("BackSpace")
    for ch in text:
        s.key(KEY_NAMES.get(ch, ch))


class CurveToolsEndToEnd(unittest.TestCase):

    def test_k_draws_the_comb_along_the_profile_and_takes_it_away(self):
        with Session(name="curve_comb") as s:
            before = open_editor(s)
            self.assertLess(comb_pixels(before, CURVE_REGION), 50)
            self.assertEqual(texts_in(before, COMB_LINE_ROWS), 0)

            s.key("k")
            comb = s.wait_until(lambda: (lambda g: g if comb_pixels(g, CURVE_REGION) > 1500 else None)(s.grab()))
            s.screenshot("comb")
            self.assertGreater(texts_in(comb, COMB_LINE_ROWS), 200)
            # The quills stand on the curve: none reach the window's top, far above it.
            self.assertEqual(comb_pixels(comb, (250, 0, 800, 140)), 0)

            # Doubled, the comb reaches farther: more of its pixels.
            s.key("period")
            doubled = s.wait_until(lambda: (lambda g: g if comb_pixels(g, CURVE_REGION) > comb_pixels(comb, CURVE_REGION) + 300 else None)(s.grab()))
            self.assertIsNotNone(doubled)

            s.key("k")
            s.wait_until(lambda: comb_pixels(s.grab(), CURVE_REGION) < 50)
            self.assertEqual(texts_in(s.grab(), COMB_LINE_ROWS), 0)
            self.assertEqual(s.stderr_text(), "")

    def test_typed_coordinates_land_in_the_session_and_escape_cancels_only_the_entry(self):
        with Session(name="curve_entry") as s:
            open_editor(s)
            px, py = (round(c) for c in window_position(P0, EDITOR_POSE, W, H))
            s.move(px, py)
            time.sleep(0.2)
            s.key("Return")
            s.wait_until(lambda: entry_pixels(s.grab()) > 100)
            type_text(s, "12.5 40.25 -0.1")
            s.key("Return")
            s.wait_until(lambda: entry_pixels(s.grab()) == 0)

            start = time.time()
            s.key("ctrl+s")
            path = s.wait_for_file("workbench.session", newer_than=start - 1)
            with open(path) as f:
                lines = f.read().split("\n")
            first_point = lines[lines.index("revolution") + 1]
            self.assertEqual(first_point, "point 12.5 40.25 -0.1")

            # Enter again (the point typed last), Escape: the entry goes, the program stays.
            s.key("Return")
            s.wait_until(lambda: entry_pixels(s.grab()) > 100)
            s.key("Escape")
            s.wait_until(lambda: entry_pixels(s.grab()) == 0)
            time.sleep(0.3)
            self.assertTrue(s.running())
            # A second Escape quits, keeping the work first.
            s.key("Escape")
            self.assertEqual(s.wait_exit(), 0)
            self.assertTrue(os.path.exists(os.path.join(s.workdir, "workbench.autosave.session")))


if __name__ == "__main__":
    unittest.main()
