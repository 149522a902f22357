"""Files keep what their owner made of them: an autosave that cannot be read is moved aside at
the start (one line on standard output and the status line) and survives the quit; a file
rewritten by Ctrl+S or a write button keeps its mode; what killed writes left behind
(NAME.XXXXXX.writing) is removed at the start, while files of other names, links,
directories and a file whose write still runs stay; and, seen in the system calls, each
write creates its temporary file afresh, syncs it before the rename and syncs the directory
after it."""

import fcntl
import os
import re
import shutil
import stat
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session, scratch_dir  # noqa: E402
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

    def test_each_write_is_synced_and_then_its_directory(self):
        wrapper, trace = traced_wrapper("file_keeping_traced")
        try:
            with Session(name="file_keeping_traced", binary=wrapper, start_timeout=60) as s:
                save(s)
                click(s, Controls.tab("1A"))
                click(s, Controls.centre(Controls.BUTTONS["1A"]["write"], HEIGHT))
                s.wait_for_file(Controls.WRITE_FILES["1A"], timeout=30)
                s.key("Escape")
                self.assertEqual(s.wait_exit(timeout=30), 0)
                calls = trace_calls(trace)
                for name in (SESSION, Controls.WRITE_FILES["1A"], AUTOSAVE):
                    with self.subTest(file=name):
                        check_write_calls(self, calls, name)
        finally:
            shutil.rmtree(os.path.dirname(wrapper), ignore_errors=True)


def traced_wrapper(name):
    """A program to start in place of the workbench: the workbench under strace, its file
    system calls (all threads) traced into the returned trace path. Skips without strace.
    LeakSanitizer cannot work under ptrace: a sanitized program is traced without it."""
    if shutil.which("strace") is None:
        raise unittest.SkipTest("strace is missing: cannot see the program's system calls")
    directory = scratch_dir(name)
    wrapper = os.path.join(directory, "workbench")
    trace = os.path.join(directory, "trace.txt")
    with open(wrapper, "w") as f:
        f.write("#!/bin/sh\n"
                "[ -n \"$ASAN_OPTIONS\" ] && export ASAN_OPTIONS=\"$ASAN_OPTIONS:detect_leaks=0\"\n"
                "exec strace -f -qq -e trace=openat,fsync,rename,renameat,renameat2 "
                "-o %s %s \"$@\"\n" % (trace, os.environ["WORKBENCH_BIN"]))
    os.chmod(wrapper, 0o755)
    return wrapper, trace


def trace_calls(trace):
    """[(thread, call, arguments, result)] of a strace log; a call cut by another thread's
    ("<unfinished ...>" and "<... resumed>") counts where it started."""
    calls = []
    with open(trace) as f:
        for line in f:
            found = re.match(r"(\d+)\s+(\w+)\((.*?)(?:\) += (-?\d+)|\s*<unfinished \.\.\.>)", line)
            if found:
                thread, call, arguments, result = found.groups()
                calls.append((thread, call, arguments, int(result) if result else None))
    return calls


def check_write_calls(test, calls, name):
    """The calls of the last write of `name`: a fresh temporary file made with O_EXCL and
    O_NOFOLLOW, synced, renamed over `name`, then the directory opened and synced."""
    renames = [k for k, (_, call, arguments, _) in enumerate(calls)
               if call.startswith("rename") and re.search(r'"%s", *(?:AT_FDCWD, *)?"%s"'
                                                           % (re.escape(name) + r"\.[A-Za-z0-9]{6}\.writing",
                                                              re.escape(name)), arguments)]
    test.assertTrue(renames, "no rename over %s" % name)
    at = renames[-1]
    thread = calls[at][0]
    temporary = re.search(r'"(%s\.[A-Za-z0-9]{6}\.writing)"' % re.escape(name), calls[at][2]).group(1)
    opens = [k for k in range(at) if calls[k][1] == "openat" and '"%s"' % temporary in calls[k][2]]
    test.assertEqual(len(opens), 1, temporary)
    _, _, arguments, fd = calls[opens[0]]
    for flag in ("O_CREAT", "O_EXCL", "O_NOFOLLOW"):
        test.assertIn(flag, arguments)
    test.assertNotIn("O_TRUNC", arguments)
    test.assertTrue([k for k in range(opens[0], at) if calls[k][0] == thread
                     and calls[k][1] == "fsync" and calls[k][2].strip() == str(fd)],
                    "%s not synced before the rename" % temporary)
    # The thread's calls after the rename, up to its next write.
    after = []
    for c in calls[at + 1:]:
        if c[0] == thread:
            if c[1] == "openat" and ".writing\"" in c[2]:
                break
            after.append(c)
    directory = next((k for k, (_, call, arguments, _) in enumerate(after)
                      if call == "openat" and "O_DIRECTORY" in arguments and '"."' in arguments), None)
    test.assertIsNotNone(directory, "the directory of %s not opened after the rename" % name)
    test.assertTrue([c for c in after[directory + 1:] if c[1] == "fsync"
                     and c[2].strip() == str(after[directory][3])],
                    "the directory of %s not synced after the rename" % name)


def current_umask():
    mask = os.umask(0)
    os.umask(mask)
    return mask


if __name__ == "__main__":
    unittest.main()
