#!/usr/bin/env python3
"""The drawing check over small source trees: each case writes one file and says whether the
check finds a problem in it."""
import importlib.util
import pathlib
import sys
import tempfile
import unittest

ROOT = pathlib.Path(__file__).resolve().parents[2]
SPEC = importlib.util.spec_from_file_location("check_drawing",
                                              ROOT / "scripts" / "lib" / "check_drawing.py")
check_drawing = importlib.util.module_from_spec(SPEC)
SPEC.loader.exec_module(check_drawing)

# (file under src/, its text, whether the check finds a problem)
CASES = [
    ("scenes/a_scene.cpp", "void f() { glBegin(GL_LINES); }\n", True),
    ("app/world.cpp", "void f() {\n  glColor3f(1.0f, 1.0f, 1.0f);\n}\n", True),
    ("app/world.cpp", "void f() { gluPerspective(45.0, 1.0, 1.0, 10.0); }\n", True),
    ("app/world.cpp", "void f() { glutSolidSphere(1.0, 8, 8); }\n", True),
    ("main.cpp", "int main() { glLoadIdentity(); }\n", True),
    ("app/application.cpp", "void f() { glutSwapBuffers(); glutInit(&c, v); }\n", False),
    ("scenes/a_scene.cpp", "// as gluLookAt builds it; glBegin(GL_LINES) is render's\n", False),
    ("scenes/a_scene.cpp", "/* glVertex3f(x, y, z)\n   glEnd() */\nint x;\n", False),
    ("scenes/a_scene.cpp", 'const char* t = "glBegin(";\n', False),
    ("scenes/a_scene.cpp", "void f() { drawLattice(points, edges, 12); }\n", False),
    ("render/mesh_drawing.cpp", "void f() { glBegin(GL_LINES); glEnd(); }\n", False),
    ("ui/button.cpp", "void f() { glColor4f(1, 1, 1, 1); }\n", False),
    ("platform/gl_state.cpp", "void f() { glEnable(GL_BLEND); }\n", False),
    ("geometry/mesh_draw_cache.h", "#pragma once\n", True),
    ("geometry/mesh_batch.cpp", "int x;\n", True),
    ("geometry/mesh.h", "class M {\n  mutable int cache = 0;\n};\n", True),
    ("geometry/mesh.h", "class M {\n  friend void drawMesh(const M& m);\n};\n", True),
    ("geometry/mesh.h", "class M {\n  void* device = nullptr;\n};\n", True),
    ("geometry/mesh.h", "#include <x>\nclass M {\n  MeshBatch batch;\n};\n", True),
    ("geometry/mesh.h", "auto f = [n]() mutable { return ++n; };\n", False),
    ("geometry/mesh.h", "class M {\n  friend bool operator==(const M&, const M&);\n};\n", False),
    ("geometry/mesh.h", "// drawn by render/mesh_drawing (MeshDrawCache), mutable there\n", False),
]


class CheckDrawingTest(unittest.TestCase):
    def test_cases(self):
        for name, text, faulty in CASES:
            with self.subTest(name=name, text=text):
                with tempfile.TemporaryDirectory() as root:
                    src = pathlib.Path(root) / "src"
                    path = src / name
                    path.parent.mkdir(parents=True)
                    path.write_text(text)
                    problems = check_drawing.check(src)
                    self.assertEqual(bool(problems), faulty, problems)

    def test_a_problem_names_its_file_and_line(self):
        with tempfile.TemporaryDirectory() as root:
            src = pathlib.Path(root) / "src"
            (src / "scenes").mkdir(parents=True)
            (src / "scenes" / "a.cpp").write_text("int x;\n\nvoid f() { glEnd(); }\n")
            self.assertEqual(check_drawing.check(src),
                             ["src/scenes/a.cpp:3: glEnd outside platform/, render/ and ui/"])


if __name__ == "__main__":
    sys.exit(unittest.main(argv=[sys.argv[0]], verbosity=1))
