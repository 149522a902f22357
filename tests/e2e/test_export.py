"""End to end: Ctrl+E writes each scene's mesh as .glb, .obj and .stl, F12 saves a picture of
the window, G switches smooth shading of the scene on screen.

The mesh files are read back with Assimp's own command-line tool (`assimp info`), which must
find triangles only (no lines, no points), as many faces as the scene's OFF file has once
equal positions are welded and triangles without area dropped, and one mesh per object in
the .glb and .obj (the objects scene starts with four, the teapot's parts) but one solid in
the .stl.
"""

import glob
import os
import re
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import CONVERT, Image, Session, read_off  # noqa: E402

W, H = 1024, 768
WRITE = (70, H - 60)           # every scene's write button: left 10, bottom 50, 120 x 20
FPS_BOX = (0, H - 25, 95, H)    # x0, y0, x1, y1 (y from the top) around "FPS: ..."
STATUS_BOX = (200, H - 70, 700, H - 48)   # around the status line

# Tab (window y of its middle), the OFF file its write button writes, how many triangles of
# it have two equal corners at the defaults (the patch poles of the teapot) and how many
# objects the scene holds.
SCENES = [
    ("Project 1 Part A", 20, "prj1_part_a.off", 0, 1),
    ("Project 1 Part C", 50, "prj1_part_c.off", 0, 1),
    ("Project 2 Part A/C", 80, "prj2.off", 72, 4),
    ("Project 2 Part B", 110, "prj2_B.off", 40, 1),
]


def cleaned_face_count(path):
    """Faces of an OFF file left once vertices at equal positions are one and triangles of
    zero area are dropped; also the number dropped."""
    vertices, faces = read_off(path)
    first = {}
    welded = [first.setdefault(v, i) for i, v in enumerate(vertices)]
    kept = 0
    for a, b, c in faces:
        a, b, c = welded[a], welded[b], welded[c]
        if a == b or b == c or c == a:
            continue
        p, q, r = vertices[a], vertices[b], vertices[c]
        u = [q[k] - p[k] for k in range(3)]
        v = [r[k] - p[k] for k in range(3)]
        n = (u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0])
        if n == (0.0, 0.0, 0.0):
            continue
        kept += 1
    return kept, len(faces) - kept


def assimp_info(path):
    """(faces, primitive types, meshes) as `assimp info` reports them."""
    result = subprocess.run(["assimp", "info", path], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, timeout=60)
    if result.returncode != 0:
        raise AssertionError("assimp info %s failed:\n%s" % (path, result.stdout))
    fields = {}
    for key, value in re.findall(r"^([A-Za-z][A-Za-z .()]*?):\s+(.*)$", result.stdout, re.M):
        fields.setdefault(key, value)   # the summary comes first; "Meshes:" heads a table later
    return int(fields["Faces"]), fields["Primitive Types"].strip(), int(fields["Meshes"])


def read_png(path):
    """A PNG as an Image, through ImageMagick."""
    blob = subprocess.run([CONVERT, path, "-depth", "8", "ppm:-"], stdout=subprocess.PIPE,
                          check=True, timeout=30).stdout
    return Image.from_ppm(blob)


def in_box(x, y, box):
    return box[0] <= x < box[2] and box[1] <= y < box[3]


class ExportTest(unittest.TestCase):
    def test_ctrl_e_in_every_scene_writes_three_readable_meshes(self):
        with Session(name="export") as s:
            for label, tab_y, off_name, poles, objects in SCENES:
                with self.subTest(scene=label):
                    s.click(100, tab_y)
                    s.click(*WRITE)
                    off = s.wait_for_file(off_name)
                    expected, dropped = cleaned_face_count(off)
                    self.assertEqual(dropped, poles)
                    before = time.time() - 1
                    s.key("ctrl+e")
                    stem = off_name[:-len(".off")]
                    for extension in (".glb", ".obj", ".stl"):
                        name = stem + extension
                        path = s.wait_for_file(name, newer_than=before)
                        faces, kinds, meshes = assimp_info(path)
                        self.assertEqual(meshes, 1 if extension == ".stl" else objects, name)
                        self.assertEqual(faces, expected, name)
                        self.assertEqual(kinds, "triangles", name)
                        self.assertEqual(glob.glob(os.path.join(s.workdir, name + ".*")), [])
                    wrote = ["Wrote %s%s" % (stem, e) for e in (".glb", ".obj", ".stl")]
                    s.wait_until(lambda: all(line in s.console_lines() for line in wrote))
            # The start-up report stays as it was, and nothing but the written names follows.
            lines = s.console_lines()
            self.assertEqual(lines[:4], ["world fov: 45", "world aspect: 1.33333",
                                         "world nearPlane: 1", "world farPlane: 100000"])
            self.assertTrue(all(line.startswith("Wrote ") for line in lines[4:]), lines)
            self.assertEqual(len(lines), 4 + 3 * len(SCENES))
            self.assertEqual(s.stderr_text(), "")

    def test_a_failed_write_keeps_the_earlier_set_and_planted_names_are_left_alone(self):
        with Session(name="export-fault") as s:
            before = time.time() - 1
            s.key("ctrl+e")
            for name in ("prj2.glb", "prj2.obj", "prj2.stl"):
                s.wait_for_file(name, newer_than=before)
            s.wait_until(lambda: "Wrote prj2.stl" in s.console_lines())
            earlier = {}
            for name in ("prj2.glb", "prj2.obj"):
                with open(os.path.join(s.workdir, name), "rb") as f:
                    earlier[name] = f.read()
            # A directory in place of the STL: no file of the set is replaced.
            # A link where the OBJ's temporary file used to go, pointing at another file.
            victim = os.path.join(s.workdir, "victim.txt")
            with open(victim, "w") as f:
                f.write("precious\n")
            os.symlink("victim.txt", os.path.join(s.workdir, "prj2.obj.writing"))
            os.remove(os.path.join(s.workdir, "prj2.stl"))
            os.mkdir(os.path.join(s.workdir, "prj2.stl"))
            s.click(70, H - 450)            # "Add Cube": the mesh changes
            s.key("ctrl+e")
            s.wait_until(lambda: "Could not write prj2.stl: Is a directory" in s.console_lines())
            self.assertIn("Failed to write file: prj2.stl", s.stderr_text())
            for name, content in earlier.items():
                with open(os.path.join(s.workdir, name), "rb") as f:
                    self.assertEqual(f.read(), content, name)
            with open(victim) as f:
                self.assertEqual(f.read(), "precious\n")
            self.assertTrue(os.path.islink(os.path.join(s.workdir, "prj2.obj.writing")))
            self.assertFalse(os.path.islink(os.path.join(s.workdir, "prj2.obj")))
            self.assertTrue(os.path.isdir(os.path.join(s.workdir, "prj2.stl")))
            self.assertEqual(os.listdir(os.path.join(s.workdir, "prj2.stl")), [])
            self.assertFalse([n for n in os.listdir(s.workdir) if n.endswith(".writing")
                              and n != "prj2.obj.writing"])
            for name in ("prj2.glb", "prj2.obj", "prj2.stl"):
                self.assertEqual(s.console_lines().count("Wrote " + name), 1)
            # Out of the way again, the next export writes all three.
            os.rmdir(os.path.join(s.workdir, "prj2.stl"))
            third = time.time()
            s.key("ctrl+e")
            s.wait_for_file("prj2.stl", newer_than=third)
            s.wait_until(lambda: s.console_lines().count("Wrote prj2.stl") == 2)
            for name in ("prj2.glb", "prj2.obj"):
                self.assertEqual(s.console_lines().count("Wrote " + name), 2)

    def test_f12_saves_the_window_without_the_fps_line(self):
        with Session(name="picture") as s:
            s.key("F12")
            found = s.wait_until(
                lambda: glob.glob(os.path.join(s.workdir, "workbench-*.png")), timeout=10)
            self.assertEqual(len(found), 1)
            name = os.path.basename(found[0])
            self.assertRegex(name, r"^workbench-\d{8}-\d{6}\.png$")
            s.wait_until(lambda: "Wrote " + name in s.console_lines())
            time.sleep(0.2)   # complete: the line comes after the rename
            picture = read_png(found[0])
            # The status line names the picture for four seconds after it was taken; the
            # window is compared once it has gone.
            s.wait_until(lambda: s.grab().region(*STATUS_BOX) == picture.region(*STATUS_BOX),
                         timeout=15, interval=0.25)
            shot = read_png(s.screenshot("window"))
            self.assertEqual((picture.width, picture.height), (W, H))
            self.assertEqual((shot.width, shot.height), (W, H))
            differ = [(x, y) for y in range(H) for x in range(W)
                      if not in_box(x, y, FPS_BOX) and picture.pixel(x, y) != shot.pixel(x, y)]
            self.assertEqual(differ[:10], [])
            # The screenshot shows the white FPS text there; the picture does not.
            white = lambda img: sum(1 for y in range(FPS_BOX[1], FPS_BOX[3])
                                    for x in range(FPS_BOX[0], FPS_BOX[2])
                                    if min(img.pixel(x, y)) > 200)
            self.assertGreater(white(shot), 20)
            self.assertEqual(white(picture), 0)

    def test_g_switches_smooth_shading_of_the_scene_on_screen_only(self):
        with Session(name="smooth") as s:
            view = (300, 100, W, H - 100)   # the teapot, clear of the controls

            def picture():
                img = s.grab()
                return [img.pixel(x, y) for y in range(view[1], view[3], 4)
                        for x in range(view[0], view[2], 4)]
            flat = picture()
            s.key("g")
            smooth = s.wait_until(lambda: (lambda p: p if p != flat else None)(picture()))
            changed = sum(1 for a, b in zip(flat, smooth) if a != b)
            self.assertGreater(changed, 200)
            # Only the shading changes: what is background stays background.
            background = lambda p: max(p) - min(p) < 60 and p[2] < 160 and p[0] < 120
            self.assertEqual([background(p) for p in flat], [background(p) for p in smooth])
            # Another scene is still flat; back here it is smooth; G again restores the picture.
            s.click(100, 110)
            s.click(100, 80)
            s.wait_until(lambda: picture() == smooth)
            s.key("g")
            s.wait_until(lambda: picture() == flat)


if __name__ == "__main__":
    unittest.main()
