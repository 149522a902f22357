"""End-to-end harness: runs the real workbench under its own X server and drives it.

    from workbench_e2e import Session, read_off
    with Session() as s:
        s.click(100, 200)
        path = s.wait_for_file("prj2.off")
        verts, faces = read_off(path)

Each Session starts a private Xvfb on a free display (picked at random and checked), copies
the patch files into a fresh working directory (scratch_dir) under $WORKBENCH_TEST_OUT, starts
$WORKBENCH_BIN there with its output captured, and waits until its window shows a first frame. Input goes through xdotool (XTEST,
so the program sees real device events), pictures through ImageMagick. Coordinates are window
pixels with y growing downwards, as the window system reports them. Leaving the `with` block
ends the program and the X server, also when the test failed. The working directory is
removed after a block that succeeded (pass keep=True or set WORKBENCH_E2E_KEEP=1 to look at
it) and kept after a failure.
"""

import contextlib
import glob
import os
import random
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

SCREEN_WIDTH = 1280
SCREEN_HEIGHT = 1024
WINDOW_CAPTION = "Curve & Surface Workbench"
CONVERT = "/usr/bin/convert"   # the real ImageMagick
IMPORT = "/usr/bin/import"
SANITIZER_REPORT = re.compile(
    r"(ERROR|WARNING): (AddressSanitizer|LeakSanitizer|UndefinedBehaviorSanitizer).*|runtime error: .*")


# Every case skipped (a full disk where mounting is refused, a run without root) is named in
# $WORKBENCH_TEST_OUT/skipped_cases.txt, one line "file.Class.test: reason", since CTest counts
# a file whose cases skipped as passed; scripts/test lists them after the run (and fails in CI).
SKIPPED_CASES = "skipped_cases.txt"
_add_skip = unittest.TestResult.addSkip


def _record_skip(result, test, reason):
    out = os.environ.get("WORKBENCH_TEST_OUT")
    if out:
        case = test.id()
        if case.startswith("__main__."):
            case = os.path.splitext(os.path.basename(sys.argv[0]))[0] + case[len("__main__"):]
        os.makedirs(out, exist_ok=True)
        with open(os.path.join(out, SKIPPED_CASES), "a") as f:
            f.write("%s: %s\n" % (case, " ".join(str(reason).split())))
    _add_skip(result, test, reason)


unittest.TestResult.addSkip = _record_skip


class HarnessError(RuntimeError):
    """The harness could not do what was asked (no window, a tool failed, a wait timed out)."""


def _env_path(name, default=None):
    value = os.environ.get(name, default)
    if value is None:
        raise HarnessError("environment variable %s is not set (run the test through ctest)" % name)
    return value


def scratch_dir(name, root=None):
    """A new, empty directory of its own named `name` plus a random suffix, under `root` or by
    default $WORKBENCH_TEST_OUT (tests/test_out in the build tree when CTest runs the test)
    or the system's temporary directory. The caller removes it when it is no longer wanted."""
    out = root or os.environ.get("WORKBENCH_TEST_OUT") or tempfile.gettempdir()
    os.makedirs(out, exist_ok=True)
    safe = re.sub(r"[^A-Za-z0-9_.-]", "_", name)
    return tempfile.mkdtemp(prefix=safe + "-", dir=out)


def nobody_wrapper(name):
    """A program to start in place of the workbench so that it runs as "nobody", for tests of a
    directory the program may not write (root may write anywhere); None when not root. The
    wrapper hands the working directory to nobody first. Skips the test without setpriv."""
    if os.geteuid() != 0:
        return None
    if shutil.which("setpriv") is None:
        raise unittest.SkipTest("setpriv is missing: cannot run the program without root")
    wrapper = os.path.join(scratch_dir(name), "workbench")
    with open(wrapper, "w") as f:
        f.write("#!/bin/sh\nchown nobody . && chmod 755 . || exit 1\n"
                "exec setpriv --reuid=nobody --regid=nogroup --clear-groups -- %s\n"
                % os.environ["WORKBENCH_BIN"])
    os.chmod(wrapper, 0o755)
    os.chmod(os.path.dirname(wrapper), 0o755)
    return wrapper


@contextlib.contextmanager
def small_disk(test, name, size):
    """A scratch directory on a tmpfs of `size` (for example "1m") for the block, to fill up
    and see a write fail for want of room; skips `test` where mounting needs a right this run
    does not have. Unmounted and removed after the block."""
    if os.geteuid() != 0 or shutil.which("mount") is None:
        test.skipTest("a full disk is simulated with a small tmpfs, which needs root")
    mount_point = scratch_dir(name)
    result = subprocess.run(["mount", "-t", "tmpfs", "-o", "size=" + size, "tmpfs", mount_point],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if result.returncode != 0:
        os.rmdir(mount_point)
        test.skipTest("cannot mount a tmpfs here: %s" % result.stdout.strip())
    try:
        yield mount_point
    finally:
        if subprocess.run(["umount", mount_point]).returncode != 0:
            subprocess.run(["umount", "-l", mount_point])
        os.rmdir(mount_point)


def fill_disk(mount_point, room):
    """Fills the disk at `mount_point` with a file of zeros, then frees `room` bytes of it;
    returns the file's path, for removing it when the disk should have room again."""
    filler = os.path.join(mount_point, "filler")
    fd = os.open(filler, os.O_WRONLY | os.O_CREAT, 0o644)
    try:
        while os.write(fd, b"\0" * 4096) == 4096:
            pass
    except OSError:
        pass
    finally:
        os.close(fd)
    os.truncate(filler, max(0, os.path.getsize(filler) - room))
    return filler


def binary_without_data(name):
    """A copy of $WORKBENCH_BIN in a scratch directory of its own, for tests of missing patch
    files: the program also reads them from beside its executable (../share/workbench, and
    run/ in the build tree), and beside the copy there is nothing. Returns its path; the
    caller removes its directory (os.path.dirname(os.path.dirname(path)))."""
    root = scratch_dir(name)
    os.makedirs(os.path.join(root, "bin"))
    copy = os.path.join(root, "bin", "workbench")
    shutil.copy2(os.environ["WORKBENCH_BIN"], copy)
    return copy


def _wait(predicate, timeout, interval=0.05, what="condition"):
    """Polls `predicate` until it returns a true value, which is returned; raises on timeout."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() >= deadline:
            raise HarnessError("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(interval)


def _stop(process):
    """Terminates a child process (killing it if it does not end) and reaps it."""
    if process is None or process.poll() is not None:
        return
    process.terminate()
    try:
        process.wait(timeout=5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


class Image:
    """A screen grab held as raw RGB; `pixel` takes window coordinates."""

    def __init__(self, width, height, data, origin=(0, 0)):
        self.width = width
        self.height = height
        self.data = data
        self.origin = origin   # screen position of the window's top-left pixel

    @staticmethod
    def from_ppm(blob, origin=(0, 0)):
        """Parses a binary PPM (P6, maxval 255)."""
        fields = []
        pos = 0
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos) + 1
                continue
            end = pos
            while not blob[end:end + 1].isspace():
                end += 1
            fields.append(blob[pos:end])
            pos = end
        pos += 1   # the single whitespace byte after maxval
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise HarnessError("unexpected image format %r" % fields)
        width, height = int(fields[1]), int(fields[2])
        data = blob[pos:pos + width * height * 3]
        if len(data) != width * height * 3:
            raise HarnessError("truncated image")
        return Image(width, height, data, origin)

    def screen_pixel(self, sx, sy):
        """(r, g, b) at screen position (sx, sy)."""
        if not (0 <= sx < self.width and 0 <= sy < self.height):
            raise HarnessError("pixel (%d, %d) is off the screen" % (sx, sy))
        i = (sy * self.width + sx) * 3
        return tuple(self.data[i:i + 3])

    def pixel(self, x, y):
        """(r, g, b) at window position (x, y), y from the top."""
        return self.screen_pixel(self.origin[0] + x, self.origin[1] + y)

    def region(self, x0, y0, x1, y1):
        """All pixels of the window rectangle [x0, x1) x [y0, y1), row by row."""
        return [self.pixel(x, y) for y in range(y0, y1) for x in range(x0, x1)]


class Session:
    """One run of the program under a private X server. Use it as a context manager."""

    def __init__(self, binary=None, data_dir=None, out_dir=None, name=None, start_timeout=30,
                 keep=None, args=None, files=None, prepare=None):
        self.binary = binary or _env_path("WORKBENCH_BIN")
        self.data_dir = data_dir or _env_path("WORKBENCH_DATA")
        self.out_dir = out_dir   # where the working directory is made; None: scratch_dir's root
        self.name = name or "session"
        self.start_timeout = start_timeout
        self.args = list(args or [])      # the program's command-line arguments
        self.files = dict(files or {})    # name -> bytes, put into the working directory
        self.prepare = prepare            # called with the working directory before the start
        # Keep the working directory even when the block succeeds (also: WORKBENCH_E2E_KEEP=1).
        self.keep = bool(os.environ.get("WORKBENCH_E2E_KEEP")) if keep is None else keep
        self.xvfb = None
        self.process = None
        self.display = None
        self.window = None
        self.workdir = None
        self._stdout = None
        self._stderr = None
        self._xvfb_log = None
        self._shot_count = 0

    # ----- start and stop -------------------------------------------------------------------

    def __enter__(self):
        try:
            self._prepare_workdir()
            self._start_xvfb()
            self._start_program()
            self._find_window()
            self._wait_first_frame()
        except BaseException:
            self.close()
            raise
        return self

    def __exit__(self, exc_type, exc, tb):
        self.close()
        # A sanitizer report on standard error fails a block that otherwise passed, so every
        # end-to-end test run against a sanitized build checks for them itself.
        if exc_type is None and self.workdir and os.path.exists(
                os.path.join(self.workdir, "stderr.txt")):
            report = SANITIZER_REPORT.search(self.stderr_text())
            if report:
                raise AssertionError("sanitizer report in the program's standard error (%s): %s"
                                     % (self.workdir, report.group(0)))
        # The working directory (output, screenshots, written files) stays for inspection
        # when the block failed or `keep` was asked for.
        if exc_type is None and not self.keep and self.workdir:
            shutil.rmtree(self.workdir, ignore_errors=True)
        return False

    def _start_xvfb(self):
        # A random display number well above the low ones that servers started with
        # -displayfd race for; a number in use makes Xvfb exit, and another is tried.
        # -noreset: otherwise the server resets whenever its last client (the readiness probe,
        # an xdotool call) disconnects, and refuses connections while it does.
        self._xvfb_log = open(os.path.join(self.workdir, "xvfb.txt"), "wb")
        rng = random.SystemRandom()
        for _ in range(20):
            number = rng.randrange(100, 30000)
            if (os.path.exists("/tmp/.X%d-lock" % number)
                    or os.path.exists("/tmp/.X11-unix/X%d" % number)):
                continue
            display = ":%d" % number
            server = subprocess.Popen(
                ["Xvfb", display, "-screen", "0", "%dx%dx24" % (SCREEN_WIDTH, SCREEN_HEIGHT),
                 "-nolisten", "tcp", "-noreset"],
                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=self._xvfb_log)
            if self._server_answers(server, display) and self._owns_display(server, number):
                self.xvfb = server
                self.display = display
                return
            _stop(server)
        raise HarnessError("could not start Xvfb")

    @staticmethod
    def _owns_display(server, number, timeout=5):
        """True when the display's lock file names our server: a server of another session
        that took the same number in the meantime would answer the probe as well, and two
        sessions would then drive one server."""
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if server.poll() is not None:
                return False
            try:
                with open("/tmp/.X%d-lock" % number) as f:
                    return int(f.read().strip() or "0") == server.pid
            except (OSError, ValueError):
                time.sleep(0.05)
        return False

    @staticmethod
    def _server_answers(server, display, timeout=10):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if server.poll() is not None:
                return False
            probe = subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                                   stderr=subprocess.DEVNULL, timeout=10)
            if probe.returncode == 0:
                return True
            time.sleep(0.05)
        return False

    def _prepare_workdir(self):
        self.workdir = scratch_dir(self.name, self.out_dir)
        for path in glob.glob(os.path.join(self.data_dir, "*.bcbpf")):
            shutil.copy(path, self.workdir)
        for name, content in self.files.items():
            with open(os.path.join(self.workdir, name), "wb") as f:
                f.write(content)
        if self.prepare:
            self.prepare(self.workdir)

    def _start_program(self):
        self._stdout = open(os.path.join(self.workdir, "stdout.txt"), "wb")
        self._stderr = open(os.path.join(self.workdir, "stderr.txt"), "wb")
        self.process = subprocess.Popen(
            [self.binary] + self.args, cwd=self.workdir, env=self._env(),
            stdin=subprocess.DEVNULL, stdout=self._stdout, stderr=self._stderr)

    def _env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        return env

    def _find_window(self):
        def search():
            self._check_running()
            for args in (["--onlyvisible", "--pid", str(self.process.pid)],
                         ["--onlyvisible", "--name", WINDOW_CAPTION]):
                result = self._run(["xdotool", "search"] + args, check=False)
                ids = result.stdout.split()
                if ids:
                    return ids[0]
            return None
        self.window = _wait(search, self.start_timeout, 0.1, "the program's window")

    def _wait_first_frame(self):
        # The window is mapped before anything is drawn into it: wait until it shows something
        # other than black.
        def drawn():
            self._check_running()
            img = self.grab()
            _, _, w, h = self.window_geometry()
            return any(img.pixel(x, y) != (0, 0, 0)
                       for x, y in ((w // 2, h // 2), (w // 4, h // 4), (w - 20, h - 20)))
        _wait(drawn, self.start_timeout, 0.1, "the first frame")

    def close(self):
        """Ends the program and the X server; safe to call more than once."""
        _stop(self.process)
        _stop(self.xvfb)
        for f in (self._stdout, self._stderr, self._xvfb_log):
            if f is not None and not f.closed:
                f.close()

    # ----- the program ----------------------------------------------------------------------

    def _check_running(self):
        code = self.process.poll()
        if code is not None:
            raise HarnessError("the program exited with status %s; stderr:\n%s"
                               % (code, self.stderr_text()))

    def running(self):
        """True while the program has not exited."""
        return self.process.poll() is None

    def wait_exit(self, timeout=10):
        """Waits for the program to end by itself and returns its exit status."""
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            raise HarnessError("the program did not exit within %.1f s" % timeout)

    def console_lines(self):
        """The lines the program has written to standard output so far."""
        self._stdout.flush()
        with open(os.path.join(self.workdir, "stdout.txt"), "rb") as f:
            return f.read().decode(errors="replace").splitlines()

    def stderr_text(self):
        """Everything the program has written to standard error so far."""
        with open(os.path.join(self.workdir, "stderr.txt"), "rb") as f:
            return f.read().decode(errors="replace")

    # ----- X tools --------------------------------------------------------------------------

    def _run(self, args, check=True, binary=False):
        result = subprocess.run(args, env=self._env(), stdout=subprocess.PIPE,
                                stderr=subprocess.PIPE, timeout=30, text=not binary)
        if check and result.returncode != 0:
            raise HarnessError("%s failed (%d): %s" % (" ".join(args), result.returncode,
                                                      result.stderr))
        return result

    def _xdotool(self, *args):
        self._run(["xdotool"] + [str(a) for a in args])

    def window_geometry(self):
        """(x, y, width, height) of the window on the screen."""
        out = self._run(["xdotool", "getwindowgeometry", "--shell", self.window]).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        return (int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"]))

    def pointer(self):
        """Pointer position in window coordinates."""
        out = self._run(["xdotool", "getmouselocation", "--shell"]).stdout
        values = dict(line.split("=", 1) for line in out.split() if "=" in line)
        wx, wy, _, _ = self.window_geometry()
        return (int(values["X"]) - wx, int(values["Y"]) - wy)

    def _screen_pos(self, x, y):
        wx, wy, _, _ = self.window_geometry()
        return (wx + int(x), wy + int(y))

    def move(self, x, y):
        """Moves the pointer to window position (x, y)."""
        sx, sy = self._screen_pos(x, y)
        self._xdotool("mousemove", sx, sy)

    def _focus(self):
        # Without a window manager the keyboard follows the pointer unless a window holds the
        # focus: give it to the program's window explicitly.
        self._run(["xdotool", "windowfocus", self.window], check=False)

    def _modifiers_down(self, modifiers):
        for m in modifiers:
            self._xdotool("keydown", m)

    def _modifiers_up(self, modifiers):
        for m in reversed(modifiers):
            self._xdotool("keyup", m)

    def click(self, x, y, button=1, modifiers=()):
        """Moves to window position (x, y) and clicks `button` (1 left, 2 middle, 3 right),
        holding the modifier keys (e.g. ('ctrl',), ('alt',), ('shift',))."""
        self._focus()
        self.move(x, y)
        time.sleep(0.05)
        self._modifiers_down(modifiers)
        try:
            self._xdotool("mousedown", button)
            time.sleep(0.05)
            self._xdotool("mouseup", button)
        finally:
            self._modifiers_up(modifiers)
        time.sleep(0.05)

    def drag(self, x0, y0, x1, y1, button=1, modifiers=(), steps=10, step_delay=0.03):
        """Presses `button` at (x0, y0), moves to (x1, y1) in `steps` even steps with a pause
        after each (so the program sees separate motion events and timer ticks), releases."""
        self._focus()
        self.move(x0, y0)
        time.sleep(0.05)
        self._modifiers_down(modifiers)
        try:
            self._xdotool("mousedown", button)
            time.sleep(0.05)
            for i in range(1, steps + 1):
                self.move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps)
                time.sleep(step_delay)
            time.sleep(0.05)
            self._xdotool("mouseup", button)
        finally:
            self._modifiers_up(modifiers)
        time.sleep(0.05)

    def tap(self, x, y, button=1):
        """Presses and releases `button` at (x, y) in one burst, with no pause between, as a
        touchpad tap sends them: no frame need run between the two events."""
        self._focus()
        self.move(x, y)
        time.sleep(0.05)
        self._xdotool("mousedown", button, "mouseup", button)
        time.sleep(0.05)

    def flick(self, x0, y0, x1, y1, button=1):
        """A drag made of a single motion event: press at (x0, y0), one jump to (x1, y1) and
        release, in one burst."""
        self._focus()
        self.move(x0, y0)
        time.sleep(0.05)
        sx, sy = self._screen_pos(x1, y1)
        self._xdotool("mousedown", button, "mousemove", sx, sy, "mouseup", button)
        time.sleep(0.05)

    def mouse_down(self, x, y, button=1):
        """Moves to (x, y) and presses `button` without releasing it."""
        self._focus()
        self.move(x, y)
        time.sleep(0.05)
        self._xdotool("mousedown", button)

    def mouse_up(self, button=1):
        """Releases `button` wherever the pointer is."""
        self._xdotool("mouseup", button)

    def key(self, name):
        """Presses and releases a key by its X name ('Up', 'Escape', 'f', 'ctrl+z')."""
        self._focus()
        self._xdotool("key", name)

    def key_down(self, name):
        """Presses a key and keeps it down."""
        self._focus()
        self._xdotool("keydown", name)

    def key_up(self, name):
        """Releases a key."""
        self._xdotool("keyup", name)

    # ----- pictures -------------------------------------------------------------------------

    def _grab_ppm(self):
        return self._run([IMPORT, "-display", self.display, "-window", "root", "-depth", "8",
                          "ppm:-"], binary=True).stdout

    def grab(self):
        """A fresh grab of the whole screen; its `pixel` takes window coordinates."""
        blob = self._grab_ppm()
        wx, wy, _, _ = self.window_geometry()
        return Image.from_ppm(blob, (wx, wy))

    def pixel(self, x, y):
        """(r, g, b), 0-255, at window position (x, y), y from the top, as shown now."""
        return self.grab().pixel(x, y)

    def screenshot(self, name=None):
        """Saves the window as a PNG in the working directory and returns its path."""
        self._shot_count += 1
        name = name or "shot%02d" % self._shot_count
        if not name.endswith(".png"):
            name += ".png"
        path = os.path.join(self.workdir, name)
        x, y, w, h = self.window_geometry()
        conv = subprocess.run([CONVERT, "ppm:-", "-crop", "%dx%d+%d+%d" % (w, h, x, y),
                               "+repage", path], input=self._grab_ppm(),
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, timeout=30)
        if conv.returncode != 0:
            raise HarnessError("convert failed: %s" % conv.stderr.decode(errors="replace"))
        return path

    # ----- waiting --------------------------------------------------------------------------

    def wait_until(self, predicate, timeout=10, interval=0.05):
        """Polls `predicate` until it returns a true value (returned); raises on timeout.
        Fails at once if the program dies meanwhile."""
        def check():
            value = predicate()
            if not value:
                self._check_running()
            return value
        return _wait(check, timeout, interval, getattr(predicate, "__name__", "condition"))

    def wait_for_file(self, name, timeout=10, newer_than=None):
        """Waits until `name` exists in the working directory, is complete (its size has
        stopped changing) and, if `newer_than` (a time.time() value or an mtime) is given, was
        modified after it. Returns its path."""
        path = os.path.join(self.workdir, name)
        last = {"size": None}

        def ready():
            try:
                st = os.stat(path)
            except FileNotFoundError:
                return False
            if newer_than is not None and st.st_mtime <= newer_than:
                return False
            if st.st_size > 0 and st.st_size == last["size"]:
                return path
            last["size"] = st.st_size
            return False
        return _wait(ready, timeout, 0.1, "file " + name)


def read_off(path):
    """Parses an OFF file and checks its layout: "OFF", the counts line "V\tF\t0", V vertex
    lines "x\ty\tz" and F face lines "3 a\t\tb\t\tc" with indices below V. Returns
    (vertices, faces) as lists of (x, y, z) floats and (a, b, c) ints. Raises ValueError
    naming the line on any deviation."""
    with open(path, "r", newline="") as f:
        text = f.read()
    if not text.endswith("\n"):
        raise ValueError("%s: does not end with a line break" % path)
    lines = text[:-1].split("\n")
    if lines[0] != "OFF":
        raise ValueError("%s: line 1 %r is not 'OFF'" % (path, lines[0]))
    if len(lines) < 2:
        raise ValueError("%s: no counts line" % path)
    counts = re.fullmatch(r"(\d+)\t(\d+)\t0", lines[1])
    if not counts:
        raise ValueError("%s: line 2 %r is not 'V\\tF\\t0'" % (path, lines[1]))
    nv, nf = int(counts.group(1)), int(counts.group(2))
    if len(lines) != 2 + nv + nf:
        raise ValueError("%s: %d lines, expected %d for %d vertices and %d faces"
                         % (path, len(lines), 2 + nv + nf, nv, nf))
    vertices = []
    for i in range(nv):
        line = lines[2 + i]
        parts = line.split("\t")
        try:
            if len(parts) != 3 or any(p != p.strip() or not p for p in parts):
                raise ValueError
            vertices.append(tuple(float(p) for p in parts))
        except ValueError:
            raise ValueError("%s: line %d %r is not 'x\\ty\\tz'" % (path, 3 + i, line))
    faces = []
    face_re = re.compile(r"3 (\d+)\t\t(\d+)\t\t(\d+)")
    for i in range(nf):
        line = lines[2 + nv + i]
        m = face_re.fullmatch(line)
        if not m:
            raise ValueError("%s: line %d %r is not '3 a\\t\\tb\\t\\tc'"
                             % (path, 3 + nv + i, line))
        face = tuple(int(g) for g in m.groups())
        if any(idx >= nv for idx in face):
            raise ValueError("%s: line %d index out of range (%d vertices)"
                             % (path, 3 + nv + i, nv))
        faces.append(face)
    return vertices, faces
