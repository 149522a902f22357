"""What each scene keeps in the workspace file and the undo history, as a user meets it: an
open is one undo step, a save inside a curve editor reopens inside it, the file named with
--session is the one Ctrl+S writes, and Ctrl+Z waits for a camera flight."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session  # noqa: E402
from reliability_checks import Controls, assert_healthy  # noqa: E402
from test_disk_faults import click  # noqa: E402
from test_keeping_work import drag_slider  # noqa: E402

HEIGHT = 768
VIEW = (260, 80, 1000, 640)   # part of the 3-D view clear of every text and control


def write(s, tab):
    """Presses `tab`'s write button (the tab must be active); returns the file's bytes."""
    before = time.time()
    click(s, Controls.centre(Controls.BUTTONS[tab]["write"], HEIGHT))
    path = s.wait_for_file(Controls.WRITE_FILES[tab], timeout=30, newer_than=before)
    with open(path, "rb") as f:
        return f.read()


def key_and_wait_for_file(s, key, name):
    before = time.time()
    s.key(key)
    path = s.wait_for_file(name, timeout=30, newer_than=before)
    with open(path, "rb") as f:
        return f.read()


def view(s):
    return s.grab().region(*VIEW)


def wait_still(s, timeout=20):
    """Waits until the 3-D view stops changing (a camera flight has ended); returns it."""
    last = [view(s)]

    def still():
        time.sleep(0.25)
        now = view(s)
        same = now == last[0]
        last[0] = now
        return same
    s.wait_until(still, timeout=timeout)
    return last[0]


def same_view(a, b):
    """Whether two grabs of the view show the same camera pose. Lines drawn lit take the
    normal last sent by whatever was drawn before them (the axis line of the revolution
    scene, after a surface), so a few of their pixels may differ between two runs."""
    differing = sum(1 for p, q in zip(a, b) if p != q)
    return differing < len(a) // 200


def pressed(s, rect):
    """Whether the button at `rect` shows pressed (green)."""
    x, y = Controls.centre(rect, HEIGHT)
    r, g, b = s.pixel(rect[0] + 3, y)[:3]
    return g > r + 30 and g > b + 30


class OpenIsAnUndoStepTest(unittest.TestCase):
    def test_ctrl_z_after_an_open_writes_the_files_of_before_it(self):
        with Session(name="open_then_undo") as s:
            key_and_wait_for_file(s, "ctrl+s", "workbench.session")
            saved = {tab: None for tab in ("1A", "2AC")}
            changed = {}
            for tab in saved:
                click(s, Controls.tab(tab))
                saved[tab] = write(s, tab)
                drag_slider(s, tab, "samples" if tab == "1A" else "u", 0.8)
                changed[tab] = write(s, tab)
                self.assertNotEqual(changed[tab], saved[tab])
            s.key("ctrl+o")
            for tab in saved:
                with self.subTest(tab=tab):
                    click(s, Controls.tab(tab))
                    self.assertTrue(write(s, tab) == saved[tab], "the open did not replace the work")
                    s.key("ctrl+z")
                    self.assertTrue(write(s, tab) == changed[tab], "Ctrl+Z did not bring back the work")
            assert_healthy(self, s, "after undoing an open")


class EditorReopensTest(unittest.TestCase):
    def test_a_save_inside_an_editor_reopens_inside_it(self):
        cases = (("1A", "edit"), ("1C", "editRight"))
        for tab, button in cases:
            with self.subTest(tab=tab):
                rect = Controls.BUTTONS[tab][button]
                with Session(name="editor_saved_" + tab) as first:
                    click(first, Controls.tab(tab))
                    before_editor = wait_still(first)
                    click(first, Controls.centre(rect, HEIGHT))
                    in_editor = wait_still(first)
                    self.assertFalse(same_view(in_editor, before_editor))
                    saved = key_and_wait_for_file(first, "ctrl+s", "workbench.session")
                with Session(name="editor_reopened_" + tab, args=["--session", "workbench.session"],
                             files={"workbench.session": saved}) as second:
                    self.assertTrue(same_view(wait_still(second), in_editor), "not reopened at the editor's view")
                    self.assertTrue(pressed(second, rect), "the edit button is not pressed")
                    second.screenshot("reopened_in_editor")
                    # The arrow keys do nothing while the editor holds the camera.
                    second.key("Up")
                    self.assertTrue(same_view(wait_still(second), in_editor))
                    click(second, Controls.centre(rect, HEIGHT))
                    back = wait_still(second)
                    second.screenshot("editor_closed")
                    self.assertFalse(pressed(second, rect))
                    self.assertTrue(same_view(back, before_editor), "closing did not return to the earlier view")
                    assert_healthy(self, second, "after closing a reopened editor")


class SessionFileTest(unittest.TestCase):
    def test_ctrl_s_saves_into_the_file_named_with_session(self):
        with Session(name="session_file_first") as first:
            mine = key_and_wait_for_file(first, "ctrl+s", "workbench.session")
        with Session(name="session_file", args=["--session", "mine.session"],
                     files={"mine.session": mine}) as s:
            click(s, Controls.tab("1A"))
            drag_slider(s, "1A", "slice", 0.6)
            again = key_and_wait_for_file(s, "ctrl+s", "mine.session")
            self.assertNotEqual(again, mine)
            self.assertTrue(again.startswith(b"workbench-session 3\n"))
            self.assertFalse(os.path.exists(os.path.join(s.workdir, "workbench.session")))
            assert_healthy(self, s, "after saving into the named file")


class UndoDuringAFlightTest(unittest.TestCase):
    def test_ctrl_z_during_the_revolution_editors_flights_changes_nothing(self):
        with Session(name="undo_in_flight") as s:
            click(s, Controls.tab("1A"))
            drag_slider(s, "1A", "slice", 0.6)
            changed = write(s, "1A")
            edit = Controls.centre(Controls.BUTTONS["1A"]["edit"], HEIGHT)

            # The flight in: the key waits, the flight goes on to the editor's view.
            click(s, edit)
            s.key("ctrl+z")
            arrived = wait_still(s)
            s.key("Home")   # in the editor: its own view, exactly
            self.assertTrue(wait_still(s) == arrived, "the flight in did not end at the editor's view")
            self.assertTrue(write(s, "1A") == changed, "Ctrl+Z during the flight undid the change")

            # The flight out: the key stops it where it is, and is not an undo either.
            click(s, edit)
            s.key("ctrl+z")
            wait_still(s)
            self.assertTrue(write(s, "1A") == changed, "Ctrl+Z during the flight back undid the change")
            s.key("ctrl+z")
            self.assertTrue(write(s, "1A") != changed, "Ctrl+Z after the flight did not undo")
            assert_healthy(self, s, "after undoing around the flights")


if __name__ == "__main__":
    unittest.main()
