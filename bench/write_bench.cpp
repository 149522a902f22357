// Writes on the background writer: the longest gap between two frames of the main loop while
// the heaviest scene (four teapots at 30 x 30 samples) is written, through the write button
// (OFF) and through Ctrl+E (.glb, .obj, .stl). A frame is what the program's loop does each
// time round: the tick's update (which takes the finished write's report), the whole frame
// drawn when a window is open, and the loop's 1 ms pause. The gap that holds the press
// includes the copy of the meshes taken on the main thread.
#include "bench_support.h"

#include "app/world.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"
#include "geometry/meshes/mesh_snapshot.h"
#include "io/mesh_exporter.h"
#include "platform/window_system.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr double kMaxFrameGapMs = 100.0;
constexpr int kWindowHeight = 768;

// A left click in the middle of `button`, delivered as the window would.
void click(World& world, const Button& button) {
  const int x = button.left + button.width / 2;
  const int y = kWindowHeight - (button.bottom + button.height / 2);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
}

// The objects scene with four teapots only, every patch at 30 x 30 samples.
std::unique_ptr<World> fourTeapots() {
  auto world = std::make_unique<World>();
  world->onReshape(1024, kWindowHeight);
  world->selectTab(tabOf<ObjectEditScene>());
  ObjectEditScene& scene = world->scene<ObjectEditScene>();
  scene.objects.clear();
  for (int i = 0; i < 4; ++i) click(*world, scene.addTeapotButton);
  scene.uSamples = scene.vSamples = 30;
  for (Slider* slider : {&scene.uSlider, &scene.vSlider}) slider->placeAt(30);
  scene.samplesChanged = true;
  world->update();
  return world;
}

// One frame of the main loop.
void frame(World& world) {
  world.update();
  if (bench::windowOpen()) {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    world.draw();
    glFinish();
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Arg 0: the write button's OFF file; arg 1: Ctrl+E's three files.
void BM_LongestFrameGapDuringAWrite(benchmark::State& state) {
  const bool exportFiles = state.range(0) == 1;
  // Without a window the window queries go to a fake one of the same size.
  FakeWindow fake;
  if (!bench::windowOpen()) useFakeWindow(&fake);
  const std::unique_ptr<World> world = fourTeapots();
  const int faces = world->scene<ObjectEditScene>().faceCount();
  double writeMs = 0.0, pressMs = 0.0;
  // The longest of ten frames without a write, for comparison.
  double plainMs = 0.0;
  for (int i = 0; i < 10; ++i) {
    const auto before = bench::Clock::now();
    frame(*world);
    plainMs = std::max(plainMs, bench::millisecondsBetween(before, bench::Clock::now()));
  }
  for (auto _ : state) {
    frame(*world);  // a frame before, so that the first gap is a whole frame
    auto last = bench::Clock::now();
    const auto start = last;
    if (exportFiles) {
      world->exportActiveScene();
    } else {
      click(*world, world->scene<ObjectEditScene>().writeButton);
    }
    pressMs = bench::millisecondsBetween(start, bench::Clock::now());
    double longest = 0.0;
    // Frames until the write has been reported, and one more.
    bool reported = false;
    while (!reported) {
      reported = !world->writing();
      frame(*world);
      const auto now = bench::Clock::now();
      longest = std::max(longest, bench::millisecondsBetween(last, now));
      last = now;
    }
    writeMs = bench::millisecondsBetween(start, last);
    state.SetIterationTime(longest / 1000.0);
  }
  state.SetLabel(std::string(exportFiles ? "Ctrl+E (.glb .obj .stl)" : "write button (OFF)") +
                 ", four teapots at 30 x 30 (" + std::to_string(faces) + " faces): longest frame gap; the press " +
                 std::to_string(static_cast<int>(pressMs)) + " ms, the write " +
                 std::to_string(static_cast<int>(writeMs)) + " ms, frames without a write up to " +
                 std::to_string(static_cast<int>(plainMs)) + " ms" +
                 (bench::windowOpen() ? "" : " (no window: frames without drawing)"));
  bench::setTimeLimit(state, kMaxFrameGapMs);
  if (!bench::windowOpen()) useFakeWindow(nullptr);
}
BENCHMARK(BM_LongestFrameGapDuringAWrite)->Arg(0)->Arg(1)->UseManualTime()->Iterations(3)->Unit(benchmark::kMillisecond);

// What the background writer spends on one export of the same scene, step by step: the
// objects cleaned and turned outward, then each file's bytes.
void BM_ExportSteps(benchmark::State& state) {
  FakeWindow fake;
  if (!bench::windowOpen()) useFakeWindow(&fake);
  const std::unique_ptr<World> world = fourTeapots();
  const std::vector<MeshSnapshot> objects = snapshotsOf(world->scene<ObjectEditScene>().exportObjects());
  const std::vector<CleanMesh> prepared = MeshExporter::prepare(objects);
  const std::vector<std::string> names = MeshExporter::objectNames("prj2", prepared.size());
  const char* const steps[] = {"clean and orient", ".glb bytes", ".obj bytes", ".stl bytes"};
  const int step = static_cast<int>(state.range(0));
  std::string bytes, error;
  for (auto _ : state) {
    switch (step) {
      case 0: benchmark::DoNotOptimize(MeshExporter::prepare(objects)); break;
      case 1: MeshExporter::encodeGlb(prepared, names, bytes, error); break;
      case 2: MeshExporter::encodeObj(prepared, names, bytes, error); break;
      default: MeshExporter::encodeStl(prepared, "prj2", bytes, error); break;
    }
  }
  state.SetLabel(std::string("export of four teapots at 30 x 30, on the writer's thread: ") + steps[step]);
  if (!bench::windowOpen()) useFakeWindow(nullptr);
}
BENCHMARK(BM_ExportSteps)->DenseRange(0, 3)->Iterations(2)->Unit(benchmark::kMillisecond);

}  // namespace
