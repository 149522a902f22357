// Cost of the object editing scene's selection pass next to the frame it runs in: the pick
// draws every object once more, in selection mode, so it should cost no more than drawing
// the objects for the frame. Needs an X display (run under Xvfb); skipped without one.
#include "scenes/cube_builder.h"
#include "scenes/object_edit_scene.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

namespace {

// Opens one 1024 x 768 window the first time; false without an X display.
bool ensureWindow() {
  static int state = -1;
  if (state >= 0) return state == 1;
  state = 0;
  if (std::getenv("DISPLAY") == nullptr) return false;
  if (glutGet(GLUT_INIT_STATE) == 0) {
    int argc = 1;
    char name[] = "object_pick_bench";
    char* argv[] = {name, nullptr};
    glutInit(&argc, argv);
  }
  glutInitDisplayMode(GLUT_RGBA | GLUT_DOUBLE | GLUT_DEPTH | GLUT_ALPHA);
  glutInitWindowSize(1024, 768);
  glutCreateWindow("object_pick_bench");
  glEnable(GL_DEPTH_TEST);
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_COLOR_MATERIAL);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glViewport(0, 0, 1024, 768);
  state = 1;
  return true;
}

// A scene holding `cubes` cubes (six 10 x 10 patches each, about the size of the teapot's
// 32 patches for 5 or 6 cubes) in front of the default camera.
struct PickScene {
  Camera camera;
  std::unique_ptr<ObjectEditScene> scene;

  explicit PickScene(int cubes) {
    // The scene reads its part files from the working directory: give it empty ones.
    const std::filesystem::path previous = std::filesystem::current_path();
    const std::filesystem::path scratch = std::filesystem::temp_directory_path() / "object_pick_bench";
    std::filesystem::create_directories(scratch);
    std::filesystem::current_path(scratch);
    for (const char* name : {"new_teapot_body.bcbpf", "new_teapot_handle.bcbpf",
                             "new_teapot_cover.bcbpf", "new_teapot_sprout.bcbpf"}) {
      std::ofstream(name) << "0 0\n";
    }
    scene = std::make_unique<ObjectEditScene>(camera);
    std::filesystem::current_path(previous);
    std::filesystem::remove_all(scratch);

    scene->objects.clear();
    for (int i = 0; i < cubes; ++i) {
      std::unique_ptr<PatchObject> cube = buildCube(camera);
      cube->scaleBy(4.0f, 4.0f, 4.0f);
      const Vec3 at = camera.position + camera.direction() * (80.0f + 15.0f * i) +
                      Vec3(-12.0f * (i % 3 - 1), 0.0f, 0.0f);
      cube->translate(at.x, at.y, at.z);
      cube->retessellate();
      scene->objects.push_back(std::move(cube));
    }
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(camera.fov, 1024.0 / 768.0, camera.nearPlane, camera.farPlane);
    glMatrixMode(GL_MODELVIEW);
  }

  // The scene's part of a frame: clear, camera, every object.
  void drawFrame() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    camera.apply();
    scene->draw3D();
    glFinish();
  }

  // The selection pass alone, at the window's middle, under the camera.
  void pick() {
    glLoadIdentity();
    camera.apply();
    scene->pickX = 512;
    scene->pickY = 384;
    scene->pick();
    glFinish();
  }
};

void BM_ObjectSceneFrame(benchmark::State& state) {
  if (!ensureWindow()) {
    state.SkipWithError("no X display");
    return;
  }
  PickScene pickScene(static_cast<int>(state.range(0)));
  for (auto _ : state) pickScene.drawFrame();
}
BENCHMARK(BM_ObjectSceneFrame)->Arg(6)->Arg(24)->Unit(benchmark::kMillisecond);

void BM_ObjectScenePick(benchmark::State& state) {
  if (!ensureWindow()) {
    state.SkipWithError("no X display");
    return;
  }
  PickScene pickScene(static_cast<int>(state.range(0)));
  for (auto _ : state) pickScene.pick();
  benchmark::DoNotOptimize(pickScene.scene->selectedObject);
}
BENCHMARK(BM_ObjectScenePick)->Arg(6)->Arg(24)->Unit(benchmark::kMillisecond);

}  // namespace
