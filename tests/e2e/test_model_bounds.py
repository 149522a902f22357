"""The model's bounds in the real program: zoomed twenty wheel steps out, a Move drag of the
teapot body towards the horizon stops at the bound, and the session saved then opens again,
with Ctrl+O and with --session in a new run; patch files beyond the bounds named on the
command line are refused with one line each."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session  # noqa: E402
from reliability_checks import XdoChain, assert_healthy, wait_until_caught_up  # noqa: E402
from camera_view import window_position  # noqa: E402
from test_keeping_work import SESSION, save  # noqa: E402
from test_random_session import START_EYE, START_PITCH, START_YAW  # noqa: E402

WIDTH, HEIGHT = 1024, 768
MODEL_RANGE = 1.0e6
# A patch file with more patches than a scene may hold, and one within the reader's bounds
# whose patches at the default 10 x 10 samples pass the faces a scene may hold.
POINTS = b"16\n" + b"".join(b"%d 0 %d\n" % (k % 4, k // 4) for k in range(16))
INDICES = b" ".join(b"%d" % k for k in range(16)) + b"\n"
OVER_COUNT = b"16 20001\n" + POINTS[3:] + INDICES
OVER_FACES = b"16 6200\n" + POINTS[3:] + INDICES * 6200


def object_centers(session_text):
    """The center of every object in a session file, in order."""
    lines = session_text.decode().split("\n")
    start = lines.index("objects")
    return [tuple(float(v) for v in line.split()[1:4])
            for line in lines[start:] if line.startswith("center ")]


class ModelBoundsTest(unittest.TestCase):
    def test_a_move_to_the_horizon_zoomed_far_out_stops_at_the_bound_and_reopens(self):
        files = {"over_count.bcbpf": OVER_COUNT, "over_faces.bcbpf": OVER_FACES}
        with Session(name="bounds_horizon", files=files,
                     args=["over_count.bcbpf", "over_faces.bcbpf"]) as s:
            lines = s.console_lines()
            self.assertIn("Failed to read file: over_count.bcbpf: patch count: out of range 1..20000", lines)
            self.assertIn("Did not add over_faces: 1009584 faces; the limit is 1000000", lines)

            # Twenty wheel steps back from the teapot body, which stays under the pointer.
            body = window_position((0.0, 12.66, 0.0), (START_EYE, START_YAW, START_PITCH), WIDTH, HEIGHT)
            x, y = round(body[0]), round(body[1])
            chain = XdoChain(s)
            chain.move(x, y)
            for _ in range(20):
                chain.down(5)
                chain.up(5)
                chain.pause(0.01)
            chain.run()
            wait_until_caught_up(s)
            # Then a Move drag up to the horizon's row (the view looks 15 degrees down): the
            # last rows meet the body's plane millions of units away.
            chain = XdoChain(s)
            chain.move(x, y)
            chain.down(1)
            rows = list(range(y, 160, -20)) + list(range(160, 135, -1))
            for row in rows:
                chain.move(x, row)
                chain.pause(0.02)
            chain.up(1)
            chain.run()
            wait_until_caught_up(s)
            saved = save(s)
            centers = object_centers(saved)
            for center in centers:
                for value in center:
                    self.assertLessEqual(abs(value), MODEL_RANGE, center)
            # The body went as far as the bound let it.
            self.assertGreater(max(abs(centers[0][0]), abs(centers[0][2])), 0.9 * MODEL_RANGE, centers[0])
            s.key("ctrl+o")
            time.sleep(0.5)
            self.assertFalse([line for line in s.console_lines() if SESSION in line], s.console_lines())
            assert_healthy(self, s, "after the drag to the horizon")

        # A new run from the saved file takes it whole and saves it again byte for byte.
        with Session(name="bounds_reopened", files={SESSION: saved}, args=["--session", SESSION]) as again:
            self.assertFalse([line for line in again.console_lines() if line.startswith("Failed")],
                             again.console_lines())
            self.assertEqual(save(again), saved)


if __name__ == "__main__":
    unittest.main()
