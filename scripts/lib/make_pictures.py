"""Takes the documents' pictures with the program's own F12 picture (scripts/make_pictures).

    make_pictures.py WORKBENCH DATA_DIR DOCS_DIR ICON

Starts WORKBENCH under a private X server in a scratch working directory holding the patch
files of DATA_DIR, shows each scene at its defaults framed by Home, saves it with F12 as
DOCS_DIR/scene-<name>.png, and makes ICON (256 x 256) from the middle of the start scene's
picture with the camera drawn back (through a saved and edited session), so that the whole
teapot fits a square clear of the controls.
"""

import glob
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(ROOT, "tests", "e2e"))
from workbench_e2e import Session  # noqa: E402
from reliability_checks import Controls  # noqa: E402

# Tab, picture name; the start scene comes first, as the program opens on it.
SCENES = [("2AC", "objects"), ("1A", "revolution"), ("1C", "coons"), ("2B", "morph")]
ICON_SIZE = 256
ICON_CROP = 540      # the square of the start picture around the window's middle
ICON_DISTANCE = 1.6  # the camera's distance to the teapot for the icon, against Home's
STATUS_LINE = (195, 698, 700, 720)   # left, top, right, bottom (y from the top) of its text


def settled(session):
    """Waits until two grabs a few frames apart show the same 3-D view (the FPS line at the
    bottom left aside)."""
    def view():
        image = session.grab()
        _, _, w, h = session.window_geometry()
        return [image.pixel(x, y) for y in range(0, h - 40, 24) for x in range(230, w, 24)]
    last = view()
    for _ in range(50):
        time.sleep(0.2)
        now = view()
        if now == last:
            return
        last = now
    raise RuntimeError("the view did not settle")


def status_line_clear(session):
    """Waits until the status line (it shows for four seconds after a write) is gone, so that
    it is not in the next picture."""
    left, top, right, bottom = STATUS_LINE

    def clear():
        image = session.grab()
        return all(min(image.pixel(x, y)) < 200
                   for y in range(top, bottom) for x in range(left, right, 2))
    session.wait_until(clear, timeout=10)


def draw_camera_back(session, factor):
    """Saves the session (Ctrl+S), moves the camera in it `factor` times as far from the
    point of its line of sight nearest the origin, and opens it again (Ctrl+O)."""
    path = os.path.join(session.workdir, "workbench.session")
    before = time.time()
    session.key("ctrl+s")
    session.wait_for_file("workbench.session", timeout=30, newer_than=before - 1)
    with open(path) as f:
        lines = f.read().split("\n")
    index = next(i for i, line in enumerate(lines) if line.startswith("camera "))
    x, y, z, yaw, pitch = (float(v) for v in lines[index].split()[1:])
    p, w = math.radians(pitch), math.radians(yaw)
    d = (math.cos(p) * math.cos(w), math.sin(p), math.cos(p) * math.sin(w))
    t = -(x * d[0] + y * d[1] + z * d[2])
    centre = (x + t * d[0], y + t * d[1], z + t * d[2])
    eye = tuple(c - factor * t * dc for c, dc in zip(centre, d))
    lines[index] = "camera %r %r %r %r %r" % (eye + (yaw, pitch))
    with open(path, "w") as f:
        f.write("\n".join(lines))
    session.key("ctrl+o")


def take_picture(session):
    """Presses F12 and returns the path of the picture it wrote."""
    status_line_clear(session)
    before = set(glob.glob(os.path.join(session.workdir, "workbench-*.png")))
    session.key("F12")

    def written():
        new = set(glob.glob(os.path.join(session.workdir, "workbench-*.png"))) - before
        return new.pop() if new else None
    path = session.wait_until(written, timeout=30)
    session.wait_for_file(os.path.basename(path), timeout=30)
    return path


def main(binary, data_dir, docs_dir, icon):
    out = tempfile.mkdtemp(prefix="workbench-pictures-")
    try:
        with Session(binary=binary, data_dir=data_dir, out_dir=out, name="pictures") as s:
            _, _, width, height = s.window_geometry()
            for tab, name in SCENES:
                s.click(*Controls.tab(tab))
                s.key("Home")
                settled(s)
                target = os.path.join(docs_dir, "scene-%s.png" % name)
                shutil.copy(take_picture(s), target)
                print("Wrote", target)
                if tab == "2AC":
                    draw_camera_back(s, ICON_DISTANCE)
                    settled(s)
                    picture = take_picture(s)
                    left, top = (width - ICON_CROP) // 2, (height - ICON_CROP) // 2
                    subprocess.run(["convert", picture, "-crop",
                                    "%dx%d+%d+%d" % (ICON_CROP, ICON_CROP, left, top), "+repage",
                                    "-resize", "%dx%d" % (ICON_SIZE, ICON_SIZE), "-strip", icon],
                                   check=True)
                    print("Wrote", icon)
    finally:
        shutil.rmtree(out, ignore_errors=True)


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    main(*(os.path.abspath(arg) for arg in sys.argv[1:]))
