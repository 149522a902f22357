"""Hostile files: whatever stands in the working directory under a name the program reads (a
device, a FIFO, a directory, a dangling link, a file far too large, a line or a token beyond
the readers' limits, values beyond the model range) gives one clear line naming what is
wrong, without the program growing or hanging (how fast is a figure of the benchmark), and
changes nothing: the four OFF files stay byte for byte what they were. A byte-order mark and CR-only line ends read as
plain text. The cases run in one program: as arguments at start-up (--session and patch
files) and as workbench.session opened with Ctrl+O."""

import hashlib
import os
import shutil
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session, scratch_dir  # noqa: E402
from reliability_checks import Controls, assert_healthy, rss_kb  # noqa: E402
from test_disk_faults import click  # noqa: E402
from test_keeping_work import HEIGHT, SESSION, save, write_all  # noqa: E402

# How long to wait for each line: only a guard against a reader that blocks for good (a FIFO
# once hung the readers). How fast each refusal is, is a figure of the benchmark
# (bench/hostile_file_bench.cpp), not a check of this test.
LINE_TIMEOUT = 30
# The whole table may add no more than this to the resident size: /dev/zero used to take
# gigabytes, the 300 MiB file would take its size.
GROWTH_LIMIT_KB = 64 * 1024
if "ASAN_OPTIONS" in os.environ:
    os.environ["ASAN_OPTIONS"] += ":quarantine_size_mb=8"

# For a patch file and for a session: the first line as the format has it, then the long one.
LONG_LINE = {"patch": b"16 1\n", "session": b"workbench-session 1\n"}, b" " * (1 << 20) + b"tab 1\n"
LONG_TOKEN = {"patch": b"16 1\n", "session": b"workbench-session 1\n"}, b"1" * 65537 + b"\n"
EXTREME_PATCH = b"2 1\n0 3.4e38 0\n0 -3.4e38 0\n" + b"0 " * 16 + b"\n"
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference", "session_sums.txt")


def make(kind, path, content=None, reader="patch"):
    """Puts a thing of `kind` at `path`; text for `reader` when `content` is a pair of the
    first lines per reader and the rest."""
    if isinstance(content, tuple):
        content = content[0][reader] + content[1]
    if kind == "fifo":
        os.mkfifo(path)
    elif kind == "directory":
        os.mkdir(path)
    elif kind == "dangling":
        os.symlink(path + ".nowhere", path)
    elif kind == "zero":
        os.symlink("/dev/zero", path)
    elif kind == "null":
        os.symlink("/dev/null", path)
    elif kind == "huge":
        with open(path, "wb") as f:
            f.truncate(300 << 20)
    else:
        with open(path, "wb") as f:
            f.write(content)


def remove(path):
    if os.path.isdir(path) and not os.path.islink(path):
        shutil.rmtree(path)
    elif os.path.lexists(path):
        os.remove(path)


# (kind, content, the line after "Failed to read file: NAME: " or the whole line for opens)
CASES = [
    ("zero", None, "not a regular file"),
    ("null", None, "not a regular file"),
    ("fifo", None, "not a regular file"),
    ("directory", None, "is a directory"),
    ("dangling", None, None),
    ("huge", None, "file larger than 16777216 bytes"),
    ("text", LONG_LINE, "line 2 longer than 1048576 bytes"),
    ("text", LONG_TOKEN, "line 2: token longer than 65536 bytes"),
]


def expected_line(name, kind, tail):
    if kind == "dangling":
        return "Failed to open file: %s: symbolic link to a missing file" % name
    return "Failed to read file: %s: %s" % (name, tail)


def write_one(s, tab):
    """Presses the write button of `tab` and returns the bytes written."""
    before = time.time()
    click(s, Controls.tab(tab))
    click(s, Controls.centre(Controls.BUTTONS[tab]["write"], HEIGHT))
    path = s.wait_for_file(Controls.WRITE_FILES[tab], timeout=30, newer_than=before)
    with open(path, "rb") as f:
        return f.read()


def reference_sums():
    sums = {}
    with open(REFERENCE) as f:
        for line in f:
            if line.startswith("#"):
                continue
            step, name, _, _, digest = line.split()
            if step.endswith("_defaults"):
                sums[name] = digest
    return sums


class HostileFilesTest(unittest.TestCase):
    def test_every_hostile_file_gives_one_clear_line_and_changes_nothing(self):
        outside = scratch_dir("hostile_inputs")
        try:
            # At start-up: a FIFO as the session, every case as a patch file.
            patch_files = []
            for n, (kind, content, _) in enumerate(CASES):
                path = os.path.join(outside, "case%d.bcbpf" % n)
                make(kind, path, content)
                patch_files.append(path)
            extreme = os.path.join(outside, "extreme.bcbpf")
            make("text", extreme, EXTREME_PATCH)
            fifo_session = os.path.join(outside, "session.fifo")
            os.mkfifo(fifo_session)
            args = ["--session", fifo_session] + patch_files + [extreme]
            with Session(name="hostile_files", args=args) as s:
                lines = s.console_lines()
                self.assertIn("Failed to read file: %s: not a regular file" % fifo_session, lines)
                for path, (kind, _, tail) in zip(patch_files, CASES):
                    self.assertIn(expected_line(path, kind, tail), lines)
                self.assertIn("Failed to read file: %s: point 0: outside -1000000..1000000" % extreme,
                              lines)
                # Nothing was loaded: every scene writes its default surface.
                before = write_all(s)
                for name, digest in reference_sums().items():
                    self.assertEqual(hashlib.sha256(before[name]).hexdigest(), digest, name)
                rss_start = rss_kb(s.process.pid)

                # Ctrl+O over each case, and over a session with an extreme value.
                good = save(s).decode()
                session_cases = CASES + [
                    ("text", good.replace("camera ", "camera 3.4e38 ", 1).encode(),
                     "line 3: camera: outside -1000000..1000000")]
                path = os.path.join(s.workdir, SESSION)
                for kind, content, tail in session_cases:
                    with self.subTest(kind=kind, tail=tail):
                        remove(path)
                        make(kind, path, content, "session")
                        line = expected_line(SESSION, kind, tail)
                        count = s.console_lines().count(line)
                        s.key("ctrl+o")
                        s.wait_until(lambda: s.console_lines().count(line) > count,
                                     timeout=LINE_TIMEOUT)
                        assert_healthy(self, s, "after opening a %s session" % kind)
                remove(path)
                grown = rss_kb(s.process.pid) - rss_start
                self.assertLess(grown, GROWTH_LIMIT_KB, "resident memory grew by %d kB" % grown)

                # A byte-order mark and CR-only or CRLF line ends open as the session they
                # hold: one with fewer curve samples, seen in the surface of revolution written.
                fewer = good.replace("samples 40 ", "samples 20 ", 1)
                self.assertNotEqual(fewer, good)
                for name, text in (("byte-order mark", "\ufeff" + fewer),
                                   ("CR-only line ends", fewer.replace("\n", "\r")),
                                   ("CRLF line ends", "\ufeff" + fewer.replace("\n", "\r\n"))):
                    with self.subTest(session=name):
                        make("text", path, text.encode())
                        printed = len(s.console_lines())
                        s.key("ctrl+o")
                        s.wait_until(lambda: write_one(s, "1A") != before["prj1_part_a.off"],
                                     timeout=30)
                        self.assertEqual(s.console_lines()[printed:], [])
                        # Back to the defaults for the next encoding.
                        make("text", path, good.encode())
                        s.key("ctrl+o")
                        s.wait_until(lambda: write_one(s, "1A") == before["prj1_part_a.off"],
                                     timeout=30)
                remove(path)
                self.assertEqual(write_all(s), before)
                assert_healthy(self, s, "after the hostile files")
        finally:
            shutil.rmtree(outside, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
