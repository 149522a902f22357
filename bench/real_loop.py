#!/usr/bin/env python3
"""The real-loop benchmark: the workbench as a user runs it (its own GLUT main loop, timer and
buffer swaps) on the X display in $DISPLAY, against a plain reference program drawing the same
triangles, both counted from outside.

For each scene at its defaults and at its heaviest settings (largest sliders, faces and edges
shown), the program starts from a session file that sets them and records the time of every
buffer swap (WORKBENCH_FRAME_LOG, app/frame_log.h); after a warm-up the frames of a fixed
stretch of time are counted. Its write button then writes the scene's OFF file, and the
reference program (bench/reference_loop) draws that file's triangles from one static vertex
buffer for the faces and one for the edges, in the same window, under the same camera and
lights, with the same 1 ms sleep before each swap, counted the same way. Program and
reference take turns, `--repeats` times each; the table gives the medians.

Then, in the objects scene at its heaviest with four teapots, the longest gap between two
frames while each of these runs: an add (three teapots added), a write, an export (Ctrl+E),
a save (Ctrl+S), an open (Ctrl+O), a drag of the U samples slider, and an undo of that drag;
beside it the steady frame of the scene the action leaves, which no gap can undercut. The
sequence runs `--repeats` times, each in a program of its own; the table gives the medians.

    DISPLAY=:N bench/real_loop.py --workbench build/release/workbench \\
        --reference build/release/bench/workbench_reference_loop --data data

With `--base BINARY` (scripts/bench builds the commit before the last round for it, see
scripts/lib/base_build.sh) every figure of the program is set beside that build's in the same
run, each program in turn with its own session file at the same settings: the frame rates,
the start (from exec to the first buffer swap, the resident memory a second later and the
shared libraries mapped) and the steady frame with four teapots at 30 x 30 with edges.

The reference draws each edge the triangles share once, as a plain program would draw a
mesh's wireframe (earlier rounds drew each face's three edges, every shared edge twice).

Targets: program / reference at least 0.9 at the defaults and 1.1 at the heaviest settings;
program / base at least 1.0 in every scene and with four teapots; the start at most 1.05 of
the base's in time and in memory; no gap above 100 ms during any action, and none above two
steady frames while the analysis view switches, the view orbits or a slider is dragged (an
orbit and a drag draw several views or samplings: two steady frames of the heaviest). Where
a target is missed the bound that explains it is printed beside it. The exit status is 0
whether or not they are met.
"""

import argparse
import os
import statistics
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "e2e"))
import workbench_e2e  # noqa: E402

HEIGHT = 768
WRITE = (70, HEIGHT - 60)          # every scene's write button: left 10, bottom 50, 120 x 20
ADD_TEAPOT = (70, HEIGHT - 300)    # "Add Whole Teapot": left 10, bottom 290
U_SLIDER_Y = HEIGHT - 480          # "#U Samples": left 10, bottom 470, 120 x 20
U_SLIDER_MAX_X = 129               # its rightmost inner pixel: 30 samples

# Scene, its tab in the session file, the OFF file its write button writes, and the lines of
# the session file that set its heaviest settings (keyword, then the whole line), within the
# scene's own section.
SCENES = [
    ("revolution", 0, "prj1_part_a.off", "revolution",
     {"samples": "samples 80 1", "rotation": "rotation 360 1", "slice": "slice 5 0",
      "edges": "edges 1"}),
    ("Coons", 1, "prj1_part_c.off", "coons", {"u": "u 100 1", "v": "v 100 1", "edges": "edges 1"}),
    ("objects", 2, "prj2.off", "objects",
     {"u": "u 30 1", "v": "v 30 1", "edges": "edges 1", "samples": "samples 30 30"}),
    ("morph", 3, "prj2_B.off", "morph", {"edges": "edges 1"}),
]
SECTIONS = ("revolution", "coons", "objects", "morph", "end")
DEFAULTS_TARGET = 0.9
HEAVIEST_TARGET = 1.1
BASE_TARGET = 1.0
START_TARGET = 1.05
GAP_TARGET_MS = 100.0
STEADY_GAP_FRAMES = 2      # the switches: no gap above this many steady frames


def read_frames(path):
    """The swap times (seconds, monotonic clock) recorded in a frame log."""
    try:
        with open(path) as f:
            return [int(line.split()[0]) / 1e6 for line in f if line.strip()]
    except FileNotFoundError:
        return []


def read_frame_costs(path):
    """Per swap of a frame log that records processor times: (swap time, main thread's
    processor time, whole process's processor time), all in seconds; empty for a log of swap
    times alone (the reference's)."""
    try:
        with open(path) as f:
            rows = [line.split() for line in f if line.strip()]
    except FileNotFoundError:
        return []
    return [tuple(int(v) / 1e6 for v in row[:3]) for row in rows if len(row) >= 3]


def gap_costs(costs, start, end):
    """The processor time (ms) the main thread and the whole process spent between the two
    swaps of the longest gap overlapping [start, end] (as longest_gap), or None."""
    inside = [i for i, row in enumerate(costs) if start <= row[0] <= end]
    if not inside:
        return None
    first, last = max(inside[0] - 1, 0), min(inside[-1] + 1, len(costs) - 1)
    pairs = [(costs[i], costs[i + 1]) for i in range(first, last)]
    if not pairs:
        return None
    a, b = max(pairs, key=lambda pair: pair[1][0] - pair[0][0])
    return 1000.0 * (b[1] - a[1]), 1000.0 * (b[2] - a[2])


def steady_costs(costs, start, end):
    """The median processor time (ms) of a frame within [start, end] on the main thread and on
    all threads, or None."""
    inside = [row for row in costs if start <= row[0] <= end]
    if len(inside) < 3:
        return None
    return (statistics.median(1000.0 * (b[1] - a[1]) for a, b in zip(inside, inside[1:])),
            statistics.median(1000.0 * (b[2] - a[2]) for a, b in zip(inside, inside[1:])))


def cores_available():
    """The processors this benchmark (and the programs it starts, which inherit its
    affinity) may run on."""
    try:
        return len(os.sched_getaffinity(0))
    except (AttributeError, OSError):
        return os.cpu_count() or 1


def rate(frames, start, end):
    """Frames per second over [start, end]."""
    count = sum(1 for t in frames if start <= t <= end)
    return count / (end - start) if end > start else 0.0


def longest_gap(frames, start, end):
    """The longest time (ms) between two consecutive frames that overlaps [start, end],
    counting the frames just before and after the stretch."""
    inside = [t for t in frames if start <= t <= end]
    before = [t for t in frames if t < start]
    after = [t for t in frames if t > end]
    times = ([before[-1]] if before else []) + inside + ([after[0]] if after else [])
    if len(times) < 2:
        return float("inf")
    return 1000.0 * max(b - a for a, b in zip(times, times[1:]))


def session_text(base, tab, section=None, lines=None):
    """The session file `base` with tab `tab` and, in `section`, the given lines replaced."""
    out = []
    current = None
    for line in base.splitlines():
        words = line.split()
        if words and words[0] in SECTIONS:
            current = words[0]
        if words and words[0] == "tab":
            line = "tab %d" % tab
        elif words and current == section and lines and words[0] in lines:
            line = lines[words[0]]
        out.append(line)
    return "\n".join(out) + "\n"


class LoopSession(workbench_e2e.Session):
    """A run of the program on the display in $DISPLAY (the benchmark's private server),
    recording its frame times."""

    def _start_xvfb(self):
        self.display = os.environ["DISPLAY"]

    def _env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        env["WORKBENCH_FRAME_LOG"] = os.path.join(self.workdir, "frames.txt")
        return env

    def frames(self):
        return read_frames(os.path.join(self.workdir, "frames.txt"))

    def frame_costs(self):
        return read_frame_costs(os.path.join(self.workdir, "frames.txt"))

    def quit(self):
        """Escape: the program exits and its frame log is complete."""
        self.key("Escape")
        self.wait_exit(timeout=20)


def default_session(args, binary=None):
    """The session file the program (or `binary`) saves at its defaults (Ctrl+S)."""
    with LoopSession(binary=binary or args.workbench, data_dir=args.data,
                     name="real_loop_defaults") as s:
        started = time.time() - 1
        s.key("ctrl+s")
        path = s.wait_for_file("workbench.session", newer_than=started)
        with open(path) as f:
            text = f.read()
        s.quit()
    return text


def retried(run, *run_args, attempts=3):
    """`run(*run_args)`, tried again when the harness failed (a window that went away while it
    was looked for, a wait that timed out on a machine under heavy load)."""
    for attempt in range(attempts):
        try:
            return run(*run_args)
        except workbench_e2e.HarnessError as error:
            if attempt + 1 == attempts:
                raise
            print("  (run failed, trying again: %s)" % str(error).splitlines()[0], flush=True)


def program_rate(args, session, binary=None):
    return retried(_program_rate, args, session, binary or args.workbench)


def _program_rate(args, session, binary):
    """Frames per second of the program `binary` started from `session`, and the OFF file
    its scene's write button then writes (the path of a copy kept for the reference)."""
    with LoopSession(binary=binary, data_dir=args.data, name="real_loop_program",
                     args=["--session", "bench.session"],
                     files={"bench.session": session.encode()}, keep=True) as s:
        time.sleep(args.warmup)
        start = time.monotonic()
        time.sleep(args.seconds)
        end = time.monotonic()
        s.click(*WRITE)
        s.quit()
        return rate(s.frames(), start, end), s.workdir


def reference_rate(args, off_path, edges, sky_box=False):
    """Frames per second of the reference program drawing `off_path` (after the program's sky
    box, with `sky_box`)."""
    log = os.path.join(os.path.dirname(off_path), "reference_frames.txt")
    if os.path.exists(log):
        os.remove(log)
    env = dict(os.environ, WORKBENCH_FRAME_LOG=log)
    command = [args.reference, off_path, "--seconds", str(args.warmup + args.seconds + 0.5)]
    if edges:
        command.append("--edges")
    if sky_box:
        command.append("--sky-box")
    subprocess.run(command, env=env, check=True, stdout=subprocess.DEVNULL, timeout=120)
    frames = read_frames(log)
    start = frames[0] + args.warmup
    return rate(frames, start, start + args.seconds)


def chrome_bound(args, base, tab, section):
    """The bound of the ratio at the defaults: the program with its scene's surface hidden
    (faces and edges off: sky box, axes, control points, curves, overlay, tab bar, FPS line)
    against the reference loop drawing nothing (clear, 1 ms sleep, swap); and the reference
    loop drawing the program's sky box and nothing else, the share of the background."""
    session = session_text(base, tab, section, {"faces": "faces 0", "edges": "edges 0"})
    fps, workdir = program_rate(args, session)
    empty = os.path.join(workdir, "empty.off")
    with open(empty, "w") as f:
        f.write("OFF\n0\t0\t0\n")
    reference = reference_rate(args, empty, False)
    sky_box = reference_rate(args, empty, False, sky_box=True)
    workbench_e2e.shutil.rmtree(workdir, ignore_errors=True)
    return fps, reference, sky_box


def measure_scenes(args, base, base_build):
    """Per scene and setting: the program's, the reference's and (with a base build) the
    base's frames per second, medians of runs taken in turn."""
    rows = []
    bounds = []
    for heavy in (False, True):
        for name, tab, off_name, section, heaviest in SCENES:
            session = session_text(base, tab, section if heavy else None, heaviest if heavy else None)
            base_session = session_text(base_build, tab, section if heavy else None,
                                        heaviest if heavy else None) if base_build else None
            program, reference, before = [], [], []
            for _ in range(args.repeats):
                fps, workdir = program_rate(args, session)
                off_path = os.path.join(workdir, off_name)
                program.append(fps)
                reference.append(reference_rate(args, off_path, heavy))
                faces = count_faces(off_path)
                workbench_e2e.shutil.rmtree(workdir, ignore_errors=True)
                if base_session:
                    fps, workdir = program_rate(args, base_session, args.base)
                    before.append(fps)
                    workbench_e2e.shutil.rmtree(workdir, ignore_errors=True)
            p, r = statistics.median(program), statistics.median(reference)
            b = statistics.median(before) if before else None
            if not heavy:
                chrome = [chrome_bound(args, base, tab, section) for _ in range(args.repeats)]
                bounds.append((name, statistics.median(c[0] for c in chrome),
                               statistics.median(c[1] for c in chrome),
                               statistics.median(c[2] for c in chrome)))
            target = HEAVIEST_TARGET if heavy else DEFAULTS_TARGET
            rows.append(("%s, %s (%d faces%s)" % (name, "heaviest" if heavy else "defaults", faces,
                                                   ", edges" if heavy else ""), p, r, target, b,
                         program, before))
            print("  %s: program %s, reference %s%s fps" % (
                rows[-1][0], " ".join("%.0f" % v for v in program),
                " ".join("%.0f" % v for v in reference),
                (", base " + " ".join("%.0f" % v for v in before)) if before else ""), flush=True)
    return rows, bounds


def count_faces(path):
    with open(path) as f:
        f.readline()
        return int(f.readline().split()[1])


def steady_interval(frames, start, end):
    """The median time (ms) between two frames within [start, end], leaving out the longest:
    the frame of the scene as the action left it."""
    inside = [t for t in frames if start <= t <= end]
    intervals = sorted(1000.0 * (b - a) for a, b in zip(inside, inside[1:]))
    return statistics.median(intervals[:-1]) if len(intervals) > 1 else float("inf")


class StartSession(LoopSession):
    """A run whose start is timed: the steady clock just before the program is started."""

    def _start_program(self):
        self.started_at = time.monotonic()
        super()._start_program()


def _start_figures(args, binary):
    """From exec to the first buffer swap (ms), the resident memory a second after it (MiB)
    and the shared libraries mapped then, of `binary` started at its defaults."""
    with StartSession(binary=binary, data_dir=args.data, name="real_loop_start") as s:
        time.sleep(1.0)
        with open("/proc/%d/status" % s.process.pid) as f:
            rss = next(int(line.split()[1]) for line in f if line.startswith("VmRSS:")) / 1024.0
        with open("/proc/%d/maps" % s.process.pid) as f:
            libraries = {line.split()[-1] for line in f
                         if len(line.split()) >= 6 and ".so" in line.split()[-1]}
        started = s.started_at
        s.quit()
        frames = s.frames()
    if not frames:
        raise workbench_e2e.HarnessError("no frame recorded")
    return 1000.0 * (frames[0] - started), rss, len(libraries)


def measure_start(args):
    """Medians of the start figures of the program and the base, taken in turn."""
    runs = {"program": [], "base": []}
    for _ in range(max(args.repeats, 3)):
        runs["program"].append(retried(_start_figures, args, args.workbench))
        runs["base"].append(retried(_start_figures, args, args.base))
    return {who: tuple(statistics.median(run[k] for run in figures) for k in range(3))
            for who, figures in runs.items()}


def orbit(s):
    """A middle-button drag: the view turns about the point under the pointer, through views
    that show more or less of the scene."""
    s.drag(600, 400, 700, 380, button=2, steps=12, step_delay=0.05)


def slider_drag(s):
    """The U samples slider dragged from 30 to the middle of its range."""
    s.drag(U_SLIDER_MAX_X, U_SLIDER_Y, 60, U_SLIDER_Y, steps=12, step_delay=0.05)


def _four_teapots_frame(args, binary, session):
    """The steady frame (ms) of `binary` in the objects scene at its heaviest with three
    teapots added to the one at the start, then the longest frame gaps (ms) of an orbit and
    of a slider drag after it: the same inputs in either build, so that the base's gaps
    bound what the views passed through cost."""
    with LoopSession(binary=binary, data_dir=args.data, name="real_loop_teapots",
                     args=["--session", "bench.session"],
                     files={"bench.session": session.encode()}) as s:
        time.sleep(args.warmup)
        for _ in range(3):
            s.click(*ADD_TEAPOT)
            time.sleep(1.0)
        time.sleep(1.0)
        start = time.monotonic()
        time.sleep(args.seconds)
        end = time.monotonic()
        spans = []
        for action in (orbit, slider_drag):
            begin = time.monotonic()
            action(s)
            time.sleep(1.0)
            spans.append((begin, time.monotonic()))
        s.quit()
        frames = s.frames()
    return (steady_interval(frames, start, end),) + tuple(
        longest_gap(frames, begin, finish) for begin, finish in spans)


def measure_four_teapots(args, session, base_session):
    """Medians of the four-teapot figures (steady frame, orbit gap, slider drag gap) of the
    program and the base, in turn."""
    program, before = [], []
    for _ in range(args.repeats):
        program.append(retried(_four_teapots_frame, args, args.workbench, session))
        before.append(retried(_four_teapots_frame, args, args.base, base_session))
    print("  four teapots (steady frame, orbit gap, slider drag gap): program %s, base %s ms" % (
        "; ".join(" ".join("%.1f" % v for v in run) for run in program),
        "; ".join(" ".join("%.1f" % v for v in run) for run in before)), flush=True)
    return (tuple(statistics.median(run[k] for run in program) for k in range(3)),
            tuple(statistics.median(run[k] for run in before) for k in range(3)))


ACTIONS = ("add", "write", "export", "save", "open", "slider drag", "undo", "analysis view",
           "orbit", "whole scene")
# The switches, held to two steady frames of the scene they leave besides the 100 ms.
SWITCHES = ("slider drag", "analysis view", "orbit")


def measure_actions(args, base):
    """For each action, objects scene at its heaviest, the longest frame gap (ms) while it
    runs and the steady frame interval (ms) of the scene it leaves: medians over `--repeats`
    runs of the whole sequence, each in a program of its own."""
    runs = [retried(_measure_actions, args, base) for _ in range(args.repeats)]
    result = {label: tuple(statistics.median(run[label][k] for run in runs) for k in range(3))
              for label in ACTIONS}
    costed = [run["slider drag costs"] for run in runs if "slider drag costs" in run]
    if costed:
        result["slider drag costs"] = tuple(statistics.median(run[k] for run in costed)
                                            for k in range(4))
    return result


def _measure_actions(args, base):
    name, tab, _, section, heaviest = SCENES[2]
    session = session_text(base, tab, section, heaviest)
    with LoopSession(binary=args.workbench, data_dir=args.data, name="real_loop_actions",
                     args=["--session", "bench.session"],
                     files={"bench.session": session.encode()}) as s:
        time.sleep(args.warmup)
        spans = []

        def timed(label, action, settle=1.0):
            start = time.monotonic()
            action()
            done = time.monotonic()
            time.sleep(settle)
            spans.append((label, start, done, time.monotonic()))

        for _ in range(3):
            timed("add", lambda: s.click(*ADD_TEAPOT))

        def write():
            started = time.time() - 1
            s.click(*WRITE)
            s.wait_for_file("prj2.off", newer_than=started, timeout=30)
        timed("write", write)

        def export():
            started = time.time() - 1
            s.key("ctrl+e")
            s.wait_for_file("prj2.stl", newer_than=started, timeout=30)
        timed("export", export)

        def save():
            started = time.time() - 1
            s.key("ctrl+s")
            # Ctrl+S saves to the file the session was started from.
            s.wait_for_file("bench.session", newer_than=started, timeout=30)
        timed("save", save)
        timed("open", lambda: s.key("ctrl+o"), settle=1.5)

        timed("slider drag", lambda: slider_drag(s))
        timed("undo", lambda: s.key("ctrl+z"), settle=1.5)
        # The first switch from shaded to the next analysis view, then back round to shaded.
        timed("analysis view", lambda: s.key("c"))
        for _ in range(3):
            s.key("c")
            time.sleep(0.3)
        time.sleep(0.7)
        timed("orbit", lambda: orbit(s))
        # The whole scene in view (Home frames it): the heaviest view an orbit can pass
        # through, whose steady frame bounds the orbit's gap.
        timed("whole scene", lambda: s.key("Home"), settle=1.5)
        s.quit()
        frames = s.frames()
        costs = s.frame_costs()
    result = {}
    for label, start, done, end in spans:
        if label == "slider drag":
            # What the longest gap's frame and a steady frame cost in processor time.
            gap_cost, steady_cost = gap_costs(costs, start, end), steady_costs(costs, done, end)
            if gap_cost and steady_cost:
                result["slider drag costs"] = gap_cost + steady_cost
        gap = longest_gap(frames, start, end)
        steady = steady_interval(frames, start, end)
        # The frames while the input ran (a drag's or an orbit's own frames, each drawing a
        # new view), the bound of a gap within it.
        inside = [t for t in frames if start <= t <= done]
        during = statistics.median(1000.0 * (b - a) for a, b in zip(inside, inside[1:])) \
            if len(inside) > 2 else steady
        if label in result:  # the three adds: the longest gap, the scene after the last
            gap = max(gap, result[label][0])
        result[label] = (gap, steady, during)
    return result


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--workbench", required=True)
    parser.add_argument("--reference", required=True)
    parser.add_argument("--base", help="the program built from an earlier commit, measured "
                        "beside the program in the same run")
    parser.add_argument("--data", required=True, help="the directory of the patch files")
    parser.add_argument("--seconds", type=float, default=3.0, help="counted stretch of each run")
    parser.add_argument("--warmup", type=float, default=1.0, help="seconds before counting")
    parser.add_argument("--repeats", type=int, default=3)
    parser.add_argument("--no-actions", action="store_true", help="skip the frame gaps")
    parser.add_argument("--actions-only", action="store_true",
                        help="only the frame gaps, not the scenes' frame rates")
    args = parser.parse_args()
    args.workbench, args.reference, args.data = (
        os.path.abspath(p) for p in (args.workbench, args.reference, args.data))
    if args.base:
        args.base = os.path.abspath(args.base)
    if "DISPLAY" not in os.environ:
        sys.exit("real_loop.py: no DISPLAY")

    base = default_session(args)
    base_build = default_session(args, args.base) if args.base else None
    print("Real loop: frames per second counted from outside (%d runs each, medians)%s"
          % (args.repeats, "; the base build: " + args.base if args.base else ""), flush=True)
    rows, bounds = ([], []) if args.actions_only else measure_scenes(args, base, base_build)
    met = 0
    targets = 0
    bounded = 0  # missed ratios at or above their bound
    if rows:
        print()
        print("| Scene | Program | Reference | Program / reference | Target | Base "
              "| Program / base | Target |")
        print("|---|---|---|---|---|---|---|---|")
        unresolved = []  # missed against the base, within the spread of the runs
        for label, p, r, target, b, program_runs, base_runs in rows:
            ratio = p / r if r > 0 else 0.0
            ok = ratio >= target
            met += ok
            targets += 1
            against_base = "| - | - | - |"
            if b:
                base_ok = p / b >= BASE_TARGET
                met += base_ok
                targets += 1
                against_base = "| %.0f fps | %.2f%s | %.1f |" % (
                    b, p / b, "" if base_ok else " (missed)", BASE_TARGET)
                if not base_ok and max(program_runs) >= min(base_runs):
                    unresolved.append((label, program_runs, base_runs))
            print("| %s | %.0f fps | %.0f fps | %.2f%s | %.1f %s" % (
                label, p, r, ratio, "" if ok else " (missed)", target, against_base))
        # Where the program's median falls short of the base's but their runs overlap, the
        # runs' spread is the bound: this run cannot tell the two apart.
        for label, program_runs, base_runs in unresolved:
            print("  %s: program / base missed within the runs' spread (program %.0f to %.0f, "
                  "base %.0f to %.0f fps)" % (label.split(" (")[0], min(program_runs),
                                              max(program_runs), min(base_runs), max(base_runs)))
        # The bound of each ratio: the time the program's frame spends besides its surface (the
        # frame with the surface hidden less the reference loop drawing nothing) added to the
        # reference's frame: the ratio the program would reach with its surface drawn in exactly
        # the reference's time.
        print()
        # Of the frame besides the surface, the background alone: the reference drawing the
        # program's sky box (with the program's clear) against drawing nothing, which is what
        # filling the window behind the scene costs the renderer, however it is ordered.
        print("| Bound | Program, surface hidden | Reference, nothing drawn "
              "| Frame besides the surface | Of which the sky box | Bound of the ratio "
              "| Bound from the sky box alone |")
        print("|---|---|---|---|---|---|---|")
        # The heaviest settings spend the same besides their surface (the same chrome, other
        # slider values): the bound of their ratio from the same measurement.
        besides_of = {name: 1000.0 / hidden - 1000.0 / empty
                      for name, hidden, empty, _ in bounds if min(hidden, empty) > 0}
        for label, program, reference, target, *_ in rows:
            name = label.split(",")[0]
            hidden_empty = [(h, e, s) for n, h, e, s in bounds if n == name]
            if name not in besides_of or reference <= 0:
                continue
            hidden, empty, sky = hidden_empty[0]
            sky_ms = 1000.0 / sky - 1000.0 / empty if min(sky, empty) > 0 else float("nan")
            besides = besides_of[name]
            bound = (1000.0 / reference) / (1000.0 / reference + besides)
            ratio = program / reference
            bounded += ratio < target and ratio >= bound
            # The ratio the program would reach if all it drew besides its surface were the sky
            # box: what no order of the rest of the frame can pass.
            sky_bound = (1000.0 / reference) / (1000.0 / reference + max(sky_ms, 0.0)) \
                if sky_ms == sky_ms else float("nan")
            print("| %s | %.0f fps | %.0f fps | %.1f ms | %.1f ms | %.2f | %.2f |" % (
                label.split(" (")[0], hidden, empty, besides, sky_ms, bound, sky_bound))
    if args.base:
        print()
        start = measure_start(args)
        (p_ms, p_mib, p_libs), (b_ms, b_mib, b_libs) = start["program"], start["base"]
        print("| Start, defaults | Program | Base | Program / base | Target |")
        print("|---|---|---|---|---|")
        for label, p, b, unit in (("exec to first frame", p_ms, b_ms, "ms"),
                                  ("resident memory a second later", p_mib, b_mib, "MiB")):
            ok = p / b <= START_TARGET
            met += ok
            targets += 1
            print("| %s | %.1f %s | %.1f %s | %.2f%s | %.2f |" % (
                label, p, unit, b, unit, p / b, "" if ok else " (missed)", START_TARGET))
        # What the start loads: each shared library is mapped, relocated and initialised
        # before the first frame, the bound of a start that is missed.
        print("| shared libraries mapped | %d | %d | %.2f | (bound) |" % (
            p_libs, b_libs, p_libs / b_libs if b_libs else 0.0))
        name, tab, _, section, heaviest = SCENES[2]
        program, before = measure_four_teapots(
            args, session_text(base, tab, section, heaviest),
            session_text(base_build, tab, section, heaviest))
        ok = before[0] / program[0] >= BASE_TARGET
        met += ok
        targets += 1
        print()
        print("| Objects at 30 x 30 with edges, four teapots | Program | Base | Program / base "
              "| Target |")
        print("|---|---|---|---|---|")
        print("| steady frame | %.1f ms | %.1f ms | %.2f%s | %.1f |" % (
            program[0], before[0], before[0] / program[0], "" if ok else " (missed)",
            BASE_TARGET))
        # The same inputs in either build pass through the same views: the base's gap is what
        # drawing them cost before, the bound of the program's.
        # (The base had no orbit: its middle-button drag draws the same view throughout.)
        print("| slider drag after an orbit, longest gap | %.0f ms | %.0f ms | %.2f | (bound) |"
              % (program[2], before[2], before[2] / program[2] if program[2] else 0.0))
    if not args.no_actions:
        gaps = measure_actions(args, base)
        # A frame gap cannot be shorter than a frame of the scene the action leaves (the frame
        # that ends the gap draws it): the steady frame is that bound, and the rest of the gap
        # is the action's own work on the main thread.
        print()
        print("| Action, objects at 30 x 30 with edges, four teapots | Longest frame gap "
              "| Steady frame after it (bound) | Frame while it runs | Target |")
        print("|---|---|---|---|---|")
        whole = gaps["whole scene"][1]
        steady_before = None  # the steady frame after the action before, the state it starts in
        for label in ACTIONS:
            gap, steady, during = gaps[label]
            start_steady, steady_before = steady_before, steady
            if label == "whole scene":
                # Not an action of its own: the bound of the orbit.
                print("| (bound of the orbit: Home, the whole scene in view) | - | %.0f ms | - "
                      "| - |" % steady)
                continue
            limit = GAP_TARGET_MS
            if label == "orbit":
                # An orbit draws each view it passes through: two of the heaviest of them.
                limit = min(limit, STEADY_GAP_FRAMES * max(steady, whole))
            elif label == "slider drag" and start_steady is not None:
                # A drag draws each sampling it passes through, from the heaviest (the one it
                # starts from) down: two steady frames of the heaviest of them.
                limit = min(limit, STEADY_GAP_FRAMES * max(steady, start_steady))
            elif label in SWITCHES:
                limit = min(limit, STEADY_GAP_FRAMES * steady)
            ok = gap <= limit
            met += ok
            targets += 1
            print("| %s | %.0f ms%s | %.0f ms | %.0f ms | %.0f ms%s |" % (
                label, gap, "" if ok else " (missed)", steady, during, limit,
                " (two steady frames)" if limit < GAP_TARGET_MS else ""))
        if "slider drag costs" in gaps:
            # A gap is no shorter than the processor time its frame needed on the main thread,
            # nor than all its threads' time spread over the cores the program may use. The
            # step's own work is what the gap's frame needed beyond a steady frame.
            gap_main, gap_all, steady_main, steady_all = gaps["slider drag costs"]
            cores = cores_available()
            gap, steady = gaps["slider drag"][0], gaps["slider drag"][1]
            print()
            print("Slider drag, processor time of its longest gap's frame against a steady "
                  "frame's: main thread %.1f against %.1f ms (the step's own %.1f ms, done "
                  "while the renderer waits), all threads %.1f against %.1f ms on %d cores. "
                  "The main thread worked %.0f of the gap's %.0f ms and waited for the "
                  "renderer %.0f ms (a steady frame: %.0f of %.0f, waited %.0f). Bound of the "
                  "gap: %.0f ms as the work runs now (main thread's work, then the renderer's "
                  "wait of a steady frame); %.0f ms if the step's work ran beside the renderer "
                  "on every core" % (
                      gap_main, steady_main, gap_main - steady_main, gap_all, steady_all, cores,
                      gap_main, gap, gap - gap_main, steady_main, steady, steady - steady_main,
                      gap_main + steady - steady_main,
                      steady + max(0.0, gap_all - steady_all) / cores))
    print()
    print("%d of %d real-loop targets met" % (met, targets))
    if bounded:
        print("%d missed ratio%s at or above the bound the rest of the frame sets"
              % (bounded, "" if bounded == 1 else "s"))


if __name__ == "__main__":
    main()
