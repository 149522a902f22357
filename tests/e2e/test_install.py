"""The installed workbench: `cmake --install` into a fresh prefix puts the program, its patch
files, the desktop entry with its icon and the manual page there, and the installed program
started from an empty directory finds its teapot and writes the default files."""

import hashlib
import os
import re
import shutil
import struct
import subprocess
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session, scratch_dir  # noqa: E402
from reliability_checks import Controls, assert_healthy  # noqa: E402

HEIGHT = 768
PATCH_FILES = ["new_teapot.bcbpf", "new_teapot_body.bcbpf", "new_teapot_cover.bcbpf",
               "new_teapot_handle.bcbpf", "new_teapot_sprout.bcbpf"]
INSTALLED_FILES = sorted(
    ["bin/workbench", "lib/workbench/modules/workbench_step.so", "share/applications/workbench.desktop",
     "share/icons/hicolor/256x256/apps/workbench.png", "share/man/man1/workbench.1.gz"]
    + ["share/doc/workbench/" + name for name in
       ("README.md", "changelog.gz", "copyright", "file-formats.md", "workspace-format.md")]
    + ["share/workbench/" + name for name in PATCH_FILES])
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
REFERENCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "reference",
                         "session_sums.txt")


def reference_sum(step):
    """The SHA-256 the reference session expects of the file written at `step`."""
    with open(REFERENCE) as f:
        for line in f:
            fields = line.split()
            if fields and fields[0] == step:
                return fields[-1]
    raise KeyError(step)


def files_under(root):
    return sorted(os.path.relpath(os.path.join(d, name), root)
                  for d, _, names in os.walk(root) for name in names)


def png_size(path):
    """(width, height) from a PNG's header."""
    with open(path, "rb") as f:
        head = f.read(24)
    if head[:8] != b"\x89PNG\r\n\x1a\n" or head[12:16] != b"IHDR":
        raise ValueError("%s is not a PNG" % path)
    return struct.unpack(">II", head[16:24])


def without_display():
    env = dict(os.environ)
    env.pop("DISPLAY", None)
    return env


class InstallTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.prefix = scratch_dir("install_prefix")
        result = subprocess.run(["cmake", "--install", os.environ["WORKBENCH_BUILD_DIR"],
                                 "--prefix", cls.prefix],
                                stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
        if result.returncode != 0:
            raise AssertionError("cmake --install failed:\n" + result.stdout)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.prefix, ignore_errors=True)

    def installed(self, relative):
        return os.path.join(self.prefix, relative)

    def test_installs_the_program_its_data_entry_icon_and_manual(self):
        self.assertEqual(files_under(self.prefix), INSTALLED_FILES)
        self.assertTrue(os.access(self.installed("bin/workbench"), os.X_OK))
        for name in PATCH_FILES:
            with open(self.installed("share/workbench/" + name), "rb") as got, \
                    open(os.path.join(os.environ["WORKBENCH_DATA"], name), "rb") as shipped:
                self.assertTrue(got.read() == shipped.read(), name + " differs from data/")
        self.assertEqual(png_size(self.installed("share/icons/hicolor/256x256/apps/workbench.png")),
                         (256, 256))

    def test_desktop_entry_is_valid_and_names_the_installed_program_and_icon(self):
        entry = self.installed("share/applications/workbench.desktop")
        result = subprocess.run(["desktop-file-validate", entry], stdout=subprocess.PIPE,
                                stderr=subprocess.STDOUT, text=True)
        self.assertEqual((result.returncode, result.stdout), (0, ""))
        with open(entry) as f:
            keys = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)
        self.assertEqual(keys["Exec"].split()[0], "workbench")
        self.assertEqual(keys["Icon"], "workbench")
        self.assertEqual(keys["Name"], "Curve & Surface Workbench")

    def test_manual_page_renders_without_warnings(self):
        page = self.installed("share/man/man1/workbench.1.gz")
        env = dict(os.environ, LC_ALL="C.UTF-8", MANWIDTH="80")
        result = subprocess.run(["man", "--warnings=w", "-l", page], env=env,
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.assertEqual((result.returncode, result.stderr), (0, ""))
        text = result.stdout
        version = os.environ["WORKBENCH_VERSION"]
        self.assertIn("workbench %s" % version, text)
        for needed in ("--session FILE", "--version", "Ctrl+S", "F12", "Escape", "prj2.off",
                       "new_teapot.bcbpf", "workbench.session", "/usr/share/doc/workbench"):
            self.assertIn(needed, text)
        # The same facts as the program's: the header it writes in a session file, and every
        # option --help lists.
        with open(os.path.join(ROOT, "src", "io", "workspace.h")) as f:
            header = re.search(r'kWorkspaceHeader = "([^"]+)"', f.read()).group(1)
        self.assertIn(header, text)
        usage = subprocess.run([os.environ["WORKBENCH_BIN"], "--help"], env=without_display(),
                               stdout=subprocess.PIPE, text=True, timeout=30).stdout
        options = re.findall(r"^  (\S.*?\S)   +", usage, re.M)
        self.assertGreater(len(options), 3, usage)
        for option in options:
            self.assertIn(option, text)
        # groff itself, every warning on
        result = subprocess.run(["bash", "-c", 'zcat "$1" | groff -ww -man -Tutf8 -z', "groff", page],
                                stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
        self.assertEqual((result.returncode, result.stderr), (0, ""))

    def test_version_is_the_projects_and_needs_no_display(self):
        for binary in (self.installed("bin/workbench"), os.environ["WORKBENCH_BIN"]):
            with self.subTest(binary=binary):
                result = subprocess.run([binary, "--version"], env=without_display(),
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                        text=True, timeout=30)
                self.assertEqual((result.returncode, result.stdout, result.stderr),
                                 (0, "workbench %s\n" % os.environ["WORKBENCH_VERSION"], ""))

    def test_installed_program_finds_its_teapot_from_an_empty_directory(self):
        empty = scratch_dir("no_data_here")
        try:
            with Session(name="installed", binary=self.installed("bin/workbench"),
                         data_dir=empty) as s:
                self.assertFalse(any(n.endswith(".bcbpf") for n in os.listdir(s.workdir)))
                self.assertEqual(s.console_lines(), ["world fov: 45", "world aspect: 1.33333",
                                                     "world nearPlane: 1", "world farPlane: 100000"])
                for tab, step in (("2AC", "01_objects_defaults"), ("2B", "11_morph_defaults")):
                    with self.subTest(tab=tab):
                        s.click(*Controls.tab(tab))
                        s.click(*Controls.centre(Controls.BUTTONS[tab]["write"], HEIGHT))
                        path = s.wait_for_file(Controls.WRITE_FILES[tab], timeout=30)
                        with open(path, "rb") as f:
                            self.assertEqual(hashlib.sha256(f.read()).hexdigest(),
                                             reference_sum(step))
                self.assertFalse([line for line in s.console_lines() if line.startswith("Failed")])
                assert_healthy(self, s, "installed")
        finally:
            shutil.rmtree(empty, ignore_errors=True)


if __name__ == "__main__":
    unittest.main()
