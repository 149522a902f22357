/*
 * Keeps the process-wide state behind the benchmarks in file-level variables, without locking: the
 * chosen clock, the scratch directory, the window and the further targets. The clock is chosen
 * before any timing, then the scratch directory is entered and the window opened, because the
 * machine description reads GL strings from that window. A row's own target travels in its
 * benchmark counters, while further ones collect in statedTargets until the summary reads them.
 */
#include "bench_support.h"

#include "platform/gl_state.h"
#include "platform/window_system.h"
#include "render/light_rig.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>
#include <time.h>
#include <unistd.h>

namespace bench {

namespace {

namespace fs = std::filesystem;

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

// Empty means there is nothing to leave or remove.
fs::path scratchDirectory;
fs::path previousDirectory;
bool windowIsOpen = false;
std::vector<ExtraTarget> statedTargets;
bool cpuClock = false;

int reshapedWidth = 0;
int reshapedHeight = 0;

// freeglut stops the program when it has to show a window without a display callback, so an empty
// one is registered.
void onDisplay() {}

void onReshape(int width, int height) {
  reshapedWidth = width;
  reshapedHeight = height;
}

// The program's fixed state after its window opens: translucency, depth, unit normals,
// colour-driven front material, smooth shading, filled polygons, the projection of its
// camera, byte-aligned pixel rows for bitmap text, both lights.
void setProgramState() {
  glViewport(0, 0, kWindowWidth, kWindowHeight);
  setFixedGlState();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The cast keeps the aspect ratio at 1.333; integer division of 1024 by 768 would give 1.
  gluPerspective(45.0, static_cast<double>(kWindowWidth) / kWindowHeight, 1.0, 100000.0);
  // Modelview stays the current matrix from here on: the frame timers call glLoadIdentity without
  // choosing a matrix first.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glPolygonMode(GL_FRONT, GL_FILL);
  glPolygonMode(GL_BACK, GL_FILL);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  LightRig().configure();
  glDrawBuffer(GL_BACK);
  glReadBuffer(GL_BACK);
}

std::string cpuModel() {
  std::ifstream cpuinfo("/proc/cpuinfo");
  std::string line;
  while (std::getline(cpuinfo, line)) {
    if (line.rfind("model name", 0) != 0) continue;
    const auto colon = line.find(':');
    if (colon == std::string::npos) break;
    return line.substr(line.find_first_not_of(" \t", colon + 1));
  }
  // Reached when /proc/cpuinfo cannot be read or has no "model name" line.
  return "unknown";
}

}  // namespace

Clock::time_point Clock::now() {
  timespec now{};
  clock_gettime(cpuClock ? CLOCK_PROCESS_CPUTIME_ID : CLOCK_MONOTONIC, &now);
  // Seconds are widened to the 64-bit rep before the multiplication; 2 s and 5 ns become
  // 2000000005.
  return time_point(duration(static_cast<rep>(now.tv_sec) * 1000000000 + now.tv_nsec));
}

// Call it before the first reading: a start from one clock and an end from the other give a
// meaningless difference.
void useCpuClock() { cpuClock = true; }

bool cpuClockInUse() { return cpuClock; }

double millisecondsBetween(Clock::time_point start, Clock::time_point end) {
  return std::chrono::duration<double, std::milli>(end - start).count();
}

bool enterScratchDirectory() {
  std::error_code error;
  const fs::path data = WORKBENCH_DATA_DIR;
  if (!fs::is_directory(data, error)) {
    std::fprintf(stderr, "No patch files: %s is not a directory\n", data.c_str());
    return false;
  }
  // The process id keeps benchmark runs going on at the same time out of each other's directory.
  scratchDirectory = fs::temp_directory_path(error) /
                     ("workbench_bench_" + std::to_string(static_cast<long>(getpid())));
  // Clears what an earlier process with the same id left behind; create_directories returns false
  // for a directory that already exists, which would count as a failure below.
  fs::remove_all(scratchDirectory, error);
  if (!fs::create_directories(scratchDirectory, error)) {
    std::fprintf(stderr, "Cannot create %s\n", scratchDirectory.c_str());
    return false;
  }
  for (const auto& entry : fs::directory_iterator(data, error)) {
    if (entry.path().extension() != ".bcbpf") continue;
    fs::copy_file(entry.path(), scratchDirectory / entry.path().filename(), error);
    if (error) {
      std::fprintf(stderr, "Cannot copy %s\n", entry.path().c_str());
      return false;
    }
  }
  previousDirectory = fs::current_path(error);
  fs::current_path(scratchDirectory, error);
  return !error;
}

void leaveScratchDirectory() {
  // Makes a second call, or one without a scratch directory, do nothing.
  if (scratchDirectory.empty()) return;
  std::error_code error;
  // Steps out first, so that the process does not stand in the directory being removed.
  fs::current_path(previousDirectory, error);
  fs::remove_all(scratchDirectory, error);
  scratchDirectory.clear();
}

bool openWindow(int& argc, char** argv) {
  const char* display = std::getenv("DISPLAY");
  // glutInit ends the process when it cannot open a display, so a missing or empty DISPLAY is
  // caught before it and the kernels can still run.
  if (!display || !*display) return false;
  glutInit(&argc, argv);
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_ALPHA | GLUT_DEPTH);
  glutInitWindowPosition(0, 0);
  glutInitWindowSize(kWindowWidth, kWindowHeight);
  glutCreateWindow("workbench_bench");
  glutDisplayFunc(onDisplay);
  glutReshapeFunc(onReshape);
  // The scenes ask GLUT for the window size (picking, drags): let it arrive first.
  for (int i = 0; i < 200 && (reshapedWidth != kWindowWidth || reshapedHeight != kWindowHeight);
       ++i) {
    // Handles pending events without entering GLUT's main loop. After 200 rounds of 5 ms, about a
    // second, the wait ends and the window is used even if the size never matched.
    glutMainLoopEvent();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // As the program's reshape callback does: the size queries answer from memory.
  if (reshapedWidth == kWindowWidth && reshapedHeight == kWindowHeight) {
    noteWindowSize(reshapedWidth, reshapedHeight);
  }
  setProgramState();
  windowIsOpen = true;
  return true;
}

bool windowOpen() { return windowIsOpen; }

bool requireWindow(benchmark::State& state) {
  if (windowIsOpen) return true;
  // This marks the run but does not leave the benchmark function, so the caller must return on
  // false.
  state.SkipWithError("needs an X display (run under Xvfb)");
  return false;
}

std::string machineDescription() {
  std::ostringstream out;
  out << "Clock: " << (cpuClock ? "processor time of the process" : "wall clock") << "\n";
  if (const char* threads = std::getenv("LP_NUM_THREADS")) {
    out << "LP_NUM_THREADS: " << threads << "\n";
  }
  out << "Cores: " << std::thread::hardware_concurrency() << "\n";
  out << "CPU: " << cpuModel() << "\n";
  if (windowIsOpen) {
    out << "GL renderer: " << reinterpret_cast<const char*>(glGetString(GL_RENDERER)) << "\n";
    out << "GL version: " << reinterpret_cast<const char*>(glGetString(GL_VERSION)) << "\n";
  } else {
    out << "GL: no X display, frame and pick figures skipped\n";
  }
  return out.str();
}

void setTimeLimit(benchmark::State& state, double limitMs) { state.counters[kLimitMs] = limitMs; }

void setRatioLimit(benchmark::State& state, double valueMs, double referenceMs, double maxRatio) {
  state.counters[kMeasuredMs] = valueMs;
  state.counters[kReferenceMs] = referenceMs;
  // 12 ms against 10 ms gives 1.2; a reference of zero gives 0 instead of a division by zero.
  state.counters[kRatio] = referenceMs > 0.0 ? valueMs / referenceMs : 0.0;
  state.counters[kMaxRatio] = maxRatio;
}

void addRatioTarget(const std::string& figure, double valueMs, double referenceMs,
                    double maxRatio) {
  // Each repetition adds its own entry, and the summary groups them by equal `figure` text, so
  // that text must not vary between repetitions.
  statedTargets.push_back({figure, valueMs, referenceMs, maxRatio});
}

void addRatioFigure(const std::string& figure, double valueMs, double referenceMs) {
  statedTargets.push_back({figure, valueMs, referenceMs, -1.0});
}

// The reference shows later additions too, but these can move the elements, so do not hold on to
// one across them.
const std::vector<ExtraTarget>& extraTargets() { return statedTargets; }

}  // namespace bench
