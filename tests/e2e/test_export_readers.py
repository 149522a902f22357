"""End to end: the files Ctrl+E writes, as the programs users take them to read them. Every
scene's .glb passes the Khronos glTF validator with no error and no warning, every .stl passes
admesh's orientation checks, the closed cube comes out whole and outward; an empty scene
writes nothing; a read-only directory and a full disk say why on the console (the status
line's words) and leave the earlier set of files whole.

The validator is the npm package gltf-validator, installed on demand into the build tree
(install_gltf_validator in scripts/lib/common.sh)."""

import json
import os
import re
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import (Session, binary_without_data, nobody_wrapper, scratch_dir,  # noqa: E402
                           fill_disk, small_disk)
from reliability_checks import Controls, assert_healthy  # noqa: E402

HEIGHT = 768
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
VALIDATE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "validate_gltf.js")
EXTENSIONS = (".glb", ".obj", ".stl")


def validator_dir():
    """The validator's folder, installed there first when it is missing."""
    directory = os.environ.get("WORKBENCH_GLTF_VALIDATOR") or scratch_dir("gltf_validator")
    subprocess.run(["bash", "-c", 'source "$1/scripts/lib/common.sh" && install_gltf_validator "$2"',
                    "install", ROOT, directory], check=True, timeout=300)
    return directory


def validate_glb(path, directory):
    """The issues the glTF validator finds in `path`: (errors, warnings, messages)."""
    result = subprocess.run(["node", VALIDATE, directory, path], stdout=subprocess.PIPE,
                            stderr=subprocess.PIPE, text=True, timeout=120)
    if result.returncode != 0:
        raise AssertionError("the validator failed on %s:\n%s" % (path, result.stderr))
    issues = json.loads(result.stdout)
    return issues["numErrors"], issues["numWarnings"], issues["messages"]


def admesh(path, *options):
    """admesh's report of `path` as a dict of its "Name : value" lines (the first value)."""
    result = subprocess.run(["admesh"] + list(options) + [path], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, timeout=120)
    if result.returncode != 0:
        raise AssertionError("admesh failed on %s:\n%s" % (path, result.stdout))
    report = {}
    for name, value in re.findall(r"^([A-Z][A-Za-z ]*?)\s*:\s*(-?[\d.]+)", result.stdout, re.M):
        report.setdefault(name, float(value))
    # "Number of parts : N    Volume : V" holds two.
    volume = re.search(r"Volume\s*:\s*(-?[\d.]+)", result.stdout)
    if volume:
        report["Volume"] = float(volume.group(1))
    return report


def click(s, pos):
    s.click(*pos)
    time.sleep(0.1)


def export_and_wait(test, s, stem):
    """Ctrl+E, then waits for the three "Wrote" lines of this export; returns the paths."""
    counts = [s.console_lines().count("Wrote " + stem + e) for e in EXTENSIONS]
    s.key("ctrl+e")
    s.wait_until(lambda: all(s.console_lines().count("Wrote " + stem + e) > counts[i]
                             for i, e in enumerate(EXTENSIONS)), timeout=60)
    return [os.path.join(s.workdir, stem + e) for e in EXTENSIONS]


def contents(paths):
    out = {}
    for path in paths:
        with open(path, "rb") as f:
            out[path] = f.read()
    return out


class ReadersTest(unittest.TestCase):
    def test_every_scene_passes_the_validator_and_admesh(self):
        directory = validator_dir()
        with Session(name="export_readers") as s:
            for tab in Controls.TABS:
                stem = Controls.WRITE_FILES[tab][:-len(".off")]
                with self.subTest(scene=tab):
                    click(s, Controls.tab(tab))
                    glb, _, stl = export_and_wait(self, s, stem)
                    errors, warnings, messages = validate_glb(glb, directory)
                    self.assertEqual((errors, warnings), (0, 0), messages)
                    report = admesh(stl, "--exact", "--normal-directions", "--normal-values")
                    self.assertEqual(report["Facets reversed"], 0, report)
                    self.assertEqual(report["Normals fixed"], 0, report)
                    self.assertEqual(report["Backwards edges"], 0, report)
            self.assertEqual(s.stderr_text(), "")

    def test_the_cube_alone_is_closed_and_outward_and_an_empty_scene_writes_nothing(self):
        empty = scratch_dir("no_patch_files")
        binary = binary_without_data("cube_alone_program")
        try:
            with Session(name="cube_alone", data_dir=empty, binary=binary) as s:
                # No patch files: the objects scene starts empty, and Ctrl+E writes nothing.
                before = sorted(os.listdir(s.workdir))
                s.key("ctrl+e")
                time.sleep(1.0)
                self.assertEqual(sorted(os.listdir(s.workdir)), before)
                self.assertFalse([l for l in s.console_lines() if l.startswith(("Wrote", "Could"))])

                click(s, Controls.centre(Controls.BUTTONS["2AC"]["addCube"], HEIGHT))
                _, _, stl = export_and_wait(self, s, "prj2")
                # admesh with every repair on finds nothing to repair.
                report = admesh(stl)
                self.assertEqual(report["Number of parts"], 1, report)
                self.assertEqual(report["Facets reversed"], 0, report)
                self.assertEqual(report["Normals fixed"], 0, report)
                self.assertEqual(report["Facets added"], 0, report)
                self.assertEqual(report["Edges fixed"], 0, report)
                self.assertAlmostEqual(report["Volume"], 27000.0, delta=30.0)
                errors, warnings, messages = validate_glb(os.path.join(s.workdir, "prj2.glb"),
                                                          validator_dir())
                self.assertEqual((errors, warnings), (0, 0), messages)
        finally:
            shutil.rmtree(empty, ignore_errors=True)
            shutil.rmtree(os.path.dirname(os.path.dirname(binary)), ignore_errors=True)


class QuitTest(unittest.TestCase):
    def test_escape_during_a_heavy_export_waits_for_the_whole_set(self):
        with Session(name="quit_while_writing") as s:
            # Four more teapots, every patch at 30 x 30 samples: a write of about a second.
            click(s, Controls.tab("2AC"))
            for _ in range(4):
                click(s, Controls.centre(Controls.BUTTONS["2AC"]["addTeapot"], HEIGHT))
            for name in ("u", "v"):
                left, bottom, width, height = Controls.SLIDERS["2AC"][name]
                y = HEIGHT - bottom - height // 2
                s.drag(left + 3, y, left + width + 30, y, steps=6)
            time.sleep(0.5)
            s.key("ctrl+e")
            s.key("Escape")
            self.assertEqual(s.wait_exit(timeout=120), 0)
            # The write was finished before the program ended: three whole files, nothing else.
            self.assertEqual([l for l in s.console_lines() if l.startswith(("Wrote", "Could"))],
                             ["Wrote prj2" + e for e in EXTENSIONS])
            written = sorted(n for n in os.listdir(s.workdir) if n.startswith("prj2"))
            self.assertEqual(written, ["prj2" + e for e in EXTENSIONS])
            errors, warnings, messages = validate_glb(os.path.join(s.workdir, "prj2.glb"),
                                                      validator_dir())
            self.assertEqual((errors, warnings), (0, 0), messages)
            # The STL holds as many facets as its header says, and the heavy scene's many.
            stl = os.path.join(s.workdir, "prj2.stl")
            with open(stl, "rb") as f:
                f.seek(80)
                count = int.from_bytes(f.read(4), "little")
            self.assertEqual(os.path.getsize(stl), 84 + 50 * count)
            self.assertGreater(count, 150000)


def add_cube(s):
    """Adds a cube in the objects scene, so that the next export differs."""
    click(s, Controls.centre(Controls.BUTTONS["2AC"]["addCube"], HEIGHT))
    time.sleep(0.2)


def failure_line(s, reason):
    """Waits for the console line of a failed export with `reason`; returns it."""
    pattern = re.compile(r"^Could not write prj2\.(glb|obj|stl): " + re.escape(reason) + "$")
    try:
        return s.wait_until(lambda: next((l for l in s.console_lines() if pattern.match(l)), None),
                            timeout=60)
    except Exception:
        raise AssertionError("no failure line %r; console:\n%s\nstandard error:\n%s"
                             % (reason, "\n".join(s.console_lines()), s.stderr_text()))


class FaultTest(unittest.TestCase):
    def test_a_read_only_directory_says_why_and_keeps_the_earlier_set(self):
        wrapper = nobody_wrapper("export_as_nobody")
        try:
            with Session(name="export_read_only", binary=wrapper) as s:
                earlier = contents(export_and_wait(self, s, "prj2"))
                add_cube(s)
                os.chmod(s.workdir, 0o555)
                try:
                    before = sorted(os.listdir(s.workdir))
                    s.key("ctrl+e")
                    self.assertEqual(failure_line(s, "Permission denied"), "Could not write prj2.glb: Permission denied")
                    assert_healthy(self, s, "after an export into a read-only directory")
                    self.assertEqual(contents(earlier.keys()), earlier)
                    self.assertEqual(sorted(os.listdir(s.workdir)), before)
                finally:
                    os.chmod(s.workdir, 0o755)
                again = contents(export_and_wait(self, s, "prj2"))
                self.assertTrue(all(again[p] != earlier[p] for p in earlier), "stale after the fault")
        finally:
            if wrapper:
                shutil.rmtree(os.path.dirname(wrapper), ignore_errors=True)

    def test_a_full_disk_says_why_and_keeps_the_earlier_set(self):
        with small_disk(self, "small_export_disk", "4m") as mount_point:
            with Session(name="export_full_disk", out_dir=mount_point) as s:
                paths = export_and_wait(self, s, "prj2")
                earlier = contents(paths)
                add_cube(s)
                # Fill the disk but for room of about the .glb alone: the export stops at a
                # later file, and none of the three may change.
                room = len(earlier[paths[0]]) + 8192
                filler = fill_disk(mount_point, room)
                before = sorted(os.listdir(s.workdir))
                s.key("ctrl+e")
                failure_line(s, "No space left on device")
                assert_healthy(self, s, "after an export onto a full disk")
                self.assertEqual(contents(paths), earlier)
                self.assertEqual(sorted(os.listdir(s.workdir)), before)
                self.assertTrue([l for l in s.stderr_text().splitlines()
                                 if l.startswith("Failed to write file: prj2.")
                                 and l.endswith(": No space left on device")], s.stderr_text())

                os.remove(filler)
                again = contents(export_and_wait(self, s, "prj2"))
                self.assertTrue(all(again[p] != earlier[p] for p in earlier), "stale after the fault")


if __name__ == "__main__":
    unittest.main()
