"""End to end: the analysis views on the C key and the joint rules on the J key.

The default teapot in zebra stripes and in the two curvature views with their legend, the
readout line and the cyan mark of the worst seam; back to the shaded picture the program
starts with after a whole cycle; the profile of "Project 1 Part A" in a curvature view.
Window coordinates have y growing downwards; the window is 1024 x 768.
"""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session  # noqa: E402

W, H = 1024, 768
REVOLUTION_TAB = (100, 20)
OBJECTS_TAB = (100, 80)

# Where the teapot shows at the start (right half of the window) and the overlay rows.
TEAPOT_REGION = (640, 130, 1024, 470)
READOUT_ROWS = (200, H - 75 - 12, 780, H - 75 + 4)      # the analysis line's text
LEGEND_BAR_ROW = H - 95 - 4                               # a row through the legend's bar
LEGEND_BAR = (200 + 80, 200 + 80 + 200)                   # its left and right end


def grey(rgb, below=None, above=None):
    r, g, b = rgb
    if not (r == g == b):
        return False
    return (below is None or r < below) and (above is None or r > above)


def is_cyan(rgb):
    r, g, b = rgb
    return r < 60 and g > 180 and b > 200


def texts_in(image, region):
    """Light text pixels in a window rectangle."""
    return sum(1 for p in image.region(*region) if min(p) > 180)


class AnalysisViewsEndToEnd(unittest.TestCase):

    def test_teapot_views_cycle_back_to_the_start_picture(self):
        with Session(name="analysis") as s:
            start = s.grab()
            self.assertEqual(texts_in(start, READOUT_ROWS), 0)

            # Zebra: black and white stripes over the teapot, the readout line and the mark.
            s.key("c")
            zebra = s.wait_until(lambda: (lambda g: g if sum(
                1 for p in g.region(*TEAPOT_REGION) if grey(p, below=40)) > 2000 else None)(s.grab()))
            s.screenshot("zebra")
            region = zebra.region(*TEAPOT_REGION)
            dark = sum(1 for p in region if grey(p, below=40))
            light = sum(1 for p in region if grey(p, above=220))
            self.assertGreater(dark, 2000)
            self.assertGreater(light, 2000)
            self.assertGreater(texts_in(zebra, READOUT_ROWS), 200)
            self.assertTrue(any(is_cyan(p) for p in zebra.region(*TEAPOT_REGION)))

            # Mean curvature: the legend from blue through white to red, its numbers beside it.
            s.key("c")
            def legend_shown():
                g = s.grab()
                left = g.pixel(LEGEND_BAR[0] + 2, LEGEND_BAR_ROW)
                return g if left[2] > 220 and left[0] < 30 else None
            mean = s.wait_until(legend_shown)
            s.screenshot("mean_curvature")
            middle = mean.pixel((LEGEND_BAR[0] + LEGEND_BAR[1]) // 2, LEGEND_BAR_ROW)
            right = mean.pixel(LEGEND_BAR[1] - 2, LEGEND_BAR_ROW)
            self.assertTrue(min(middle) > 220, middle)
            self.assertTrue(right[0] > 220 and right[2] < 30, right)
            self.assertGreater(texts_in(mean, (200, LEGEND_BAR_ROW - 8, LEGEND_BAR[0] - 4, LEGEND_BAR_ROW + 6)), 20)
            self.assertGreater(texts_in(mean, (LEGEND_BAR[1] + 6, LEGEND_BAR_ROW - 8, LEGEND_BAR[1] + 70, LEGEND_BAR_ROW + 6)), 20)
            # The teapot in the scale's colours: mostly white and red shades, no stripes left.
            coloured = [p for p in mean.region(*TEAPOT_REGION) if p[0] > 200 and p[1] < p[0] - 20]
            self.assertGreater(len(coloured), 500)

            # Gaussian curvature, then shaded again: the start picture, once the status line
            # that named the view is gone.
            s.key("c")
            s.key("c")
            back = s.wait_until(lambda: (lambda g: g if g.region(*TEAPOT_REGION) == start.region(*TEAPOT_REGION) else None)(s.grab()))
            self.assertEqual(texts_in(back, READOUT_ROWS), 0)
            self.assertEqual(back.region(0, 0, W, H - 100), start.region(0, 0, W, H - 100))
            self.assertEqual(s.console_lines()[-1], "world farPlane: 100000")

    def test_revolution_joint_rule_line_and_curvature_view(self):
        with Session(name="analysis_revolution") as s:
            s.click(*REVOLUTION_TAB)
            time.sleep(0.3)
            shaded = s.wait_until(lambda: (lambda g: g if texts_in(g, READOUT_ROWS) == 0 else None)(s.grab()))

            # J: the joints line appears with a rule other than free, and goes with free
            # (after aligned, mirrored and curvature).
            s.key("j")
            s.wait_until(lambda: texts_in(s.grab(), READOUT_ROWS) > 50)
            s.key("j")
            s.key("j")
            s.key("j")
            s.wait_until(lambda: texts_in(s.grab(), READOUT_ROWS) == 0)

            s.key("c")
            s.key("c")  # mean curvature
            def coloured():
                g = s.grab()
                strong = sum(1 for p in g.region(300, 150, 1000, 500)
                             if (p[0] > 200 and p[2] < 60) or (p[2] > 200 and p[0] < 60))
                return g if strong > 300 else None
            mean = s.wait_until(coloured)
            s.screenshot("revolution_mean")
            self.assertNotEqual(mean.region(300, 150, 1000, 500), shaded.region(300, 150, 1000, 500))
            # The profile's joint is marked, and the readout names the view.
            self.assertTrue(any(is_cyan(p) for p in mean.region(0, 150, W, 600)))
            self.assertGreater(texts_in(mean, READOUT_ROWS), 200)


if __name__ == "__main__":
    unittest.main()
