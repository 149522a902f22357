"""Work survives a quit or a crash: Escape keeps the workspace in workbench.autosave.session,
the next start offers it and Ctrl+Shift+O brings it back byte for byte; a minute after a
change the file is kept while working, so a killed process loses nothing older; a directory
that cannot be written does not stop the quit."""

import os
import shutil
import signal
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session, nobody_wrapper  # noqa: E402
from reliability_checks import Controls, assert_healthy  # noqa: E402
from test_disk_faults import click  # noqa: E402
from test_keeping_work import drag_slider, white_pixels  # noqa: E402

HEIGHT = 768
AUTOSAVE = "workbench.autosave.session"
STATUS_BOX = (200, HEIGHT - 70, 700, HEIGHT - 48)   # around the status line


def write(s, tab):
    before = time.time()
    click(s, Controls.tab(tab))
    click(s, Controls.centre(Controls.BUTTONS[tab]["write"], HEIGHT))
    path = s.wait_for_file(Controls.WRITE_FILES[tab], timeout=30, newer_than=before)
    with open(path, "rb") as f:
        return f.read()


def change(s):
    """A change in two scenes; returns the files their write buttons give afterwards."""
    click(s, Controls.tab("1C"))
    drag_slider(s, "1C", "u", 0.8)
    click(s, Controls.tab("2AC"))
    click(s, Controls.centre(Controls.BUTTONS["2AC"]["addCube"], HEIGHT))
    return {tab: write(s, tab) for tab in ("1C", "2AC")}


class AutosaveTest(unittest.TestCase):
    def test_escape_keeps_the_work_and_the_next_start_brings_it_back(self):
        with Session(name="autosave_first") as first:
            changed = change(first)
            first.key("Escape")
            self.assertEqual(first.wait_exit(timeout=20), 0)
            with open(os.path.join(first.workdir, AUTOSAVE), "rb") as f:
                kept = f.read()
        self.assertTrue(kept.startswith(b"workbench-session 3\n"))

        with Session(name="autosave_next", files={AUTOSAVE: kept}) as s:
            s.wait_until(lambda: white_pixels(s.grab(), STATUS_BOX) > 100, timeout=10)
            s.screenshot("offered")
            self.assertNotEqual(write(s, "2AC"), changed["2AC"])
            s.key("ctrl+shift+o")
            for tab in changed:
                with self.subTest(tab=tab):
                    self.assertTrue(write(s, tab) == changed[tab], "not brought back byte for byte")
            # Opening it is one undo step.
            s.key("ctrl+z")
            self.assertTrue(write(s, "2AC") != changed["2AC"])
            assert_healthy(self, s, "after bringing the work back")

    def test_a_killed_process_keeps_the_work_of_a_minute_before(self):
        with Session(name="autosave_killed") as s:
            changed = change(s)
            # Kept within a minute and a bit of the change, without any key.
            path = s.wait_for_file(AUTOSAVE, timeout=90)
            time.sleep(0.5)   # the write renames a whole file into place: this one is complete
            os.kill(s.process.pid, signal.SIGKILL)
            s.process.wait(timeout=10)
            with open(path, "rb") as f:
                kept = f.read()
        with Session(name="autosave_after_kill", args=["--session", AUTOSAVE],
                     files={AUTOSAVE: kept}) as again:
            for tab in changed:
                with self.subTest(tab=tab):
                    self.assertTrue(write(again, tab) == changed[tab], "the autosave lost the change")

    def test_escape_in_a_read_only_directory_still_quits(self):
        wrapper = nobody_wrapper("autosave_as_nobody-")
        try:
            with Session(name="autosave_read_only", binary=wrapper) as s:
                os.chmod(s.workdir, 0o555)
                try:
                    s.key("Escape")
                    self.assertEqual(s.wait_exit(timeout=20), 0)
                    lines = [l for l in s.stderr_text().splitlines() if AUTOSAVE in l]
                    self.assertEqual(len(lines), 1, s.stderr_text())
                    self.assertTrue(lines[0].startswith("Failed to write file: " + AUTOSAVE))
                    self.assertFalse(os.path.exists(os.path.join(s.workdir, AUTOSAVE)))
                finally:
                    os.chmod(s.workdir, 0o755)
        finally:
            if wrapper:
                shutil.rmtree(os.path.dirname(wrapper), ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
