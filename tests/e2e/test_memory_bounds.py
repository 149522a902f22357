"""Repeating one thing many times must not make the program grow: presses that pick in each
scene's view (each press runs a selection pass), drags of a point, slider sweeps. After a
warm-up (the GL driver and the allocator fill their caches), a few hundred more repetitions
may add only a little resident memory."""

import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session  # noqa: E402
from reliability_checks import (Controls, XdoChain, assert_healthy, rss_kb,  # noqa: E402
                                wait_until_caught_up)
from camera_view import window_position  # noqa: E402
from test_random_session import (COONS_EDITS, COONS_POINTS, REVOLUTION_EDIT_POSE,  # noqa: E402
                                 REVOLUTION_POINTS, START_EYE, START_PITCH, START_YAW,
                                 morph_corners, read_patch_points)

WARM_UP = 20
REPEATS = 150
# A hundred and fifty repetitions may cost a few tens of kilobytes each at most; a leak of
# even one mesh copy per repetition costs far more.
GROWTH_LIMIT_KB = 40 * 1024

# The sanitizer keeps freed blocks in a quarantine of up to 256 MB by default, which would
# count as growth here: keep it small for these runs (this only shortens how long a freed
# block stays poisoned).
if "ASAN_OPTIONS" in os.environ:
    os.environ["ASAN_OPTIONS"] += ":quarantine_size_mb=8"

WIDTH, HEIGHT = 1024, 768


def on_screen(point, pose):
    x, y = window_position(point, pose, WIDTH, HEIGHT)
    return (round(x), round(y))


START_POSE = (START_EYE, START_YAW, START_PITCH)


class MemoryBoundsTest(unittest.TestCase):
    def measure(self, s, repeat_once, what):
        """Runs `repeat_once(chain, i)` WARM_UP times, then REPEATS times, and checks the
        resident growth over the second run."""
        def run(count):
            chain = XdoChain(s)
            for i in range(count):
                repeat_once(chain, i)
                if chain.events > 300:
                    chain.run()
            chain.run()
            wait_until_caught_up(s)
        run(WARM_UP)
        before = rss_kb(s.process.pid)
        run(REPEATS)
        after = rss_kb(s.process.pid)
        assert_healthy(self, s, "after %s" % what)
        self.assertLess(after - before, GROWTH_LIMIT_KB,
                        "%d times %s: resident memory %d kB -> %d kB"
                        % (REPEATS, what, before, after))

    @staticmethod
    def press(chain, pos, button=1, modifiers=()):
        chain.move(*pos)
        for m in modifiers:
            chain.key_down(m)
        chain.down(button)
        chain.pause(0.005)
        chain.up(button)
        for m in reversed(modifiers):
            chain.key_up(m)
        chain.pause(0.005)

    @staticmethod
    def drag(chain, start, end, steps=4):
        chain.move(*start)
        chain.down(1)
        for k in range(1, steps + 1):
            chain.move(start[0] + (end[0] - start[0]) * k // steps,
                       start[1] + (end[1] - start[1]) * k // steps)
            chain.pause(0.005)
        chain.up(1)
        chain.pause(0.005)

    def test_presses_in_the_objects_view(self):
        # Each press requests a pick: a selection pass that draws every object. Presses both
        # on the teapot and on the empty sky.
        with Session(name="memory_objects") as s:
            teapot = on_screen((0.0, 0.0, 0.0), START_POSE)
            self.measure(s, lambda c, i: self.press(c, teapot if i % 2 else (400, 300)),
                         "a press in the objects view")

    def test_moves_of_an_object(self):
        with Session(name="memory_object_moves") as s:
            teapot = on_screen((0.0, 0.0, 0.0), START_POSE)
            shifted = (teapot[0] - 30, teapot[1] + 10)
            self.measure(s, lambda c, i: self.drag(c, *((teapot, shifted) if i % 2 else
                                                       (shifted, teapot))),
                         "a move of the teapot to and fro")

    def test_presses_and_drags_on_the_morph_points(self):
        with Session(name="memory_morph") as s:
            s.click(*Controls.tab("2B"))
            corner = on_screen(morph_corners(read_patch_points(
                os.path.join(s.workdir, "new_teapot.bcbpf")))[0], START_POSE)
            away = (corner[0] + 25, corner[1])

            def once(c, i):
                if i % 3 == 0:
                    self.press(c, corner)
                else:   # to and fro, Ctrl every other time (a vertical drag)
                    mods = ("ctrl",) if i % 2 else ()
                    for m in mods:
                        c.key_down(m)
                    self.drag(c, *((corner, away) if i % 3 == 1 else (away, corner)))
                    for m in mods:
                        c.key_up(m)
            self.measure(s, once, "a press or drag on a morph point")

    def test_drags_of_a_curve_point_in_the_surface_of_revolution_editor(self):
        with Session(name="memory_revolution") as s:
            s.click(*Controls.tab("1A"))
            s.click(*Controls.centre(Controls.BUTTONS["1A"]["edit"], HEIGHT))
            time.sleep(2.0)   # the camera flies to the editing view
            point = on_screen(REVOLUTION_POINTS[1], REVOLUTION_EDIT_POSE)
            away = (point[0], point[1] + 20)
            self.measure(s, lambda c, i: self.drag(c, *((point, away) if i % 2 == 0 else
                                                      (away, point))),
                         "a drag of a curve point (the surface is swept after each)")

    def test_drags_of_a_boundary_point_in_the_coons_editor(self):
        with Session(name="memory_coons") as s:
            s.click(*Controls.tab("1C"))
            s.click(*Controls.centre(Controls.BUTTONS["1C"]["editRight"], HEIGHT))
            s.click(*Controls.centre(Controls.BUTTONS["1C"]["showSurface"], HEIGHT))
            time.sleep(2.0)
            indices, pose = COONS_EDITS["editRight"]
            point = on_screen(COONS_POINTS[indices[2]], pose)
            away = (point[0] + 15, point[1] - 15)
            self.measure(s, lambda c, i: self.drag(c, *((point, away) if i % 2 == 0 else
                                                      (away, point))),
                         "a drag of a boundary point (the surface is rebuilt after each)")

    def test_slider_sweeps(self):
        # Every sweep rebuilds the surfaces at sample counts from the smallest to the largest.
        with Session(name="memory_sliders") as s:
            sliders = [("2AC", "u"), ("1A", "samples"), ("1C", "v")]

            def once(c, i):
                tab, name = sliders[i % len(sliders)]
                self.press(c, Controls.tab(tab))
                left, bottom, width, height = Controls.SLIDERS[tab][name]
                y = HEIGHT - bottom - height // 2
                ends = [(left + 2, y), (left + width - 2, y)]
                self.drag(c, *(ends if i % 2 == 0 else ends[::-1]), steps=6)
            self.measure(s, once, "a slider sweep")


if __name__ == "__main__":
    unittest.main()
