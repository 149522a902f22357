"""End to end: Ctrl+Shift+E writes the active scene's surfaces exactly as NAME.step beside its
OFF name, which OpenCASCADE's reader accepts with the bodies and faces each scene has; a
directory the program may not write gets the system's reason and keeps the earlier file. The
writer is a module of its own (lib/workbench/modules/workbench_step.so), which the program opens at the
first STEP write only; without it the program starts, draws and writes every other file, and
Ctrl+Shift+E says that the module is missing.

The files are read back with the test tool step_check (WORKBENCH_STEP_CHECK), which prints
"bodies N" and one line "body FACES SOLIDS FREE_EDGES VOLUME NAME" per body.
"""

import os
import re
import shutil
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session, binary_without_data, nobody_wrapper  # noqa: E402

W, H = 1024, 768
STATUS_BOX = (200, H - 70, 700, H - 48)   # around the status line (x0, y0, x1, y1 from the top)

# Tab (window y of its middle), the STEP file and its bodies at the defaults:
# (faces, solids, name) each.
SCENES = [
    ("Project 1 Part A", 20, "prj1_part_a.step", [(2, 0, "Surface of revolution")]),
    ("Project 1 Part C", 50, "prj1_part_c.step", [(4, 0, "Coons surface")]),
    ("Project 2 Part A/C", 80, "prj2.step",
     [(16, 0, "new_teapot_body"), (4, 0, "new_teapot_handle"), (8, 0, "new_teapot_cover"),
      (4, 0, "new_teapot_sprout")]),
    ("Project 2 Part B", 110, "prj2_B.step", [(32, 0, "new_teapot")]),
]


def step_check(path):
    """[(faces, solids, free edges, volume, name)] of the bodies the reader finds in `path`."""
    tool = os.environ["WORKBENCH_STEP_CHECK"]
    result = subprocess.run([tool, path], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                            text=True, timeout=120)
    if result.returncode != 0:
        raise AssertionError("the reader did not accept %s:\n%s" % (path, result.stdout))
    lines = result.stdout.splitlines()
    count = int(lines[0].split()[1])
    bodies = []
    for line in lines[1:1 + count]:
        _, faces, solids, free, volume, name = line.split(" ", 5)
        bodies.append((int(faces), int(solids), int(free), float(volume), name))
    return bodies


def temporary_files(s):
    """The temporary files (NAME.XXXXXX.writing) in the working directory: none may stay."""
    return [n for n in os.listdir(s.workdir) if n.endswith(".writing")]


def status_has_text(s):
    """True when the status line shows some light text over the scene."""
    image = s.grab()
    x0, y0, x1, y1 = STATUS_BOX
    for y in range(y0, y1, 2):
        for x in range(x0, x1, 2):
            r, g, b = image.pixel(x, y)
            if min(r, g, b) > 200:
                return True
    return False


class StepExportTest(unittest.TestCase):
    def test_ctrl_shift_e_in_every_scene_writes_a_file_the_reader_accepts(self):
        with Session(name="step_export") as s:
            for label, tab_y, name, expected in SCENES:
                with self.subTest(scene=label):
                    s.click(100, tab_y)
                    before = time.time() - 1
                    s.key("ctrl+shift+e")
                    path = s.wait_for_file(name, timeout=30, newer_than=before)
                    s.wait_until(lambda: "Wrote " + name in s.console_lines())
                    bodies = step_check(path)
                    self.assertEqual([(f, solids, n) for f, solids, _, _, n in bodies], expected)
                    if name == "prj2_B.step":
                        # The morphed teapot's four shells carry names of their own.
                        with open(path) as f:
                            text = f.read()
                        parts = sorted(set(re.findall(r"'(new_teapot part \d+)'", text)))
                        self.assertEqual(parts, ["new_teapot part %d" % k for k in range(1, 5)])
                    self.assertEqual(temporary_files(s), [])
                    # Ctrl+Shift+E writes the STEP file only, not the meshes of Ctrl+E.
                    stem = name[:-len(".step")]
                    for extension in (".glb", ".obj", ".stl"):
                        self.assertFalse(os.path.exists(os.path.join(s.workdir, stem + extension)))
            self.assertTrue(status_has_text(s))
            s.screenshot("after_step_writes")
            lines = s.console_lines()
            self.assertEqual(lines[4:], ["Wrote " + name for _, _, name, _ in SCENES])
            self.assertEqual(s.stderr_text(), "")

    def test_an_added_cube_is_a_closed_solid_of_its_size(self):
        with Session(name="step_cube") as s:
            s.click(70, H - 450)            # "Add Cube": edge 30 at the defaults
            before = time.time() - 1
            s.key("ctrl+shift+e")
            path = s.wait_for_file("prj2.step", timeout=30, newer_than=before)
            bodies = step_check(path)
            self.assertEqual(len(bodies), 5)
            faces, solids, free, volume, name = bodies[4]
            self.assertEqual((faces, solids, free, name), (6, 1, 0, "Cube 1"))
            self.assertAlmostEqual(volume, 27000.0, delta=0.03)

    def test_an_empty_scene_writes_nothing_and_says_so(self):
        with Session(name="step_empty") as s:
            # The session saved, its objects taken out, opened again: no object left.
            s.key("ctrl+s")
            session = s.wait_for_file("workbench.session", timeout=30)
            with open(session) as f:
                lines = f.read().splitlines()
            start = next(i for i, line in enumerate(lines) if line.startswith("count "))
            end = lines.index("morph")
            with open(session, "w") as f:
                f.write("\n".join(lines[:start] + ["count 0"] + lines[end:]) + "\n")
            x0, y0, x1, y1 = STATUS_BOX
            s.wait_until(lambda: status_has_text(s))
            saved = s.grab().region(x0, y0, x1, y1)
            s.key("ctrl+o")
            s.wait_until(lambda: s.grab().region(x0, y0, x1, y1) != saved, timeout=30)
            opened = s.grab().region(x0, y0, x1, y1)
            s.key("ctrl+shift+e")
            s.wait_until(lambda: s.grab().region(x0, y0, x1, y1) != opened, timeout=30)
            s.screenshot("empty_status")
            self.assertFalse(os.path.exists(os.path.join(s.workdir, "prj2.step")))
            self.assertEqual(temporary_files(s), [])
            self.assertNotIn("Wrote prj2.step", s.console_lines())
            self.assertEqual(s.stderr_text(), "")

    def test_a_read_only_directory_gives_the_reason_and_keeps_the_earlier_file(self):
        wrapper = nobody_wrapper("step_as_nobody")
        try:
            with Session(name="step_read_only", binary=wrapper) as s:
                before = time.time() - 1
                s.key("ctrl+shift+e")
                path = s.wait_for_file("prj2.step", timeout=30, newer_than=before)
                with open(path, "rb") as f:
                    earlier = f.read()
                s.click(70, H - 450)        # "Add Cube": the surfaces change
                os.chmod(s.workdir, 0o555)
                try:
                    listing = sorted(os.listdir(s.workdir))
                    s.key("ctrl+shift+e")
                    failure = "Failed to write file: prj2.step: Permission denied"
                    s.wait_until(lambda: failure in s.stderr_text().splitlines(), timeout=30)
                    # Standard output says it in the form of every other write.
                    s.wait_until(lambda: "Could not write prj2.step: Permission denied"
                                 in s.console_lines(), timeout=10)
                    self.assertTrue(s.running())
                    with open(path, "rb") as f:
                        self.assertTrue(f.read() == earlier, "the earlier file was changed")
                    self.assertEqual(sorted(os.listdir(s.workdir)), listing)
                    s.screenshot("read_only_status")
                finally:
                    os.chmod(s.workdir, 0o755)
                again = time.time()
                s.key("ctrl+shift+e")
                s.wait_for_file("prj2.step", timeout=30, newer_than=again)
                self.assertEqual(len(step_check(path)), 5)
        finally:
            if wrapper:
                shutil.rmtree(os.path.dirname(wrapper), ignore_errors=True)



def mapped_files(s):
    """The files the running program has mapped into its memory (its shared libraries)."""
    with open("/proc/%d/maps" % s.process.pid) as f:
        return {line.split()[-1] for line in f if len(line.split()) >= 6}


def kernel_mapped(s):
    return any("/libTK" in path for path in mapped_files(s))


class StepModuleTest(unittest.TestCase):
    def test_the_cad_kernel_is_loaded_at_the_first_step_write_only(self):
        with Session(name="step_module_late") as s:
            s.key("ctrl+e")
            s.wait_for_file("prj2.stl", timeout=30)
            s.wait_until(lambda: "Wrote prj2.stl" in s.console_lines(), timeout=30)
            self.assertFalse(kernel_mapped(s), "the CAD kernel was loaded before a STEP write")
            self.assertFalse(any(p.endswith("workbench_step.so") for p in mapped_files(s)))
            s.key("ctrl+shift+e")
            s.wait_until(lambda: "Wrote prj2.step" in s.console_lines(), timeout=30)
            self.assertTrue(kernel_mapped(s))
            self.assertTrue(any(p.endswith("/lib/workbench/modules/workbench_step.so")
                                for p in mapped_files(s)))

    def test_without_the_module_everything_else_works_and_ctrl_shift_e_says_what_is_missing(self):
        binary = binary_without_data("step_module_missing")
        root = os.path.dirname(os.path.dirname(binary))
        try:
            with Session(name="step_module_missing", binary=binary) as s:
                # It started and drew its first frame (the session waits for it); every
                # other file is written.
                s.click(100, 20)                    # the revolution tab
                s.click(70, H - 60)                 # the write button
                s.wait_for_file("prj1_part_a.off", timeout=30)
                s.key("ctrl+e")
                for name in ("prj1_part_a.glb", "prj1_part_a.obj", "prj1_part_a.stl"):
                    s.wait_for_file(name, timeout=30)
                s.key("ctrl+s")
                s.wait_for_file("workbench.session", timeout=30)
                s.key("F12")
                s.wait_until(lambda: any(n.startswith("workbench-") and n.endswith(".png")
                                         for n in os.listdir(s.workdir)), timeout=30)
                x0, y0, x1, y1 = STATUS_BOX
                time.sleep(0.2)
                before = s.grab().region(x0, y0, x1, y1)
                s.key("ctrl+shift+e")
                expected = ("Failed to write file: prj1_part_a.step: "
                            "the STEP module workbench_step.so is missing")
                s.wait_until(lambda: expected in s.stderr_text().splitlines(), timeout=30)
                s.wait_until(lambda: s.grab().region(x0, y0, x1, y1) != before, timeout=10)
                s.screenshot("module_missing_status")
                self.assertTrue(s.running())
                self.assertFalse(os.path.exists(os.path.join(s.workdir, "prj1_part_a.step")))
                self.assertFalse(kernel_mapped(s))
                self.assertEqual(s.stderr_text().splitlines(), [expected])
                # The scene still draws and writes after it.
                s.click(100, 80)                    # the objects tab
                s.click(70, H - 60)
                s.wait_for_file("prj2.off", timeout=30)
        finally:
            shutil.rmtree(root, ignore_errors=True)

if __name__ == "__main__":
    unittest.main()
