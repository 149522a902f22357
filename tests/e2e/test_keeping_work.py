"""Keeping work: a session saved with Ctrl+S and started again with --session gives the same
file from every write button; a save that cannot be written keeps the earlier file and says
so on the status line; patch files named on the command line become objects; Home frames
the scene."""

import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session, nobody_wrapper, read_off  # noqa: E402
from reliability_checks import Controls, XdoChain, assert_healthy  # noqa: E402
from test_disk_faults import click  # noqa: E402

HEIGHT = 768
SESSION = "workbench.session"
STATUS_BOX = (200, HEIGHT - 70, 700, HEIGHT - 48)   # x0, y0, x1, y1 around the status line


def write_all(s):
    """Presses every scene's write button; returns {file name: bytes}."""
    written = {}
    for tab in Controls.TABS:
        before = time.time()
        click(s, Controls.tab(tab))
        click(s, Controls.centre(Controls.BUTTONS[tab]["write"], HEIGHT))
        path = s.wait_for_file(Controls.WRITE_FILES[tab], timeout=30, newer_than=before)
        with open(path, "rb") as f:
            written[Controls.WRITE_FILES[tab]] = f.read()
    return written


def drag_slider(s, tab, name, fraction):
    left, bottom, width, height = Controls.SLIDERS[tab][name]
    y = HEIGHT - bottom - height // 2
    s.drag(left + 3, y, left + int(width * fraction), y, steps=5)


def save(s):
    """Ctrl+S; waits for the session file to be (re)written and returns its bytes."""
    before = time.time()
    s.key("ctrl+s")
    path = s.wait_for_file(SESSION, timeout=30, newer_than=before)
    with open(path, "rb") as f:
        return f.read()


def white_pixels(image, box):
    x0, y0, x1, y1 = box
    return sum(1 for p in image.region(x0, y0, x1, y1) if min(p) > 200)


def teapot_blue(p):
    return p[2] > 120 and p[0] < 90 and p[2] > p[1] + 40


class SessionTest(unittest.TestCase):
    def test_a_reopened_session_writes_the_same_files(self):
        with Session(name="session_saved") as first:
            # Something changed in every scene that has sliders, an object added, the view moved.
            click(first, Controls.tab("1A"))
            drag_slider(first, "1A", "slice", 0.4)
            drag_slider(first, "1A", "samples", 0.3)
            click(first, Controls.tab("1C"))
            drag_slider(first, "1C", "u", 0.7)
            click(first, Controls.tab("2AC"))
            click(first, Controls.centre(Controls.BUTTONS["2AC"]["addCube"], HEIGHT))
            drag_slider(first, "2AC", "v", 0.2)
            click(first, Controls.tab("2B"))
            click(first, Controls.centre(Controls.BUTTONS["2B"]["edges"], HEIGHT))
            first.key("Home")
            time.sleep(0.3)
            expected = write_all(first)
            saved = save(first)
            self.assertTrue(saved.startswith(b"workbench-session 3\n"))
            first.screenshot("saved")
            assert_healthy(self, first, "after saving")

        with Session(name="session_reopened", args=["--session", SESSION],
                     files={SESSION: saved}) as second:
            reopened = write_all(second)
            for name in expected:
                with self.subTest(file=name):
                    self.assertTrue(reopened[name] == expected[name], name + " differs")
            # Saving again gives the same session, byte for byte (the tab is the last one used).
            self.assertEqual(save(second), saved)
            assert_healthy(self, second, "after reopening")

    def test_a_malformed_session_changes_nothing(self):
        with Session(name="session_malformed", files={SESSION: b"workbench-session 1\ntab 7\n"}) as s:
            before = write_all(s)
            s.key("ctrl+o")
            line = "Failed to read file: workbench.session: line 2: tab: out of range 0..3"
            s.wait_until(lambda: line in s.console_lines(), timeout=20)
            self.assertEqual(write_all(s), before)
            assert_healthy(self, s, "after opening a malformed session")

    def test_a_save_into_a_read_only_directory_keeps_the_old_file(self):
        wrapper = nobody_wrapper("session_as_nobody-")
        try:
            with Session(name="session_read_only", binary=wrapper) as s:
                earlier = save(s)
                drag_slider(s, "2AC", "u", 0.6)
                time.sleep(4.5)   # the "Saved" line has gone
                quiet = white_pixels(s.grab(), STATUS_BOX)
                os.chmod(s.workdir, 0o555)
                try:
                    s.key("ctrl+s")
                    failure = "Failed to write file: %s: Permission denied" % SESSION
                    s.wait_until(lambda: failure in s.stderr_text().splitlines(), timeout=20)
                    s.wait_until(lambda: white_pixels(s.grab(), STATUS_BOX) > quiet + 50, timeout=10)
                    s.screenshot("read_only_save")
                    with open(os.path.join(s.workdir, SESSION), "rb") as f:
                        self.assertTrue(f.read() == earlier, "the earlier session was changed")
                    self.assertFalse([n for n in os.listdir(s.workdir) if n.endswith(".writing")])
                    assert_healthy(self, s, "after a save into a read-only directory")
                finally:
                    os.chmod(s.workdir, 0o755)
                self.assertNotEqual(save(s), earlier)
        finally:
            if wrapper:
                shutil.rmtree(os.path.dirname(wrapper), ignore_errors=True)


class StartOptionsTest(unittest.TestCase):
    def test_patch_file_arguments_add_objects_and_bad_ones_are_reported(self):
        data = os.environ["WORKBENCH_DATA"]
        with open(os.path.join(data, "new_teapot_cover.bcbpf"), "rb") as f:
            cover = f.read()
        with Session(name="plain_start") as plain:
            write_all(plain)
            base_vertices, base_faces = read_off(os.path.join(plain.workdir, "prj2.off"))
        with Session(name="patch_arguments", args=["lid.bcbpf", "broken.bcbpf", "lid.bcbpf"],
                     files={"lid.bcbpf": cover, "broken.bcbpf": b"16 1\n0 0 0\n"}) as s:
            s.wait_until(lambda: any(l.startswith("Failed to read file: broken.bcbpf: ")
                                     for l in s.console_lines()), timeout=20)
            write_all(s)
            vertices, faces = read_off(os.path.join(s.workdir, "prj2.off"))
            # Two lids of 10 x 10 samples per patch.
            cover_patches = int(cover.split()[1])
            self.assertEqual(len(vertices), len(base_vertices) + 2 * 100 * cover_patches)
            self.assertEqual(len(faces), len(base_faces) + 2 * 162 * cover_patches)
            # Placed as the Add buttons place theirs: centred on (-50, 10, 50).
            added = vertices[len(base_vertices):]
            xs = [v[0] for v in added]
            zs = [v[2] for v in added]
            self.assertLess(abs((min(xs) + max(xs)) / 2 + 50), 15)
            self.assertLess(abs((min(zs) + max(zs)) / 2 - 50), 15)
            assert_healthy(self, s, "after starting with patch files")


class HomeTest(unittest.TestCase):
    def test_home_brings_the_cut_off_teapot_into_view(self):
        with Session(name="home_key") as s:
            _, _, w, h = s.window_geometry()
            start = s.grab()
            right_edge = [start.pixel(w - 3, y) for y in range(200, h - 100, 4)]
            self.assertTrue(any(teapot_blue(p) for p in right_edge), "the teapot should start cut off")
            s.screenshot("before_home")
            s.key("Home")

            def framed():
                img = s.grab()
                border = ([img.pixel(w - 3, y) for y in range(0, h, 4)] +
                          [img.pixel(x, 3) for x in range(260, w, 4)] +
                          [img.pixel(x, h - 3) for x in range(600, w, 4)])
                inner = img.region(w // 2 - 20, h // 2 - 20, w // 2 + 20, h // 2 + 20)
                return (not any(teapot_blue(p) for p in border)
                        and sum(1 for p in inner if teapot_blue(p)) > 800)
            s.wait_until(framed, timeout=10)
            s.screenshot("after_home")
            assert_healthy(self, s, "after Home")


if __name__ == "__main__":
    unittest.main()
