"""End to end: the files of one scene agree with each other and with the programs that read
them. With two overlapping teapots and two overlapping cubes added to the default objects,
Ctrl+E and Ctrl+Shift+E write a .glb, .obj, .stl and .step that name the same objects (glTF
nodes and meshes, OBJ groups, STEP bodies; the STL header names the program and the scene),
whose OBJ groups share no vertex index, whose STL and STEP boxes agree in their common Z-up
axes (and the glTF's, in metres and Y-up), and whose cube corners carry their faces' normals.
A full-turn revolution with both profile ends on the axis at a slice angle of 7 degrees (360
is no multiple of 7) exports closed: admesh finds one part and no open edge in its STL, whose
volume is within 1 % of the STEP solid's.

The glTF validator, admesh, Assimp's command-line tool and OpenCASCADE's reader (the test tool
step_check) read the files."""

import json
import os
import re
import struct
import subprocess
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from workbench_e2e import Session  # noqa: E402
from reliability_checks import Controls  # noqa: E402
from test_export_readers import admesh, validate_glb, validator_dir  # noqa: E402
from test_step_export import step_check  # noqa: E402

HEIGHT = 768
EXTENSIONS = (".glb", ".obj", ".stl")


def click(s, pos):
    s.click(*pos)
    time.sleep(0.15)


def export_all(s, stem):
    """Ctrl+E and Ctrl+Shift+E, waiting for the four "Wrote" lines; the paths by extension."""
    names = [stem + e for e in EXTENSIONS + (".step",)]
    counts = {n: s.console_lines().count("Wrote " + n) for n in names}
    s.key("ctrl+e")
    s.wait_until(lambda: all(s.console_lines().count("Wrote " + stem + e) > counts[stem + e]
                             for e in EXTENSIONS), timeout=60)
    s.key("ctrl+shift+e")
    s.wait_until(lambda: s.console_lines().count("Wrote " + stem + ".step") > counts[stem + ".step"],
                 timeout=60)
    return {os.path.splitext(n)[1]: os.path.join(s.workdir, n) for n in names}


# ---- The formats, read as plainly as possible ---------------------------------------------

def read_glb(path):
    """(JSON document, binary chunk) of a .glb file."""
    with open(path, "rb") as f:
        data = f.read()
    magic, version, _ = struct.unpack_from("<4sII", data, 0)
    assert magic == b"glTF" and version == 2, (magic, version)
    length, kind = struct.unpack_from("<I4s", data, 12)
    assert kind == b"JSON"
    document = json.loads(data[20:20 + length])
    binary_at = 20 + length
    blength, bkind = struct.unpack_from("<I4s", data, binary_at)
    assert bkind == b"BIN\0"
    return document, data[binary_at + 8:binary_at + 8 + blength]


def glb_accessor(document, binary, index):
    """The values of accessor `index` (float VEC3 or uint32 SCALAR) as a list of tuples/ints."""
    accessor = document["accessors"][index]
    view = document["bufferViews"][accessor["bufferView"]]
    start = view.get("byteOffset", 0) + accessor.get("byteOffset", 0)
    if accessor["type"] == "VEC3":
        return [struct.unpack_from("<3f", binary, start + 12 * k) for k in range(accessor["count"])]
    return list(struct.unpack_from("<%dI" % accessor["count"], binary, start))


def read_obj(path):
    """[(group name, set of vertex indices its faces use)] and the file's lines."""
    groups = []
    with open(path) as f:
        lines = f.read().splitlines()
    for line in lines:
        if line.startswith("g "):
            groups.append((line[2:], set()))
        elif line.startswith("f "):
            for corner in line.split()[1:]:
                groups[-1][1].add(int(corner.split("/")[0]))
    return groups, lines


def read_stl(path):
    """(80-byte header, [facet corners]) of a binary STL."""
    with open(path, "rb") as f:
        data = f.read()
    count = struct.unpack_from("<I", data, 80)[0]
    assert len(data) == 84 + 50 * count, (len(data), count)
    facets = []
    for k in range(count):
        values = struct.unpack_from("<12f", data, 84 + 50 * k)
        facets.append((values[3:6], values[6:9], values[9:12]))
    return data[:80], facets


def step_box(path):
    """The box around every body of `path` in the file's axes, as OpenCASCADE's reader finds
    it (the last line of step_check's report): (low, high)."""
    result = subprocess.run([os.environ["WORKBENCH_STEP_CHECK"], path], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, timeout=120)
    if result.returncode != 0:
        raise AssertionError("the reader did not accept %s:\n%s" % (path, result.stdout))
    box = [float(v) for v in result.stdout.splitlines()[-1].split()[1:]]
    return box[:3], box[3:]


def box_of(points):
    return ([min(p[k] for p in points) for k in range(3)], [max(p[k] for p in points) for k in range(3)])


def assert_boxes_agree(test, box, expected, tolerance, what):
    for k in range(3):
        test.assertAlmostEqual(box[0][k], expected[0][k], delta=tolerance, msg="%s low %d" % (what, k))
        test.assertAlmostEqual(box[1][k], expected[1][k], delta=tolerance, msg="%s high %d" % (what, k))


def subtract(a, b):
    return [a[k] - b[k] for k in range(3)]


def unit_normal(a, b, c):
    u, v = subtract(b, a), subtract(c, a)
    n = [u[1] * v[2] - u[2] * v[1], u[2] * v[0] - u[0] * v[2], u[0] * v[1] - u[1] * v[0]]
    length = sum(x * x for x in n) ** 0.5
    return [x / length for x in n] if length > 0 else None


class ObjectsAgreeTest(unittest.TestCase):
    def test_two_overlapping_teapots_and_cubes_agree_in_every_format(self):
        names = ["new_teapot_body", "new_teapot_handle", "new_teapot_cover", "new_teapot_sprout",
                 "new_teapot", "new_teapot 2", "Cube 1", "Cube 2"]
        with Session(name="export_agreement") as s:
            for button in ("addTeapot", "addTeapot", "addCube", "addCube"):
                click(s, Controls.centre(Controls.BUTTONS["2AC"][button], HEIGHT))
            paths = export_all(s, "prj2")
            s.screenshot("two_teapots_two_cubes")

            # glTF: one node and one mesh per object, of the same name; clean in the validator.
            document, binary = read_glb(paths[".glb"])
            self.assertEqual([n["name"] for n in document["nodes"]], names)
            self.assertEqual([m["name"] for m in document["meshes"]], names)
            self.assertTrue(all("scale" not in n and "matrix" not in n for n in document["nodes"]))
            errors, warnings, messages = validate_glb(paths[".glb"], validator_dir())
            self.assertEqual((errors, warnings), (0, 0), messages)

            # OBJ: the same names, each group's faces on vertices of its own.
            groups, lines = read_obj(paths[".obj"])
            self.assertEqual([g for g, _ in groups], names)
            # The object lines carry the same names, spaces as underscores (Assimp's reader
            # takes an object name up to its first space, and would merge "Cube 1" and "Cube 2").
            self.assertEqual([l[2:] for l in lines if l.startswith("o ")],
                             [n.replace(" ", "_") for n in names])
            for k, (name, used) in enumerate(groups):
                for other, theirs in groups[k + 1:]:
                    self.assertFalse(used & theirs, "%s and %s share vertices" % (name, other))
            # Assimp reads one node with a mesh per group, named as it (its info command finds
            # the two overlapping teapots, and cubes, to be instances of one mesh each).
            info = subprocess.run(["assimp", "info", paths[".obj"]], stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT, text=True, timeout=120).stdout
            hierarchy = info[info.index("Node hierarchy"):]
            self.assertEqual(re.findall(r"([^\s\u2500-\u257f][^\n]*?) \(mesh \d+\)", hierarchy), names, hierarchy)

            # STEP: the same bodies, in the same order.
            self.assertEqual([b[4] for b in step_check(paths[".step"])], names)

            # STL: the header names the program and the scene; its box is the STEP's, both Z-up.
            header, facets = read_stl(paths[".stl"])
            self.assertTrue(header.startswith(b"Curve & Surface Workbench: Project 2 Part A/C"), header)
            stl_box = box_of([p for facet in facets for p in facet])
            size = max(stl_box[1][k] - stl_box[0][k] for k in range(3))
            # The mesh's samples lie on the surfaces: its box is within the sampling's chords.
            assert_boxes_agree(self, stl_box, step_box(paths[".step"]), 0.01 * size, "STL against STEP")
            # The glTF in metres and Y-up is the same box turned: (x, y, z) -> (x, -z, y).
            positions = []
            for mesh in document["meshes"]:
                positions += glb_accessor(document, binary, mesh["primitives"][0]["attributes"]["POSITION"])
            low, high = box_of(positions)
            turned = ([1000 * low[0], -1000 * high[2], 1000 * low[1]],
                      [1000 * high[0], -1000 * low[2], 1000 * high[1]])
            assert_boxes_agree(self, turned, stl_box, 1e-3 * size, "glTF against STL")

            # The cubes' corners carry their faces' normals; no normal anywhere against its face.
            for mesh in document["meshes"]:
                attributes = mesh["primitives"][0]["attributes"]
                points = glb_accessor(document, binary, attributes["POSITION"])
                normals = glb_accessor(document, binary, attributes["NORMAL"])
                indices = glb_accessor(document, binary, mesh["primitives"][0]["indices"])
                worst = 1.0
                for t in range(0, len(indices), 3):
                    corners = indices[t:t + 3]
                    face = unit_normal(*[points[i] for i in corners])
                    if face is None:
                        continue
                    for i in corners:
                        worst = min(worst, sum(normals[i][k] * face[k] for k in range(3)))
                with self.subTest(mesh=mesh["name"]):
                    self.assertGreater(worst, 0.0)
                    if mesh["name"].startswith("Cube"):
                        self.assertGreater(worst, 0.9999)
            self.assertEqual(s.stderr_text(), "")


def closed_revolution(text):
    """A session's text with the revolution's profile ends on its axis (the vertical line
    through (1, 1, 1)) and a slice angle of 7 degrees."""
    lines = text.splitlines()
    start = lines.index("revolution")
    points = [i for i in range(start, len(lines)) if lines[i].startswith("point ")][:9]
    lines[points[0]] = "point 1 -10 1"
    lines[points[6]] = "point 1 70 1"
    slice_line = next(i for i in range(start, len(lines)) if lines[i].startswith("slice "))
    lines[slice_line] = "slice 7 %.6f" % ((7 - 5) / 55.0)
    rotation = next(i for i in range(start, len(lines)) if lines[i].startswith("rotation "))
    lines[rotation] = "rotation 360 1"
    return "\n".join(lines) + "\n"


class ClosedRevolutionTest(unittest.TestCase):
    def test_a_full_turn_at_slice_seven_is_a_closed_part_of_the_step_volume(self):
        with Session(name="closed_revolution") as s:
            session = os.path.join(s.workdir, "workbench.session")
            s.key("ctrl+s")
            s.wait_for_file("workbench.session", timeout=30)
            s.wait_until(lambda: any(l.startswith("Saved") or "workbench.session" in l
                                     for l in s.console_lines()) or os.path.getsize(session) > 0)
            time.sleep(0.5)
            with open(session) as f:
                text = f.read()
            with open(session, "w") as f:
                f.write(closed_revolution(text))
            s.key("ctrl+o")
            time.sleep(1.0)
            click(s, Controls.tab("1A"))
            paths = export_all(s, "prj1_part_a")
            s.screenshot("closed_revolution")

            bodies = step_check(paths[".step"])
            self.assertEqual(len(bodies), 1)
            faces, solids, free, volume, name = bodies[0]
            self.assertEqual((solids, free, name), (1, 0, "Surface of revolution"))

            # admesh: every facet connected along all three edges, as written ...
            report = admesh(paths[".stl"], "--exact")
            self.assertEqual(report["Total disconnected facets"], 0, report)
            self.assertEqual(report["Backwards edges"], 0, report)
            # ... and one part that its repairs leave alone.
            report = admesh(paths[".stl"])
            self.assertEqual(report["Number of parts"], 1, report)
            for repair in ("Edges fixed", "Facets added", "Facets removed", "Facets reversed"):
                self.assertEqual(report[repair], 0, (repair, report))
            self.assertGreater(volume, 0.0)
            self.assertAlmostEqual(abs(report["Volume"]), volume, delta=0.01 * volume)
            # The glTF of the same closed part passes the validator.
            errors, warnings, messages = validate_glb(paths[".glb"], validator_dir())
            self.assertEqual((errors, warnings), (0, 0), messages)


if __name__ == "__main__":
    unittest.main()
