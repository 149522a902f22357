"""The frame log the real-loop benchmark reads: with WORKBENCH_FRAME_LOG set, every buffer
swap writes its time and the processor time used so far by the main thread and by the whole
process, and the benchmark's reader gives back the same figures."""

import os
import sys
import time
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
sys.path.insert(0, os.path.join(HERE, "..", "..", "bench"))
from workbench_e2e import Session  # noqa: E402
import real_loop  # noqa: E402


class LoggedSession(Session):
    def _env(self):
        env = super()._env()
        env["WORKBENCH_FRAME_LOG"] = os.path.join(self.workdir, "frames.txt")
        return env


class FrameLogTest(unittest.TestCase):
    def test_each_swap_records_its_time_and_the_processor_time_so_far(self):
        with LoggedSession(name="frame_log") as s:
            time.sleep(1.0)
            s.key("Escape")
            self.assertEqual(s.wait_exit(timeout=20), 0)
            path = os.path.join(s.workdir, "frames.txt")
            with open(path) as f:
                rows = [line.split() for line in f]
            costs = real_loop.read_frame_costs(path)
            swaps = real_loop.read_frames(path)
        self.assertGreater(len(rows), 10)
        for row in rows:
            self.assertEqual(len(row), 3, row)
            self.assertTrue(all(v.isdigit() for v in row), row)
        self.assertEqual(len(costs), len(rows))
        self.assertEqual(swaps, [row[0] for row in costs])
        for a, b in zip(costs, costs[1:]):
            self.assertLess(a[0], b[0])    # swaps in order
            self.assertLessEqual(a[1], b[1])  # processor time never runs back
            self.assertLessEqual(a[2], b[2])
        for swap, thread, process in costs:
            # The process's time, read after the thread's, includes it.
            self.assertGreaterEqual(process, thread)
        # Drawing takes processor time: over the run the main thread used some.
        self.assertGreater(costs[-1][1], costs[0][1])
        # The frame costs the benchmark takes over a stretch: each one's main thread within
        # the whole process's.
        steady = real_loop.steady_costs(costs, costs[0][0], costs[-1][0])
        self.assertIsNotNone(steady)
        self.assertGreater(steady[1], 0.0)
        self.assertGreaterEqual(steady[1], steady[0])
        worst = real_loop.gap_costs(costs, costs[0][0], costs[-1][0])
        self.assertIsNotNone(worst)
        self.assertGreaterEqual(worst[1], worst[0])

    def test_a_log_of_swap_times_alone_has_no_costs(self):
        # The reference program and older builds write one number a line.
        path = os.path.join(os.environ.get("TMPDIR", "/tmp"), "frame_log_swaps_%d.txt" % os.getpid())
        with open(path, "w") as f:
            f.write("1000000\n1016000\n1033000\n")
        try:
            self.assertEqual(real_loop.read_frames(path), [1.0, 1.016, 1.033])
            self.assertEqual(real_loop.read_frame_costs(path), [])
            self.assertIsNone(real_loop.gap_costs([], 0.0, 2.0))
        finally:
            os.remove(path)


if __name__ == "__main__":
    unittest.main()
