"""Faults on disk. Writing an OFF file where it cannot be written (a directory in the way of
the name, a read-only working directory, a full disk) must print "Failed to write file:
<name>: <reason>" on standard error and "Could not write <name>: <reason>" on standard
output, the system's reason in both, leave whatever was there before untouched (and no half-written
file beside it), and let the program go on; once the fault is gone the next write works.
Missing or malformed patch files at start-up each print their one line on standard output
and the scenes still start.

The read-only case runs the program as an unprivileged user when the tests run as root
(root may write anywhere); the full-disk case mounts a small tmpfs and needs root. Either is
skipped, with a message, where that is not possible.
"""

import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import (Session, binary_without_data, nobody_wrapper, scratch_dir,  # noqa: E402
                           fill_disk, small_disk)
from reliability_checks import Controls, XdoChain, assert_healthy, check_off  # noqa: E402

HEIGHT = 768
PATCH_FILES_IN_ORDER = ["new_teapot_body.bcbpf", "new_teapot_handle.bcbpf",
                        "new_teapot_cover.bcbpf", "new_teapot_sprout.bcbpf", "new_teapot.bcbpf"]


def click(s, pos):
    chain = XdoChain(s)
    chain.move(*pos)
    chain.pause(0.05)
    chain.down(1)
    chain.pause(0.05)
    chain.up(1)
    chain.pause(0.05)
    chain.run()


def press_write(s, tab):
    """Switches to `tab` and presses its write button."""
    click(s, Controls.tab(tab))
    click(s, Controls.centre(Controls.BUTTONS[tab]["write"], HEIGHT))


def write_and_wait(s, tab):
    """Presses the write button of `tab` and returns the path of the file once written."""
    before = time.time()
    press_write(s, tab)
    return s.wait_for_file(Controls.WRITE_FILES[tab], timeout=30, newer_than=before)


def failure_lines(s, name, reason):
    return [line for line in s.stderr_text().splitlines()
            if line == "Failed to write file: %s: %s" % (name, reason)]


def wait_for_failure_line(test, s, name, count, reason):
    """Waits until standard error holds `count` lines "Failed to write file: <name>: <reason>"
    and standard output as many "Could not write <name>: <reason>"."""
    s.wait_until(lambda: len(failure_lines(s, name, reason)) >= count, timeout=30)
    time.sleep(0.2)
    test.assertEqual(len(failure_lines(s, name, reason)), count, s.stderr_text())
    test.assertEqual(s.console_lines().count("Could not write %s: %s" % (name, reason)), count,
                     s.console_lines())


def listing(directory):
    return sorted(os.listdir(directory))


def change_the_surface(s, tab):
    """Drags the first slider of `tab` (or toggles the edges of the morph scene) so that the
    next write would give a different file."""
    click(s, Controls.tab(tab))
    sliders = Controls.SLIDERS[tab]
    if sliders:
        left, bottom, width, height = sliders[sorted(sliders)[0]]
        y = HEIGHT - bottom - height // 2
        s.drag(left + 3, y, left + width // 2, y, steps=4)
    else:
        click(s, Controls.centre(Controls.BUTTONS[tab]["edges"], HEIGHT))
    time.sleep(0.3)


class WriteFaultTest(unittest.TestCase):
    def test_a_directory_in_the_way_of_each_output_file(self):
        with Session(name="directory_in_the_way") as s:
            for tab in Controls.TABS:
                name = Controls.WRITE_FILES[tab]
                with self.subTest(file=name):
                    blocker = os.path.join(s.workdir, name)
                    os.mkdir(blocker)
                    with open(os.path.join(blocker, "keep.txt"), "w") as f:
                        f.write("untouched\n")
                    before = listing(s.workdir)
                    press_write(s, tab)
                    wait_for_failure_line(self, s, name, 1, "Is a directory")
                    assert_healthy(self, s, "after a failed write of %s" % name)
                    self.assertTrue(os.path.isdir(blocker))
                    with open(os.path.join(blocker, "keep.txt")) as f:
                        self.assertEqual(f.read(), "untouched\n")
                    self.assertEqual(listing(s.workdir), before, "files left beside the target")

                    shutil.rmtree(blocker)
                    check_off(write_and_wait(s, tab))
                    self.assertEqual(len(failure_lines(s, name, "Is a directory")), 1)

    def test_read_only_working_directory_keeps_the_earlier_file(self):
        wrapper = nobody_wrapper("as_nobody")
        try:
            with Session(name="read_only_directory", binary=wrapper) as s:
                first = write_and_wait(s, "2AC")
                with open(first, "rb") as f:
                    earlier = f.read()
                change_the_surface(s, "2AC")

                os.chmod(s.workdir, 0o555)
                try:
                    before = listing(s.workdir)
                    press_write(s, "2AC")
                    wait_for_failure_line(self, s, "prj2.off", 1, "Permission denied")
                    assert_healthy(self, s, "after a write into a read-only directory")
                    with open(first, "rb") as f:
                        self.assertTrue(f.read() == earlier, "the earlier file was changed")
                    self.assertEqual(listing(s.workdir), before)
                finally:
                    os.chmod(s.workdir, 0o755)

                check_off(write_and_wait(s, "2AC"))
                with open(first, "rb") as f:
                    self.assertTrue(f.read() != earlier, "the write after the fault is stale")
        finally:
            if wrapper:
                shutil.rmtree(os.path.dirname(wrapper), ignore_errors=True)

    def test_full_disk_keeps_the_earlier_file(self):
        with small_disk(self, "small_disk", "1m") as mount_point:
            with Session(name="full_disk", out_dir=mount_point) as s:
                first = write_and_wait(s, "1A")
                with open(first, "rb") as f:
                    earlier = f.read()
                change_the_surface(s, "1A")

                # Fill the disk, then free one page: room for the message on standard error
                # (which is a file on the same disk) but not for the surface.
                filler = fill_disk(mount_point, 4096)
                before = listing(s.workdir)
                press_write(s, "1A")
                wait_for_failure_line(self, s, "prj1_part_a.off", 1, "No space left on device")
                assert_healthy(self, s, "after a write onto a full disk")
                with open(first, "rb") as f:
                    self.assertTrue(f.read() == earlier, "the earlier file was changed")
                self.assertEqual(listing(s.workdir), before)

                os.remove(filler)
                check_off(write_and_wait(s, "1A"))
                with open(first, "rb") as f:
                    self.assertTrue(f.read() != earlier, "the write after the fault is stale")


def teapot_file(data_dir, name):
    with open(os.path.join(data_dir, name), "rb") as f:
        return f.read()


def patch_count(text):
    return int(text.split()[1])


class PatchFileFaultTest(unittest.TestCase):
    def written_counts(self, s, tab):
        vertices, faces = check_off(write_and_wait(s, tab))
        return len(vertices), len(faces)

    def test_missing_patch_files_each_print_their_line(self):
        empty = scratch_dir("no_patch_files")
        binary = binary_without_data("no_patch_files_program")
        try:
            with Session(name="missing_patch_files", data_dir=empty, binary=binary) as s:
                failures = [line for line in s.console_lines() if line.startswith("Failed")]
                self.assertEqual(failures,
                                 ["Failed to open file: " + n for n in PATCH_FILES_IN_ORDER])
                # The objects scenes start empty; the curve scenes are unaffected.
                self.assertEqual(self.written_counts(s, "2AC"), (0, 0))
                self.assertEqual(self.written_counts(s, "2B"), (0, 0))
                for tab in ("1A", "1C"):
                    self.assertGreater(self.written_counts(s, tab)[1], 0)
                # Adding a teapot tries the file again and says so again.
                click(s, Controls.tab("2AC"))
                click(s, Controls.centre(Controls.BUTTONS["2AC"]["addTeapot"], HEIGHT))
                s.wait_until(lambda: s.console_lines().count(
                    "Failed to open file: new_teapot.bcbpf") == 2, timeout=30)
                self.assertEqual(self.written_counts(s, "2AC"), (0, 0))
                assert_healthy(self, s, "with no patch files")
        finally:
            shutil.rmtree(empty, ignore_errors=True)
            shutil.rmtree(os.path.dirname(os.path.dirname(binary)), ignore_errors=True)

    def test_malformed_patch_files_each_print_one_line(self):
        data = os.environ["WORKBENCH_DATA"]
        handle = teapot_file(data, "new_teapot_handle.bcbpf")
        sprout = teapot_file(data, "new_teapot_sprout.bcbpf")
        body = teapot_file(data, "new_teapot_body.bcbpf")
        broken = {
            # the first half of the file: it ends among the points or patches
            "new_teapot_body.bcbpf": body[:len(body) // 2],
            # a word where a number belongs
            "new_teapot_cover.bcbpf": b"12 1\n0 0 zero\n",
            # counts that promise far more than the file holds
            "new_teapot.bcbpf": b"9223372036854775807 9223372036854775807\n1 2 3\n"
                                + bytes(range(256)),
        }
        valid = {"new_teapot_handle.bcbpf": handle, "new_teapot_sprout.bcbpf": sprout}
        directory = scratch_dir("bad_patch_files")
        try:
            for name, content in list(broken.items()) + list(valid.items()):
                with open(os.path.join(directory, name), "wb") as f:
                    f.write(content)
            with Session(name="malformed_patch_files", data_dir=directory) as s:
                lines = s.console_lines()
                for name in PATCH_FILES_IN_ORDER:
                    with self.subTest(file=name):
                        said = [line for line in lines if line.startswith("Failed")
                                and (": " + name) in line]
                        expected = 1 if name in broken else 0
                        self.assertEqual(len(said), expected, lines)
                        if said:
                            self.assertTrue(said[0].startswith("Failed to read file: " + name),
                                            said[0])
                # The two good parts are there, the broken ones are empty objects.
                patches = patch_count(handle.decode()) + patch_count(sprout.decode())
                self.assertEqual(self.written_counts(s, "2AC"), (100 * patches, 162 * patches))
                self.assertEqual(self.written_counts(s, "2B"), (0, 0))
                self.assertGreater(self.written_counts(s, "1A")[1], 0)
                assert_healthy(self, s, "with malformed patch files")
        finally:
            shutil.rmtree(directory, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
