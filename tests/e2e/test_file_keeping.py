"""Files keep what their owner made of them: an autosave that cannot be read is moved aside at
the start (one line on standard output and the status line) and survives the quit; a file
rewritten by Ctrl+S or a write button keeps its mode; what killed writes left behind
(NAME.XXXXXX.writing) is removed at the start, while files of other names, links,
directories and a file whose write still runs stay."""

import fcntl
import os
import re
import stat
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session  # noqa: E402
from reliability_checks import Controls, assert_healthy  # noqa: E402
from test_disk_faults import click  # noqa: E402
from test_keeping_work import HEIGHT, SESSION, STATUS_BOX, save, white_pixels  # noqa: E402

AUTOSAVE = "workbench.autosave.session"
UNREADABLE = b"workbench-session 2\ntab banana\n"
LEFTOVERS = ["prj2.off.AbC123.writing", "workbench.session.q1W2e3.writing"]
OTHERS = ["prj2.off.AbC12.writing", "notes.writing", "prj2.off.AbC123.writing.bak",
          ".AbC123.writing"]
HELD = "prj2_B.off.HeLd00.writing"


def mode(path):
    return stat.S_IMODE(os.stat(path).st_mode)


class FileKeepingTest(unittest.TestCase):
    def test_an_unreadable_autosave_and_leftovers_at_the_start(self):
        held = []

        def prepare(workdir):
            for name in LEFTOVERS + OTHERS + [HELD]:
                with open(os.path.join(workdir, name), "wb") as f:
                    f.write(b"half a file")
            os.symlink("prj2.off", os.path.join(workdir, "link.off.LiNk00.writing"))
            os.mkdir(os.path.join(workdir, "dir.off.DiRr00.writing"))
            # A write of another process still running: it holds its file's lock.
            fd = os.open(os.path.join(workdir, HELD), os.O_RDONLY)
            fcntl.flock(fd, fcntl.LOCK_EX)
            held.append(fd)

        try:
            with Session(name="file_keeping_start", files={AUTOSAVE: UNREADABLE},
                         prepare=prepare) as s:
                line = s.wait_until(lambda: next(
                    (l for l in s.console_lines() if l.startswith("Moved the unreadable")), None))
                found = re.fullmatch(r"Moved the unreadable %s aside to (%s\.unreadable-\d{8}-\d{6}): "
                                     r"line 2: .*" % (AUTOSAVE, AUTOSAVE), line)
                self.assertTrue(found, line)
                aside = os.path.join(s.workdir, found.group(1))
                with open(aside, "rb") as f:
                    self.assertEqual(f.read(), UNREADABLE)
                self.assertFalse(os.path.lexists(os.path.join(s.workdir, AUTOSAVE)))
                # Named on the status line too.
                s.wait_until(lambda: white_pixels(s.grab(), STATUS_BOX) > 100, timeout=10)
                s.screenshot("moved_aside")

                for name in LEFTOVERS:
                    self.assertFalse(os.path.lexists(os.path.join(s.workdir, name)), name)
                for name in OTHERS + [HELD]:
                    with open(os.path.join(s.workdir, name), "rb") as f:
                        self.assertEqual(f.read(), b"half a file", name)
                self.assertTrue(os.path.islink(os.path.join(s.workdir, "link.off.LiNk00.writing")))
                self.assertTrue(os.path.isdir(os.path.join(s.workdir, "dir.off.DiRr00.writing")))

                # Escape keeps this run's work in a new autosave; the old file stays aside.
                click(s, Controls.tab("2AC"))
                click(s, Controls.centre(Controls.BUTTONS["2AC"]["addCube"], HEIGHT))
                s.key("Escape")
                self.assertEqual(s.wait_exit(timeout=20), 0)
                with open(os.path.join(s.workdir, AUTOSAVE), "rb") as f:
                    self.assertTrue(f.read().startswith(b"workbench-session "))
                with open(aside, "rb") as f:
                    self.assertEqual(f.read(), UNREADABLE)
        finally:
            for fd in held:
                os.close(fd)

    def test_a_rewritten_file_keeps_its_mode(self):
        with Session(name="file_keeping_modes") as s:
            session = os.path.join(s.workdir, SESSION)
            save(s)
            self.assertEqual(mode(session), 0o666 & ~current_umask())
            for wanted in (0o600, 0o640, 0o604):
                with self.subTest(mode=oct(wanted)):
                    os.chmod(session, wanted)
                    save(s)
                    self.assertEqual(mode(session), wanted)
            # A write button's file keeps its mode the same way.
            off = os.path.join(s.workdir, Controls.WRITE_FILES["2B"])
            click(s, Controls.tab("2B"))
            click(s, Controls.centre(Controls.BUTTONS["2B"]["write"], HEIGHT))
            s.wait_for_file(Controls.WRITE_FILES["2B"], timeout=30)
            os.chmod(off, 0o600)
            before = time.time()
            time.sleep(0.05)
            click(s, Controls.centre(Controls.BUTTONS["2B"]["write"], HEIGHT))
            s.wait_for_file(Controls.WRITE_FILES["2B"], timeout=30, newer_than=before)
            self.assertEqual(mode(off), 0o600)
            assert_healthy(self, s, "after the rewrites")


def current_umask():
    mask = os.umask(0)
    os.umask(mask)
    return mask


if __name__ == "__main__":
    unittest.main()
