"""A long random session: thousands of seeded random input events over every tab, then every
scene writes its OFF file.

The stream mixes clicks on every button and slider of the active tab and on the tab bar and
"Help/About", drags with no modifier, Ctrl, Alt, Shift and Ctrl+Shift, drags of the curve,
surface and morph points (started where those points are drawn), right-button turns, arrow
keys, F, other keys, pointer motion with no button, presses outside the controls with every
mouse button and the wheel, pointer positions outside the window, and presses and releases
in odd orders (a release without a press, two presses, overlapping buttons, modifiers let go
before the button), and taps: a press and release sent together, with no frame between them,
on the points and objects and anywhere else.

While it runs, the stream stops now and then with every button up and checks that nothing
happens without a button held: pointer motion leaves the 3-D view as it was (nothing moves,
nothing becomes selected or highlighted) and neither that motion nor arrow-key flights change
what the active scene writes. Afterwards the program must still run, have no sanitizer report
on its standard error, write four OFF files that parse with finite coordinates and valid faces,
hold its resident memory near what it used after start-up, and end with status 0 on Escape
(under the sanitizers: with no leak report).

    RANDOM_SESSION_SEED    seed of the stream (printed; random when unset)
    RANDOM_SESSION_EVENTS  number of input events (default 6000)
"""

import math
import os
import random
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session  # noqa: E402
from camera_view import window_position  # noqa: E402
from reliability_checks import (Controls, XdoChain, assert_healthy, check_off,  # noqa: E402
                                rss_kb, wait_for_geometry_change)

SEED = int(os.environ.get("RANDOM_SESSION_SEED") or random.SystemRandom().randrange(2 ** 32))
EVENTS = int(os.environ.get("RANDOM_SESSION_EVENTS") or 6000)

# Resident memory may grow over the start-up size by a fixed part (caches of the GL driver
# and of the allocator settle at a fixed size) plus a part for every face the scenes hold at
# the end: the objects the session adds at the largest sample counts hold a few hundred
# thousand faces, and each face costs its mesh, its drawing arrays (twice while the batch of
# an object and its patches drawn one by one, with the control nets, change places), the
# driver's copies of them and what the allocator keeps of freed arrays; about 1.5 KB a face
# was seen. Or, where the program starts larger (the sanitized build), by twice its start-up
# size. Growth with the number of events would go far beyond.
RSS_FACTOR = 3
RSS_EXTRA_KB = 300 * 1024
RSS_PER_FACE_KB = 2
# In the sanitized build freed blocks stay in a quarantine (to catch late uses) and count as
# resident; it is bounded here and its size added to the limit.
QUARANTINE_MB = 64
if "ASAN_OPTIONS" in os.environ:
    os.environ["ASAN_OPTIONS"] += ":quarantine_size_mb=%d" % QUARANTINE_MB

CHECK_EVERY = 40               # actions between two no-button-held checks
VIEW_REGION = (250, 100, -60, -100)   # the 3-D view clear of the controls and the text lines
MAX_ADDED_OBJECTS = 6          # each Add button press costs a whole object; keep frames fast
MODIFIER_SETS = [(), ("ctrl",), ("alt",), ("shift",), ("ctrl", "shift"), ("ctrl", "alt")]
OTHER_KEYS = ["a", "q", "z", "space", "Return", "Tab", "BackSpace", "1", "F1", "F5", "Home",
              "End", "Page_Up", "Insert", "Delete", "shift+a", "ctrl+x"]
ARROWS = ["Up", "Down", "Left", "Right"]
OPPOSITE = {"Up": "Down", "Down": "Up", "Left": "Right", "Right": "Left"}


# ---- Where the draggable points are drawn, to start drags on them -------------------------

START_EYE, START_YAW, START_PITCH = (30.0, 30.0, -100.0), 80.0, -15.0

REVOLUTION_POINTS = ([(10.0 * k, 20 * math.sin(7 * k) + 20, 1.0) for k in range(1, 5)]
                     + [(10.0 * k - 10, 20 * math.sin(4 * k) + 20, 1.0) for k in range(6, 9)]
                     + [(1.0, 1.0, 1.0), (1.0, 30.0, 1.0)])
REVOLUTION_EDIT_POSE = ((40.0, 20.0, -140.0), 90.0, 0.0)

COONS_POINTS = [(1, 90, 1), (21, 40, 1), (41, 43, 1), (91, 36, 1), (99, 40, 1), (101, 71, 1),
                (141, 40, 1), (121, 40, 21), (121, 80, 41), (121, 90, 61), (121, 10, 81),
                (121, 35, 101), (121, 90, 121), (101, 45, 121), (81, 70, 121), (61, 50, 121),
                (41, 40, 121), (21, 30, 121), (1, 40, 121), (1, 70, 101), (1, 37, 81),
                (1, 20, 61), (1, 60, 41), (1, 80, 21)]
COONS_EDITS = {  # edit button: (points of the curve, edit pose)
    "editRight": (list(range(0, 7)), ((61.0, 50.0, -170.0), 90.0, 0.0)),
    "editLeft": (list(range(12, 19)), ((61.0, 50.0, 290.0), -90.0, 0.0)),
    "editTop": (list(range(6, 13)), ((290.0, 50.0, 61.0), 180.0, 0.0)),
    "editBottom": (list(range(18, 24)) + [0], ((-170.0, 50.0, 61.0), 0.0, 0.0)),
}


def read_patch_points(path):
    """The points of a patch file (just enough parsing to aim the pointer)."""
    with open(path) as f:
        numbers = f.read().split()
    count = int(numbers[0])
    return [tuple(float(c) for c in numbers[2 + 3 * i:5 + 3 * i]) for i in range(count)]


def morph_corners(teapot_points):
    """The eight morph points: corners of the teapot's box once it is turned 90 degrees about
    x and scaled ten times about its centre."""
    lo = [min(p[i] for p in teapot_points) for i in range(3)]
    hi = [max(p[i] for p in teapot_points) for i in range(3)]
    c = [(lo[i] + hi[i]) / 2 for i in range(3)]
    h = [(hi[i] - lo[i]) / 2 for i in range(3)]
    half = (10 * h[0], 10 * h[2], 10 * h[1])   # turning about x swaps the y and z extents
    return [tuple(c[i] + (half[i] if k & (4 >> i) else -half[i]) for i in range(3))
            for k in range(8)]


class HotSpots:
    """Pointer positions, as fractions of the window size, where points of one view are
    drawn; a drag that starts on one moves it to where the drag ended."""

    def __init__(self, points, pose, width=1024, height=768):
        self.spots = []
        for p in points:
            pos = window_position(p, pose, width, height)
            if pos and 0 <= pos[0] < width and 0 <= pos[1] < height:
                self.spots.append((pos[0] / width, pos[1] / height))

    def pick(self, rng, width, height):
        """Index and window position of a random spot (jittered by a few pixels)."""
        i = rng.randrange(len(self.spots))
        fx, fy = self.spots[i]
        return i, (fx * width + rng.randint(-2, 2), fy * height + rng.randint(-2, 2))

    def moved(self, i, x, y, width, height):
        if 0 <= x < width and 0 <= y < height:
            self.spots[i] = (x / width, y / height)


# ---- The random stream ------------------------------------------------------------------

class RandomDriver:
    """Generates the random events and tracks what the stream has done to the program (active
    tab, open editors, full screen) so that later events can aim at the right places."""

    def __init__(self, session, rng, data_dir):
        self.s = session
        self.rng = rng
        self.chain = XdoChain(session)
        self.sent = 0
        self.tab = "2AC"
        self.full_screen = False
        self.added = 0
        self.revolution_editing = False
        self.coons_edit = None
        _, _, self.width, self.height = session.window_geometry()
        self.spots = {
            "1A-edit": HotSpots(REVOLUTION_POINTS, REVOLUTION_EDIT_POSE),
            "2B": HotSpots(morph_corners(read_patch_points(
                os.path.join(data_dir, "new_teapot.bcbpf"))), (START_EYE, START_YAW, START_PITCH)),
        }
        parts = []
        for name in ("body", "handle", "cover", "sprout"):
            pts = read_patch_points(os.path.join(data_dir, "new_teapot_%s.bcbpf" % name))
            parts += [tuple(10 * c for c in p) for p in pts]
        parts += [(-50.0, 10.0, 50.0)]     # where added objects are placed
        self.spots["2AC"] = HotSpots(parts, (START_EYE, START_YAW, START_PITCH))
        for button, (indices, pose) in COONS_EDITS.items():
            self.spots["1C-" + button] = HotSpots([COONS_POINTS[i] for i in indices], pose)

    # -- helpers --

    def flush(self):
        self.sent += self.chain.events
        self.chain.events = 0
        self.chain.run()

    def pause(self, lo=0.004, hi=0.02):
        self.chain.pause(self.rng.uniform(lo, hi))

    def anywhere(self, outside=0.05):
        """A random window position; now and then one outside the window."""
        if self.rng.random() < outside:
            return (self.rng.choice([-40, -5, self.width + 5, self.width + 60]),
                    self.rng.randint(-40, self.height + 40))
        return (self.rng.randrange(self.width), self.rng.randrange(self.height))

    def centre_area(self):
        return (self.rng.randint(self.width // 5, 4 * self.width // 5),
                self.rng.randint(self.height // 5, 4 * self.height // 5))

    def click_at(self, pos, button=1, modifiers=()):
        c = self.chain
        c.move(*pos)
        self.pause()
        for m in modifiers:
            c.key_down(m)
        c.down(button)
        self.pause()
        c.up(button)
        for m in reversed(modifiers):
            c.key_up(m)
        self.pause()

    def drag_path(self, start, end, button=1, modifiers=(), steps=None, release_keys_first=False):
        c = self.chain
        steps = steps or self.rng.randint(2, 12)
        c.move(*start)
        self.pause()
        for m in modifiers:
            c.key_down(m)
        c.down(button)
        self.pause()
        for i in range(1, steps + 1):
            c.move(start[0] + (end[0] - start[0]) * i / steps + self.rng.randint(-3, 3),
                   start[1] + (end[1] - start[1]) * i / steps + self.rng.randint(-3, 3))
            if self.rng.random() < 0.8:        # otherwise a burst between two frames
                self.pause(0.002, 0.02)
        if release_keys_first:
            for m in reversed(modifiers):
                c.key_up(m)
        c.up(button)
        if not release_keys_first:
            for m in reversed(modifiers):
                c.key_up(m)
        self.pause()

    def current_spots(self):
        if self.tab == "1A":
            return self.spots["1A-edit"] if self.revolution_editing else None
        if self.tab == "1C":
            return self.spots["1C-" + self.coons_edit] if self.coons_edit else None
        return self.spots[self.tab]

    # -- actions --

    def switch_tab(self):
        tab = self.rng.choice(Controls.TABS)
        self.click_at(Controls.tab(tab))
        self.tab = tab

    def toggle_help(self):
        self.click_at(Controls.HELP)

    def click_control(self):
        buttons = Controls.BUTTONS[self.tab]
        name = self.rng.choice(sorted(buttons))
        if name.startswith("add"):
            if self.added >= MAX_ADDED_OBJECTS:
                return
            self.added += 1
        self.click_at(Controls.inside(buttons[name], self.height, self.rng))
        if self.tab == "1A" and name == "edit":
            self.revolution_editing = not self.revolution_editing
        elif self.tab == "1C" and name.startswith("edit"):
            self.coons_edit = None if self.coons_edit == name else name

    def drag_slider(self):
        sliders = Controls.SLIDERS[self.tab]
        if not sliders:
            return self.click_control()
        left, bottom, width, height = sliders[self.rng.choice(sorted(sliders))]
        start = Controls.inside((left, bottom, width, height), self.height, self.rng)
        end = (self.rng.randint(left - 30, left + width + 30),
               start[1] + self.rng.choice([0, 0, 0, -25, 25]))
        self.drag_path(start, end)

    def drag_point(self):
        spots = self.current_spots()
        if spots is None or not spots.spots:
            return self.drag_anywhere()
        i, start = spots.pick(self.rng, self.width, self.height)
        if self.rng.random() < 0.1:
            end = self.anywhere(outside=1.0)
        else:
            end = (start[0] + self.rng.randint(-90, 90), start[1] + self.rng.randint(-90, 90))
        self.drag_path(start, end, modifiers=self.rng.choice(MODIFIER_SETS),
                       release_keys_first=self.rng.random() < 0.2)
        spots.moved(i, end[0], end[1], self.width, self.height)

    def drag_anywhere(self):
        start = self.centre_area() if self.rng.random() < 0.7 else self.anywhere()
        end = self.anywhere(outside=0.15)
        self.drag_path(start, end, button=self.rng.choice([1, 1, 1, 2]),
                       modifiers=self.rng.choice(MODIFIER_SETS),
                       release_keys_first=self.rng.random() < 0.2)

    def turn_camera(self):
        # The press warps the pointer to the window centre and every motion event turns the
        # camera by its offset from there; a turn and its mirror image cancel, so the scene
        # stays roughly in view for the drags that aim at its points.
        c = self.chain
        centre = (self.width // 2, self.height // 2)
        dx, dy = self.rng.randint(-60, 60), self.rng.randint(-30, 30)
        steps = self.rng.randint(1, 6)
        c.move(*self.centre_area())
        for sign in (1, -1):
            c.down(3)
            self.pause()
            for i in range(1, steps + 1):
                c.move(centre[0] + sign * dx * i // steps, centre[1] + sign * dy * i // steps)
                self.pause(0.0, 0.02)
            c.up(3)
            self.pause()

    def fly(self):
        # An arrow key held for a moment, then its opposite for as long; sometimes both at
        # once, or a release of a key that is not down.
        c = self.chain
        key = self.rng.choice(ARROWS)
        hold = self.rng.uniform(0.0, 0.05)
        roll = self.rng.random()
        if roll < 0.6:
            for k in (key, OPPOSITE[key]):
                c.key_down(k)
                c.pause(hold)
                c.key_up(k)
        elif roll < 0.8:
            c.key_down(key)
            c.key_down(OPPOSITE[key])
            c.pause(hold)
            c.key_up(OPPOSITE[key])
            c.key_up(key)
        else:
            c.key_up(key)
        self.pause()

    def hover(self):
        c = self.chain
        buttons = Controls.BUTTONS[self.tab]
        for _ in range(self.rng.randint(2, 8)):
            if self.rng.random() < 0.5:
                c.move(*Controls.inside(buttons[self.rng.choice(sorted(buttons))], self.height,
                                        self.rng))
            else:
                c.move(*self.anywhere(outside=0.1))
            self.pause(0.0, 0.01)

    def tap(self):
        """A press and release sent together, so that no frame runs between them: on a point
        or object of the current view when there is one, else anywhere."""
        spots = self.current_spots()
        if spots is not None and spots.spots and self.rng.random() < 0.7:
            _, pos = spots.pick(self.rng, self.width, self.height)
        else:
            pos = self.anywhere()
        c = self.chain
        c.move(*pos)
        self.pause()
        c.down(1)
        c.up(1)
        self.pause()

    def click_anywhere(self):
        button = self.rng.choice([1, 1, 2, 3, 4, 5])
        self.click_at(self.anywhere(), button, self.rng.choice(MODIFIER_SETS))

    def odd_order(self):
        c = self.chain
        roll = self.rng.random()
        pos = self.anywhere()
        if roll < 0.2:                         # release without a press
            c.move(*pos)
            c.up(self.rng.choice([1, 2, 3]))
        elif roll < 0.4:                       # two presses, one release
            c.move(*pos)
            c.down(1)
            c.down(1)
            c.move(pos[0] + 7, pos[1] + 5)
            c.up(1)
        elif roll < 0.6:                       # left and right overlapping
            centre = (self.width // 2, self.height // 2)
            c.move(*pos)
            c.down(1)
            self.pause()
            c.down(3)                          # warps the pointer to the centre
            c.move(centre[0] + 10, centre[1] - 10)
            self.pause()
            c.up(1)
            c.move(centre[0] - 10, centre[1] + 10)
            c.up(3)
        elif roll < 0.8:                       # right held while the left switches the tab
            tab = self.rng.choice(Controls.TABS)
            tab_pos = Controls.tab(tab)
            centre = (self.width // 2, self.height // 2)
            c.move(*self.centre_area())
            c.down(3)
            self.pause()
            c.move(*tab_pos)
            c.down(1)
            c.up(1)
            self.pause()
            # The same offset the other way round undoes the turn.
            c.move(2 * centre[0] - tab_pos[0], 2 * centre[1] - tab_pos[1])
            self.pause()
            c.up(3)
            self.tab = tab
        else:                                  # modifier released before it was pressed
            m = self.rng.choice(["ctrl", "alt", "shift"])
            c.key_up(m)
            c.move(*pos)
            c.down(1)
            c.key_down(m)
            c.up(1)
            c.key_up(m)
        self.pause()

    def other_key(self):
        self.chain.key(self.rng.choice(OTHER_KEYS))
        self.pause()

    def toggle_full_screen(self):
        self.flush()
        before = self.s.window_geometry()
        self.chain.key("f")
        self.flush()
        self.full_screen = not self.full_screen
        # The key waits behind everything sent before it; the controls that hang from the
        # bottom edge move with the new height.
        _, _, self.width, self.height = wait_for_geometry_change(self.s, before, timeout=30)

    ACTIONS = [  # (weight, method name)
        (6, "switch_tab"), (2, "toggle_help"), (22, "click_control"), (8, "drag_slider"),
        (20, "drag_point"), (8, "drag_anywhere"), (4, "turn_camera"), (5, "fly"),
        (6, "hover"), (8, "click_anywhere"), (6, "odd_order"), (3, "other_key"),
        (1, "toggle_full_screen"), (8, "tap"),
    ]

    def run(self, events, check=None):
        """Sends the random stream; every CHECK_EVERY actions, calls `check` with every
        button and key up."""
        names = [name for _, name in self.ACTIONS]
        weights = [w for w, _ in self.ACTIONS]
        actions = 0
        while self.sent + self.chain.events < events:
            getattr(self, self.rng.choices(names, weights)[0])()
            actions += 1
            if self.chain.events >= 150:
                self.flush()
            if check and actions % CHECK_EVERY == 0 and not self.full_screen:
                self.release_all()
                self.flush()
                check(self)
        self.flush()

    def release_all(self):
        c = self.chain
        for b in (1, 2, 3):
            c.up(b)
        for k in ["ctrl", "alt", "shift"] + ARROWS:
            c.key_up(k)

    # -- the no-button-held invariant --

    def write_active(self):
        """Presses the active tab's write button and returns the file's text, once the
        program has caught up with everything sent before."""
        before = time.time()
        chain = XdoChain(self.s)
        # The tab first: the stream's idea of the active tab may be behind a switch.
        for pos in (Controls.tab(self.tab), Controls.centre(Controls.BUTTONS[self.tab]["write"],
                                                            self.height)):
            chain.move(*pos)
            chain.pause(0.03)
            chain.down(1)
            chain.pause(0.03)
            chain.up(1)
            chain.pause(0.03)
        chain.run()
        path = self.s.wait_for_file(Controls.WRITE_FILES[self.tab], timeout=120, newer_than=before)
        with open(path) as f:
            return f.read()

    def view(self):
        left, top, right, bottom = VIEW_REGION
        return self.s.grab().region(left, top, self.width + right, self.height + bottom)

    def idle_motion(self, count):
        """Pointer motion with no button held, over the 3-D view only (the Coons edit
        buttons light their curves when the pointer passes over them)."""
        chain = XdoChain(self.s)
        for _ in range(count):
            chain.move(self.rng.randint(VIEW_REGION[0], self.width + VIEW_REGION[2] - 1),
                       self.rng.randint(VIEW_REGION[1], self.height + VIEW_REGION[3] - 1))
            chain.pause(self.rng.uniform(0.0, 0.02))
        chain.run()

    def view_at_rest(self):
        """The 3-D view once two grabs a quarter second apart agree (no flight running)."""
        def rest():
            first = self.view()
            time.sleep(0.25)
            return first if self.view() == first else None
        return self.s.wait_until(rest, timeout=60, interval=0.05)

    def check_nothing_happens_without_a_button(self, test):
        """While no button is held nothing moves and nothing becomes selected: the view does
        not change under pointer motion, and what the scene writes does not change under
        pointer motion and arrow-key flights."""
        self.idle_motion(1)
        self.write_active()
        time.sleep(0.1)                     # ticks run: rebuilds asked for earlier are done
        written = self.write_active()
        self.idle_motion(1)
        shown = self.view_at_rest()
        self.idle_motion(12)
        time.sleep(0.2)
        test.assertEqual(self.view(), shown, "the view changed with no button held "
                         "(tab %s, seed %d)" % (self.tab, SEED))
        chain = XdoChain(self.s)
        for key in self.rng.sample(ARROWS, 2):
            chain.key_down(key)
            chain.pause(0.05)
            chain.key_up(key)
        chain.run()
        self.idle_motion(4)
        test.assertEqual(self.write_active(), written, "the written surface changed with no "
                         "button held (tab %s, seed %d)" % (self.tab, SEED))

    def settle(self):
        """Releases every button and key the stream may have left down and leaves full
        screen."""
        c = self.chain
        for b in (1, 2, 3):
            c.up(b)
        for k in ["ctrl", "alt", "shift"] + ARROWS:
            c.key_up(k)
        if self.full_screen:
            self.toggle_full_screen()
        self.flush()


def write_every_scene(s):
    """Switches to each tab in turn and presses its write button; returns {tab: path}."""
    _, _, _, height = s.window_geometry()
    written = {}
    for tab in Controls.TABS:
        before = time.time()
        chain = XdoChain(s)
        for pos in (Controls.tab(tab), Controls.centre(Controls.BUTTONS[tab]["write"], height)):
            chain.move(*pos)
            chain.pause(0.05)
            chain.down(1)
            chain.pause(0.05)
            chain.up(1)
            chain.pause(0.1)
        chain.run()
        # Generous: the program may still be working through the queued random events.
        written[tab] = s.wait_for_file(Controls.WRITE_FILES[tab], timeout=120, newer_than=before)
    return written


class RandomSessionTest(unittest.TestCase):
    def test_random_events_leave_the_program_sound(self):
        print("random session: seed %d, %d events (replay with RANDOM_SESSION_SEED=%d "
              "RANDOM_SESSION_EVENTS=%d)" % (SEED, EVENTS, SEED, EVENTS), flush=True)
        rng = random.Random(SEED)
        with Session(name="random_session") as s:
            time.sleep(1.0)            # let the first frames finish their one-off allocations
            rss_start = rss_kb(s.process.pid)
            driver = RandomDriver(s, rng, s.workdir)
            started = time.monotonic()
            checks = []

            def check(d):
                d.check_nothing_happens_without_a_button(self)
                checks.append(d.tab)
            driver.run(EVENTS, check)
            print("no-button-held checks passed on tabs %s" % " ".join(checks), flush=True)
            self.assertGreater(len(checks), 0)
            driver.settle()
            print("sent %d events in %.0f s" % (driver.sent, time.monotonic() - started),
                  flush=True)
            self.assertGreaterEqual(driver.sent, EVENTS)
            assert_healthy(self, s, "after the random events (seed %d)" % SEED)

            written = write_every_scene(s)
            assert_healthy(self, s, "after writing the OFF files (seed %d)" % SEED)
            faces_held = 0
            for tab, path in written.items():
                with self.subTest(file=os.path.basename(path)):
                    vertices, faces = check_off(path)
                    faces_held += len(faces)
                    # The slider ranges always leave a Coons surface and the morphed teapot;
                    # the surface of revolution keeps at least its first ring (it has no
                    # faces while the rotation angle is below the slice angle); only the
                    # objects scene can be emptied (Delete mode).
                    if tab in ("1C", "2B"):
                        self.assertGreater(len(faces), 0, "%s holds no surface" % path)
                    elif tab == "1A":
                        self.assertGreater(len(vertices), 0, "%s holds no curve" % path)

            s.screenshot("after_random_session")
            rss_end = rss_kb(s.process.pid)
            limit = max(RSS_FACTOR * rss_start,
                        rss_start + RSS_EXTRA_KB + RSS_PER_FACE_KB * faces_held)
            if "ASAN_OPTIONS" in os.environ:
                limit += QUARANTINE_MB * 1024
            print("resident memory: %d MB after start-up, %d MB after the session, %d faces "
                  "held (limit %d MB)" % (rss_start // 1024, rss_end // 1024, faces_held,
                                          limit // 1024), flush=True)
            self.assertLessEqual(rss_end, limit, "resident memory grew from %d kB to %d kB "
                                 "with %d faces held (seed %d)"
                                 % (rss_start, rss_end, faces_held, SEED))

            # Escape ends the program cleanly: status 0, which under the sanitizers also means
            # that the leak check at exit found nothing.
            s.key("Escape")
            status = s.wait_exit(timeout=60)
            self.assertEqual(status, 0, "Escape after the session gave status %s (seed %d); "
                             "stderr:\n%s" % (status, SEED, s.stderr_text()[-3000:]))


if __name__ == "__main__":
    unittest.main()
