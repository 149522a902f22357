// The meshes of each scene at its heaviest settings, drawn as the program draws them (each
// shared edge once, both sides in one two-sided pass), next to the same meshes drawn the way
// they were drawn before (every edge loop, two culled passes: ReferenceMeshDrawing) and next
// to the vertex-array reference of those meshes, all in the same run. In the objects scene at
// its heaviest the meshes are everything the scene draws, so there the figure is the scene
// frame itself.
#include "bench_support.h"
#include "reference_arrays.h"

#include "app/world.h"
#include "render/camera_apply.h"
#include "render/mesh_drawing.h"
#include "render/reference_mesh_drawing.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kMaxSendLessRatio = 0.6;  // meshes drawn / mesh vertex arrays
constexpr int kWindowHeight = 768;
constexpr int kFrames = 20;

// A left click in the middle of `button`, delivered as the window would.
void click(World& world, const Button& button) {
  const int x = button.left + button.width / 2;
  const int y = kWindowHeight - (button.bottom + button.height / 2);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
}

void setSlider(Slider& slider, int value) {
  *slider.target = value;
  slider.syncFraction();
}

// The world on scene `scene` (0 revolution, 1 Coons, 2 objects, 3 morph) at its largest
// slider settings with faces and edges shown; the meshes that scene draws and, for the
// patch surfaces, how it shows them.
std::unique_ptr<World> heaviestWorld(int scene, std::vector<const TriangleMesh*>& meshes,
                                     std::optional<SurfaceDisplay>& display) {
  auto world = std::make_unique<World>();
  world->onReshape(1024, kWindowHeight);
  const Tab tabs[] = {Tab::Revolution, Tab::Coons, Tab::Objects, Tab::Morph};
  world->tabBar.select(tabs[scene]);
  switch (scene) {
    case 0:
      click(*world, world->revolutionScene.edgesButton);
      setSlider(world->revolutionScene.samplesSlider, 80);
      setSlider(world->revolutionScene.rotationSlider, 360);
      setSlider(world->revolutionScene.sliceSlider, 5);
      world->revolutionScene.rebuildRequested = true;
      break;
    case 1:
      click(*world, world->coonsScene.edgesButton);
      setSlider(world->coonsScene.uSlider, 100);
      setSlider(world->coonsScene.vSlider, 100);
      world->coonsScene.rebuildRequested = true;
      break;
    case 2:
      click(*world, world->objectEditScene.edgesButton);
      setSlider(world->objectEditScene.uSlider, 30);
      setSlider(world->objectEditScene.vSlider, 30);
      world->objectEditScene.samplesChanged = true;
      break;
    default:
      click(*world, world->morphScene.edgesButton);
      break;
  }
  world->update();
  switch (scene) {
    case 0: meshes = {&world->revolutionScene.mesh}; break;
    case 1: meshes = {&world->coonsScene.mesh}; break;
    case 2:
      meshes = world->objectEditScene.meshes();
      display = world->objectEditScene.objects.front()->display();
      break;
    default:
      meshes = world->morphScene.exportMeshes();
      display = world->morphScene.display();
      break;
  }
  return world;
}

template <typename Draw>
double timeFrame(const World& world, const Draw& draw) {
  const auto start = bench::Clock::now();
  glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  glPushMatrix();
  applyCamera(world.camera);
  world.lights.applyPositions();
  draw();
  glPopMatrix();
  glFinish();
  return bench::millisecondsBetween(start, bench::Clock::now());
}

// Argument: scene.
void BM_SendLess(benchmark::State& state) {
  if (!bench::requireWindow(state)) return;
  const int scene = static_cast<int>(state.range(0));
  std::vector<const TriangleMesh*> meshes;
  std::optional<SurfaceDisplay> display;
  auto world = heaviestWorld(scene, meshes, display);
  const ReferenceArrays arrays(meshes, display ? &*display : nullptr);
  auto drawMeshes = [&meshes, &display] {
    for (const TriangleMesh* mesh : meshes) {
      if (display) drawMesh(*mesh, *display); else drawMesh(*mesh);
    }
  };
  auto drawBefore = [&] {
    const ReferenceMeshDrawing before(true);
    drawMeshes();
  };
  for (int i = 0; i < 3; ++i) {
    timeFrame(*world, drawMeshes);
    timeFrame(*world, drawBefore);
    timeFrame(*world, [&] { arrays.draw(); });
  }
  double nowMs = 0.0, beforeMs = 0.0, arraysMs = 0.0, emptyMs = 0.0;
  for (auto _ : state) {
    const double ms = timeFrame(*world, drawMeshes);
    state.SetIterationTime(ms / 1000.0);
    nowMs += ms;
    beforeMs += timeFrame(*world, drawBefore);
    arraysMs += timeFrame(*world, [&] { arrays.draw(); });
    // The floor under every figure: clear, camera, lights and glFinish with nothing drawn.
    emptyMs += timeFrame(*world, [] {});
  }
  const double n = static_cast<double>(state.iterations());
  const char* names[] = {"revolution", "Coons", "objects", "morph"};
  state.SetLabel(std::string("sent less / vertex arrays, ") + names[scene] +
                 ", heaviest meshes: " + std::to_string(arrays.faceCount()) +
                 " faces with edges");
  bench::setRatioLimit(state, nowMs / n, arraysMs / n, kMaxSendLessRatio);
  state.counters["before_ms"] = beforeMs / n;
  state.counters["empty_frame_ms"] = emptyMs / n;
}
BENCHMARK(BM_SendLess)
    ->DenseRange(0, 3)
    ->ArgName("scene")
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
