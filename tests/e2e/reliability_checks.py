"""Checks and input tools shared by the robustness tests (random sessions, disk faults,
window edge cases).

- `sanitizer_report(text)`: the first lines of an AddressSanitizer, LeakSanitizer or
  UndefinedBehaviorSanitizer report in a program's standard error, or None.
- `check_off(path)`: parses an OFF file (layout, face indices) and insists on finite numbers.
- `rss_kb(pid)`: resident memory of a process from /proc/<pid>/status.
- `Controls`: the rectangles of the tab bar and of every scene's buttons and sliders, turned
  into pointer positions for a given window height.
- `XdoChain`: many xdotool commands chained into one invocation, with a count of the input
  events it sends.
"""

import math
import os
import re
import subprocess
import time

from workbench_e2e import read_off

_REPORT = re.compile(r"(ERROR|WARNING): (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer)"
                     r"|runtime error: ")


def sanitizer_report(text):
    """The report lines of the first sanitizer finding in `text`, or None when there is none."""
    match = _REPORT.search(text)
    if not match:
        return None
    start = text.rfind("\n", 0, match.start()) + 1
    return "\n".join(text[start:].splitlines()[:40])


def check_off(path):
    """Parses an OFF file with the shared reader (which checks the layout and that every face
    names existing vertices) and checks that every coordinate is a finite number. Returns
    (vertices, faces); raises ValueError naming the first bad vertex."""
    vertices, faces = read_off(path)
    for i, v in enumerate(vertices):
        if not all(math.isfinite(c) for c in v):
            raise ValueError("%s: vertex %d is not finite: %r" % (path, i, v))
    return vertices, faces


def rss_kb(pid):
    """Resident set size of process `pid` in kilobytes (VmRSS of /proc/<pid>/status)."""
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS for process %d" % pid)


def assert_healthy(test, session, what=""):
    """Fails `test` unless the program still runs and its standard error holds no sanitizer
    report."""
    report = sanitizer_report(session.stderr_text())
    if report:
        test.fail("sanitizer report %s:\n%s" % (what, report))
    test.assertTrue(session.running(), "the program ended %s; stderr:\n%s"
                    % (what, session.stderr_text()[-3000:]))


class Controls:
    """Pointer positions (window pixels, y from the top) of the on-screen controls.

    Rectangles are (left, bottom, width, height) with the bottom counted from the window's
    bottom edge, as the program lays them out; the tab bar hangs from the top edge."""

    TABS = ("1A", "1C", "2AC", "2B")          # top to bottom in the tab bar
    WRITE_FILES = {"1A": "prj1_part_a.off", "1C": "prj1_part_c.off",
                   "2AC": "prj2.off", "2B": "prj2_B.off"}

    BUTTONS = {
        "1A": {"write": (10, 50, 120, 20), "edit": (10, 80, 120, 20),
               "faces": (10, 110, 120, 20), "edges": (10, 140, 120, 20)},
        "1C": {"editLeft": (10, 110, 120, 20), "editRight": (10, 140, 120, 20),
               "editTop": (10, 200, 120, 20), "editBottom": (10, 170, 120, 20),
               "write": (10, 50, 120, 20), "showSurface": (10, 80, 170, 20),
               "faces": (10, 230, 120, 20), "edges": (10, 260, 120, 20)},
        "2AC": {"move": (15, 80, 120, 20), "rotate": (15, 110, 120, 20),
                "scale": (15, 140, 120, 20), "delete": (15, 170, 120, 20),
                "faces": (10, 200, 120, 20), "edges": (10, 230, 120, 20),
                "controlPoints": (10, 260, 120, 20), "write": (10, 50, 120, 20),
                "addTeapot": (10, 290, 120, 20), "addBody": (10, 320, 120, 20),
                "addHandle": (10, 350, 120, 20), "addSprout": (10, 380, 120, 20),
                "addCover": (10, 410, 120, 20), "addCube": (10, 440, 120, 20)},
        "2B": {"faces": (10, 80, 120, 20), "edges": (10, 110, 120, 20),
               "controlPoints": (10, 140, 120, 20), "write": (10, 50, 120, 20)},
    }
    SLIDERS = {
        "1A": {"samples": (10, 170, 120, 20), "rotation": (10, 200, 120, 20),
               "slice": (10, 230, 120, 20)},
        "1C": {"u": (10, 290, 120, 20), "v": (10, 320, 120, 20)},
        "2AC": {"u": (10, 470, 120, 20), "v": (10, 500, 120, 20)},
        "2B": {},
    }

    @staticmethod
    def tab(name):
        """Middle of the tab of scene `name` ("1A", "1C", "2AC", "2B")."""
        return (110, 30 * (Controls.TABS.index(name) + 1) - 10)

    HELP = (50, 140)   # middle of "Help/About"

    @staticmethod
    def centre(rect, height):
        """Middle of a bottom-anchored rectangle in a window `height` pixels high."""
        left, bottom, width, h = rect
        return (left + width // 2, height - bottom - h // 2)

    @staticmethod
    def inside(rect, height, rng):
        """A random pointer position strictly inside a bottom-anchored rectangle."""
        left, bottom, width, h = rect
        return (rng.randint(left + 1, left + width - 1), height - bottom - rng.randint(1, h - 1))


class XdoChain:
    """Collects xdotool commands and runs them as one chained invocation.

    Pointer positions are relative to the program's window (they may lie outside it, which
    the X server clamps to the screen). `events` counts the input events queued: pointer
    moves, button and key presses and releases."""

    def __init__(self, session):
        self.session = session
        self.args = ["windowfocus", str(session.window)]
        self.events = 0

    def move(self, x, y):
        self.args += ["mousemove", "--window", str(self.session.window), "--", str(int(x)), str(int(y))]
        self.events += 1

    def down(self, button):
        self.args += ["mousedown", str(button)]
        self.events += 1

    def up(self, button):
        self.args += ["mouseup", str(button)]
        self.events += 1

    def key(self, name):
        """Press and release."""
        self.args += ["key", name]
        self.events += 2

    def key_down(self, name):
        self.args += ["keydown", name]
        self.events += 1

    def key_up(self, name):
        self.args += ["keyup", name]
        self.events += 1

    def pause(self, seconds):
        self.args += ["sleep", "%.3f" % seconds]

    def __len__(self):
        return len(self.args)

    def run(self):
        """Sends everything collected so far and starts a new chain."""
        if len(self.args) > 2:
            env = dict(os.environ, DISPLAY=self.session.display)
            result = subprocess.run(["xdotool"] + self.args, env=env, stdout=subprocess.PIPE,
                                    stderr=subprocess.PIPE, text=True, timeout=600)
            if result.returncode != 0:
                raise RuntimeError("xdotool failed (%d): %s" % (result.returncode, result.stderr))
        self.args = ["windowfocus", str(self.session.window)]


def wait_for_geometry_change(session, old, timeout=5.0):
    """Waits until the window's geometry differs from `old` and returns the new one (or the
    unchanged one after `timeout` seconds)."""
    deadline = time.monotonic() + timeout
    while True:
        geometry = session.window_geometry()
        if geometry != old or time.monotonic() >= deadline:
            return geometry
        time.sleep(0.05)


HELP_PANEL_PROBE = (600, 380)   # inside the help page's panel (x 90..800, y 130..630)


def wait_until_caught_up(session, timeout=120):
    """Returns once the program has handled every input event sent before the call: shows
    and hides the help page (each a press on "Help/About", which the active scene also
    receives) and waits for the panel to appear and to go again."""
    def shown_state():
        return session.pixel(*HELP_PANEL_PROBE)
    before = shown_state()
    session.click(*Controls.HELP)
    session.wait_until(lambda: shown_state() != before, timeout=timeout)
    shown = shown_state()
    session.click(*Controls.HELP)
    session.wait_until(lambda: shown_state() != shown, timeout=timeout)
