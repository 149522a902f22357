"""Undo and redo in every scene: after one whole drag, Ctrl+Z makes the write button write the
start file again byte for byte, and the redo key (Ctrl+Y, or Ctrl+Shift+Z) brings the change
back, again byte for byte. One table of scenes, reached and pressed on as in the gesture
checks."""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session  # noqa: E402
from patch_scene_views import on_screen  # noqa: E402
from test_gestures import SCENES  # noqa: E402

# Which redo key each scene is checked with: both keys are covered over the table.
REDO_KEYS = {"revolution": "ctrl+y", "coons": "ctrl+shift+z", "objects": "ctrl+y",
             "morph": "ctrl+shift+z"}


class UndoRedoTest(unittest.TestCase):
    def test_undo_writes_the_start_file_and_redo_brings_the_change_back(self):
        for scene in SCENES:
            with self.subTest(scene.name), Session(name="undo_" + scene.name) as s:
                scene.open(s)
                x, y = scene.target()
                self.assertTrue(on_screen(x, y), (x, y))
                start = scene.write(s)

                # One whole drag of several motion events: one step.
                s.drag(x, y, x + 40, y + 20, steps=6)
                changed = scene.write(s)
                self.assertTrue(changed != start, "the drag did not change the file")

                s.key("ctrl+z")
                undone = scene.write(s)
                s.screenshot("after_undo")
                self.assertTrue(undone == start, "after Ctrl+Z the file differs from the start file")

                s.key(REDO_KEYS[scene.name])
                self.assertTrue(scene.write(s) == changed, "the redo did not bring the change back")

                # A second undo goes back again; a further one finds nothing and changes nothing.
                s.key("ctrl+z")
                s.key("ctrl+z")
                self.assertTrue(scene.write(s) == start, "a second undo did not go back to the start")
                self.assertEqual(s.stderr_text(), "")


if __name__ == "__main__":
    unittest.main()
