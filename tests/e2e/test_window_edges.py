"""Window edge cases: very small windows (down to one pixel by one), the pointer outside the
window during drags and turns, and the pointer on the one column where a drag ray is
parallel to the drag plane. None may crash the program or give a camera, point or surface a
non-finite value; the OFF files written afterwards must hold finite numbers only.

A window side of zero cannot be produced from outside: the X server keeps every side at one
pixel or more (a request for 0 gives 1), so one pixel is the smallest size tested.
"""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session  # noqa: E402
from reliability_checks import (Controls, XdoChain, assert_healthy, check_off,  # noqa: E402
                                wait_for_geometry_change, wait_until_caught_up)
from camera_view import window_position  # noqa: E402
from test_random_session import COONS_EDITS, COONS_POINTS  # noqa: E402

FULL = (1024, 768)
TINY_SIZES = [(1, 1), (1, 240), (320, 1), (2, 2), (7, 5), (33, 1), (1, 0)]
MODIFIERS = [(), ("ctrl",), ("alt",), ("ctrl", "shift")]
OUTSIDE = [(-60, -60), (-5, 20), (400, -40), (2000, 30), (30, 2000), (1500, 1500)]


def resize(s, width, height):
    before = s.window_geometry()
    chain = XdoChain(s)
    chain.args += ["windowsize", str(s.window), str(width), str(height)]
    chain.run()
    return wait_for_geometry_change(s, before, timeout=5)


def click(s, pos):
    chain = XdoChain(s)
    chain.move(*pos)
    chain.down(1)
    chain.pause(0.05)
    chain.up(1)
    chain.pause(0.05)
    chain.run()


def poke(s, width, height):
    """Every kind of input at a window of the given size: presses with every button and
    modifier at its corners, drags out of the window and back, right-button turns that end
    outside it, the wheel, the arrow keys and other keys."""
    chain = XdoChain(s)
    corners = [(0, 0), (width - 1, height - 1), (width // 2, height // 2)]
    for i, inside in enumerate(corners):
        mods = MODIFIERS[i % len(MODIFIERS)]
        for m in mods:
            chain.key_down(m)
        for button in (1, 2, 3, 4, 5):
            chain.move(*inside)
            chain.down(button)
            chain.pause(0.01)
            chain.up(button)
        for button in (1, 3):
            chain.move(*inside)
            chain.down(button)
            for far in OUTSIDE:
                chain.move(*far)
                chain.pause(0.02)
            chain.move(*inside)
            chain.pause(0.02)
            chain.up(button)
        for m in reversed(mods):
            chain.key_up(m)
    for key in ("Up", "Left", "Down", "Right"):
        chain.key_down(key)
        chain.pause(0.03)
        chain.key_up(key)
    for key in ("a", "space", "Return"):
        chain.key(key)
    for far in OUTSIDE:          # passive motion outside the window
        chain.move(*far)
    chain.run()
    time.sleep(0.2)


def write_every_scene(test, s):
    height = s.window_geometry()[3]
    for tab in Controls.TABS:
        before = time.time()
        click(s, Controls.tab(tab))
        click(s, Controls.centre(Controls.BUTTONS[tab]["write"], height))
        path = s.wait_for_file(Controls.WRITE_FILES[tab], timeout=60, newer_than=before)
        with test.subTest(file=Controls.WRITE_FILES[tab]):
            check_off(path)


class WindowEdgeTest(unittest.TestCase):
    def test_tiny_windows_in_every_scene(self):
        with Session(name="tiny_windows") as s:
            # The curve editors are opened first, so that presses in the tiny windows pick and
            # drag their points; the objects scene is left in Scale mode.
            for tab, button in (("1A", "edit"), ("1C", "editBottom"), ("2AC", "scale")):
                click(s, Controls.tab(tab))
                click(s, Controls.centre(Controls.BUTTONS[tab][button], FULL[1]))
            for tab in Controls.TABS:
                click(s, Controls.tab(tab))
                time.sleep(0.5)
                for width, height in TINY_SIZES:
                    with self.subTest(tab=tab, size=(width, height)):
                        _, _, w, h = resize(s, width, height)
                        self.assertEqual((w, h), (max(width, 1), max(height, 1)))
                        poke(s, w, h)
                        assert_healthy(self, s, "in a %dx%d window" % (w, h))
                resize(s, *FULL)
            wait_until_caught_up(s)
            write_every_scene(self, s)
            assert_healthy(self, s, "after the tiny windows")
            s.screenshot("after_tiny_windows")

    def test_full_size_window_with_the_pointer_outside(self):
        with Session(name="pointer_outside") as s:
            for tab in Controls.TABS:
                click(s, Controls.tab(tab))
                poke(s, *FULL)
                assert_healthy(self, s, "with the pointer outside the window")
            write_every_scene(self, s)

    def test_drag_along_the_centre_column_of_a_view_along_x(self):
        # The bottom curve's editor looks along +x (yaw 0): on the window's centre column the
        # ray through the pointer has no sideways component, and a plane drag that divides by
        # it must skip rather than give the point a non-finite position.
        with Session(name="centre_column") as s:
            click(s, Controls.tab("1C"))
            click(s, Controls.centre(Controls.BUTTONS["1C"]["showSurface"], FULL[1]))
            click(s, Controls.centre(Controls.BUTTONS["1C"]["editBottom"], FULL[1]))
            time.sleep(2.5)   # the camera flies to the editing view
            indices, pose = COONS_EDITS["editBottom"]
            centre_x = FULL[0] // 2
            for i in indices:
                x, y = window_position(COONS_POINTS[i], pose, *FULL)
                chain = XdoChain(s)
                chain.move(round(x), round(y))
                chain.down(1)
                chain.pause(0.05)
                # Onto the centre column and along it, then sideways across it.
                for k in range(1, 6):
                    chain.move(round(x + (centre_x - x) * k / 5), round(y))
                    chain.pause(0.03)
                for dy in (-40, -20, 0, 20, 40, 0):
                    chain.move(centre_x, round(y) + dy)
                    chain.pause(0.03)
                for dx in (-1, 0, 1, 0):
                    chain.move(centre_x + dx, round(y))
                    chain.pause(0.03)
                chain.up(1)
                chain.pause(0.05)
                chain.run()
            wait_until_caught_up(s)
            assert_healthy(self, s, "after drags along the centre column")
            before = time.time()
            click(s, Controls.centre(Controls.BUTTONS["1C"]["write"], FULL[1]))
            check_off(s.wait_for_file("prj1_part_c.off", timeout=30, newer_than=before))
            s.screenshot("after_centre_column")


if __name__ == "__main__":
    unittest.main()
