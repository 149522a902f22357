// Frames and picks in the program's window (under Xvfb): each scene drawn at its defaults and
// at its heaviest settings, next to the same triangles sent as vertex arrays in the same
// run; and the objects scene's selection pass next to one of its frames. Every draw is
// closed by glFinish, so the figures include the rasteriser's work.
#include "bench_support.h"
#include "reference_arrays.h"

#include "app/world.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double kMaxFrameRatio = 1.25;  // scene frame / vertex-array frame
constexpr double kMaxPickRatio = 1.0;    // pick / frame
constexpr int kWindowHeight = 768;
constexpr int kFrames = 20;  // timed frames per figure

const char* const kSceneNames[] = {"revolution", "Coons", "objects", "morph"};
const Tab kSceneTabs[] = {Tab::Project1A, Tab::Project1C, Tab::Project2AC, Tab::Project2B};

// A left click in the middle of `button`, delivered as the window would.
void click(World& world, const Button& button) {
  const int x = button.left + button.width / 2;
  const int y = kWindowHeight - (button.bottom + button.height / 2);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
}

// Sets a slider's value as a drag to its far end would, marker included.
void setSlider(Slider& slider, int value) {
  *slider.target = value;
  slider.syncFraction();
}

// The world as the program starts it, on the tab of scene `scene`; with `heaviest`, that
// scene at its largest slider settings with faces and edges shown.
std::unique_ptr<World> makeWorld(int scene, bool heaviest) {
  auto world = std::make_unique<World>();
  world->onReshape(1024, kWindowHeight);
  world->tabBar.select(kSceneTabs[scene]);
  if (heaviest) {
    switch (scene) {
      case 0: {
        RevolutionScene& s = world->revolutionScene;
        click(*world, s.edgesButton);
        setSlider(s.samplesSlider, 80);
        setSlider(s.rotationSlider, 360);
        setSlider(s.sliceSlider, 5);
        s.rebuildRequested = true;
        break;
      }
      case 1: {
        CoonsScene& s = world->coonsScene;
        click(*world, s.edgesButton);
        setSlider(s.uSlider, 100);
        setSlider(s.vSlider, 100);
        s.rebuildRequested = true;
        break;
      }
      case 2: {
        ObjectEditScene& s = world->objectEditScene;
        click(*world, s.edgesButton);
        setSlider(s.uSlider, 30);
        setSlider(s.vSlider, 30);
        s.samplesChanged = true;
        break;
      }
      default:
        click(*world, world->morphScene.edgesButton);
        break;
    }
  }
  world->update();
  return world;
}

// The meshes the scene of `scene` draws.
std::vector<const TriangleMesh*> sceneMeshes(const World& world, int scene) {
  switch (scene) {
    case 0: return {&world.revolutionScene.mesh};
    case 1: return {&world.coonsScene.mesh};
    case 2: return world.objectEditScene.meshes();
    default: return world.morphScene.teapot->drawnMeshes();
  }
}

// Clear, camera, lights as every frame sets them up, then `draw`, then glFinish; returns
// the milliseconds taken.
template <typename Draw>
double timeFrame(const World& world, const Draw& draw) {
  const auto start = bench::Clock::now();
  glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  glPushMatrix();
  world.camera.apply();
  world.lights.applyPositions();
  draw();
  glPopMatrix();
  glFinish();
  return bench::millisecondsBetween(start, bench::Clock::now());
}

// The scene's 3-D part of a frame.
void drawScene(World& world, int scene) {
  switch (scene) {
    case 0: world.revolutionScene.draw3D(); break;
    case 1: world.coonsScene.draw3D(); break;
    case 2: world.objectEditScene.draw3D(); break;
    default: world.morphScene.draw3D(); break;
  }
}

// The whole frame as the program draws it (sky box, axes, scene, overlay, tab bar), without
// the FPS line, the 1 ms sleep and the buffer swap.
double timeWholeFrame(World& world) {
  const auto start = bench::Clock::now();
  glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  world.draw();
  glFinish();
  return bench::millisecondsBetween(start, bench::Clock::now());
}

std::string sceneLabel(int scene, bool heaviest, int faces) {
  return std::string(kSceneNames[scene]) + (heaviest ? ", heaviest" : ", defaults") + ": " +
         std::to_string(faces) + " faces" + (heaviest ? " with edges" : "");
}

// Arguments: scene (0 revolution, 1 Coons, 2 objects, 3 morph), heaviest (0 or 1).
void BM_Frame(benchmark::State& state) {
  if (!bench::requireWindow(state)) return;
  const int scene = static_cast<int>(state.range(0));
  const bool heaviest = state.range(1) != 0;
  auto world = makeWorld(scene, heaviest);
  const ReferenceArrays reference(sceneMeshes(*world, scene));
  // Warm-up: pending picks, caches, the rasteriser's threads.
  for (int i = 0; i < 3; ++i) {
    timeFrame(*world, [&] { drawScene(*world, scene); });
    timeFrame(*world, [&] { reference.draw(); });
  }

  const std::vector<const TriangleMesh*> meshes = sceneMeshes(*world, scene);
  double sceneMs = 0.0, arraysMs = 0.0, meshesMs = 0.0, wholeMs = 0.0;
  for (auto _ : state) {
    const double ms = timeFrame(*world, [&] { drawScene(*world, scene); });
    state.SetIterationTime(ms / 1000.0);
    sceneMs += ms;
    arraysMs += timeFrame(*world, [&] { reference.draw(); });
    // The scene's meshes alone, as the scene draws them: the rest of sceneMs is its other
    // content (control points, curves, lines).
    meshesMs += timeFrame(*world, [&] {
      for (const TriangleMesh* mesh : meshes) mesh->draw();
    });
    wholeMs += timeWholeFrame(*world);
  }
  const double n = static_cast<double>(state.iterations());
  state.SetLabel("frame / vertex arrays, " + sceneLabel(scene, heaviest, reference.faceCount()));
  bench::setRatioLimit(state, sceneMs / n, arraysMs / n, kMaxFrameRatio);
  state.counters["meshes_ms"] = meshesMs / n;
  state.counters["whole_frame_ms"] = wholeMs / n;
}
BENCHMARK(BM_Frame)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"scene", "heaviest"})
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The objects scene at its heaviest: one selection pass on the teapot body against one frame.
void BM_ObjectPick(benchmark::State& state) {
  if (!bench::requireWindow(state)) return;
  const int scene = 2;
  auto world = makeWorld(scene, true);
  ObjectEditScene& objects = world->objectEditScene;

  // The pointer over the middle of the first object, under the frame's matrices.
  glLoadIdentity();
  world->camera.apply();
  double modelview[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  const Vec3 target = objects.objects.front()->center;
  double wx = 0.0, wy = 0.0, wz = 0.0;
  gluProject(target.x, target.y, target.z, modelview, projection, viewport, &wx, &wy, &wz);
  glLoadIdentity();
  objects.pickX = static_cast<int>(wx);
  objects.pickY = kWindowHeight - static_cast<int>(wy);

  for (int i = 0; i < 3; ++i) {
    timeFrame(*world, [&] { objects.draw3D(); });
    timeFrame(*world, [&] { objects.pick(); });
  }
  objects.selectedObject = nullptr;

  double pickMs = 0.0, frameMs = 0.0;
  for (auto _ : state) {
    const auto start = bench::Clock::now();
    glLoadIdentity();
    glPushMatrix();
    world->camera.apply();
    objects.pick();
    glPopMatrix();
    glFinish();
    const double ms = bench::millisecondsBetween(start, bench::Clock::now());
    state.SetIterationTime(ms / 1000.0);
    pickMs += ms;
    frameMs += timeFrame(*world, [&] { objects.draw3D(); });
  }
  if (objects.selectedObject != objects.objects.front().get()) {
    state.SkipWithError("the pick missed the object under the pointer");
    return;
  }
  const double n = static_cast<double>(state.iterations());
  state.SetLabel("pick / frame, objects, heaviest: " + std::to_string(objects.faceCount()) +
                 " faces with edges");
  bench::setRatioLimit(state, pickMs / n, frameMs / n, kMaxPickRatio);
}
BENCHMARK(BM_ObjectPick)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

// Dragging the teapot body in the objects scene at its heaviest: every frame follows a move
// step (transform and retessellate), so the changed meshes are sent afresh each time.
void BM_ObjectDragFrame(benchmark::State& state) {
  if (!bench::requireWindow(state)) return;
  auto world = makeWorld(2, true);
  ObjectEditScene& objects = world->objectEditScene;
  PatchObject& body = *objects.objects.front();
  for (int i = 0; i < 3; ++i) timeFrame(*world, [&] { objects.draw3D(); });
  float step = 0.5f;
  for (auto _ : state) {
    const auto start = bench::Clock::now();
    body.translate(step, 0.0f, 0.0f);
    step = -step;
    body.retessellate();
    timeFrame(*world, [&] { objects.draw3D(); });
    state.SetIterationTime(bench::millisecondsBetween(start, bench::Clock::now()) / 1000.0);
  }
  state.SetLabel("move step + frame, objects, heaviest: " + std::to_string(objects.faceCount()) +
                 " faces with edges");
}
BENCHMARK(BM_ObjectDragFrame)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
