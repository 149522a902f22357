"""The Debian package: `cpack -G DEB` in the build tree makes workbench_VERSION_ARCH.deb with
its run-time dependencies from dpkg-shlibdeps, a description and the installed files, and the
program in it runs; Debian's checker, lintian (installed on demand by install_lintian in
scripts/lib/common.sh), finds no error and no warning in it. Nothing of the workbench is
installed into the system."""

import gzip
import os
import shutil
import subprocess
import tempfile
import unittest

PATCH_FILES = ["new_teapot.bcbpf", "new_teapot_body.bcbpf", "new_teapot_cover.bcbpf",
               "new_teapot_handle.bcbpf", "new_teapot_sprout.bcbpf"]
DOCS = ["README.md", "changelog.gz", "copyright", "file-formats.md", "workspace-format.md"]
PACKAGED_FILES = sorted(
    ["./usr/bin/workbench", "./usr/lib/workbench/modules/workbench_step.so",
     "./usr/share/applications/workbench.desktop",
     "./usr/share/icons/hicolor/256x256/apps/workbench.png", "./usr/share/man/man1/workbench.1.gz"]
    + ["./usr/share/doc/workbench/" + name for name in DOCS]
    + ["./usr/share/workbench/" + name for name in PATCH_FILES])
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
# Libraries the program and its STEP module link, by the start of the Debian package that
# holds each (the CAD kernel's STEP toolkits: the module's).
LINKED = ["libc6", "libstdc++6", "libglut", "libglu1", "libopengl0", "libtinygltf", "libpng16",
          "libocct-data-exchange"]


def run(args, **kwargs):
    return subprocess.run(args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                          timeout=600, **kwargs)


class DebianPackageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        root = os.environ.get("WORKBENCH_TEST_OUT") or tempfile.gettempdir()
        os.makedirs(root, exist_ok=True)
        cls.out = tempfile.mkdtemp(prefix="debian_package-", dir=root)
        cls.version = os.environ["WORKBENCH_VERSION"]
        cls.arch = run(["dpkg", "--print-architecture"]).stdout.strip()
        made = run(["cpack", "-G", "DEB", "-B", cls.out], cwd=os.environ["WORKBENCH_BUILD_DIR"])
        if made.returncode != 0:
            raise AssertionError("cpack failed:\n%s%s" % (made.stdout, made.stderr))
        cls.deb = os.path.join(cls.out, "workbench_%s_%s.deb" % (cls.version, cls.arch))

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.out, ignore_errors=True)

    def field(self, name):
        result = run(["dpkg-deb", "--field", self.deb, name])
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.strip()

    def test_named_after_the_version_and_architecture(self):
        self.assertTrue(os.path.isfile(self.deb), os.listdir(self.out))
        self.assertEqual(self.field("Package"), "workbench")
        self.assertEqual(self.field("Version"), self.version)
        self.assertEqual(self.field("Architecture"), self.arch)

    def test_info_names_the_dependencies_and_a_description(self):
        info = run(["dpkg-deb", "--info", self.deb])
        self.assertEqual(info.returncode, 0, info.stderr)
        depends = [d.strip() for d in self.field("Depends").split(",")]
        for library in LINKED:
            with self.subTest(library=library):
                self.assertTrue(any(d.startswith(library) for d in depends), depends)
        self.assertIn(" Depends: ", info.stdout)
        description = self.field("Description").splitlines()
        self.assertEqual(description[0], "interactive 3-D workbench for curve and surface modelling")
        self.assertGreater(len(description), 2)
        self.assertTrue(all(line.startswith(" ") and len(line) <= 80 for line in description[1:]),
                        description)
        self.assertEqual(self.field("Section"), "graphics")

    def test_contents_are_the_installed_files_under_usr(self):
        contents = run(["dpkg-deb", "--contents", self.deb])
        self.assertEqual(contents.returncode, 0, contents.stderr)
        files = sorted(line.split()[-1] for line in contents.stdout.splitlines()
                       if not line.startswith("d"))
        self.assertEqual(files, PACKAGED_FILES)

    def test_the_packaged_program_runs(self):
        tree = os.path.join(self.out, "unpacked")
        self.assertEqual(run(["dpkg-deb", "--extract", self.deb, tree]).returncode, 0)
        binary = os.path.join(tree, "usr", "bin", "workbench")
        described = run(["file", "--brief", binary]).stdout
        self.assertIn("ELF", described)
        self.assertIn("stripped", described.replace("not stripped", ""))
        result = run([binary, "--version"])
        self.assertEqual((result.returncode, result.stdout), (0, "workbench %s\n" % self.version))

    def test_lintian_finds_no_error_and_no_warning(self):
        installed = run(["bash", "-c", 'source "$1/scripts/lib/common.sh" && install_lintian',
                         "install", ROOT])
        self.assertEqual(installed.returncode, 0, installed.stdout + installed.stderr)
        # Errors and warnings only (informational tags are shown, not counted).
        command = ["lintian", "--fail-on", "error,warning", "--info", self.deb]
        if os.geteuid() == 0:
            command.insert(1, "--allow-root")
        result = run(command)
        tags = [line for line in result.stdout.splitlines() if line[:2] in ("E:", "W:")]
        self.assertEqual(tags, [], result.stdout + result.stderr)
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)

    def test_changelog_and_manual_are_compressed_without_a_time_stamp(self):
        tree = os.path.join(self.out, "unpacked_docs")
        self.assertEqual(run(["dpkg-deb", "--extract", self.deb, tree]).returncode, 0)
        for path in ("usr/share/doc/workbench/changelog.gz", "usr/share/man/man1/workbench.1.gz"):
            with self.subTest(path=path):
                with open(os.path.join(tree, path), "rb") as f:
                    head = f.read(10)
                self.assertEqual(head[:2], b"\x1f\x8b")           # gzip
                self.assertEqual(head[4:8], b"\x00\x00\x00\x00")  # no time stamp (gzip -n)
                self.assertEqual(head[8], 2)                       # best compression
        with gzip.open(os.path.join(tree, "usr/share/doc/workbench/changelog.gz"), "rt") as f:
            first = f.readline()
        self.assertEqual(first, "workbench (%s) unstable; urgency=medium\n" % self.version)


if __name__ == "__main__":
    unittest.main()
