// Rebuild kernels at the largest slider settings, on one core. Every rebuild that runs in one
// 16 ms timer tick (or once per pointer motion event) must take at most a tenth of the tick,
// so that the frame loop keeps its pace while the user drags.
#include "geometry/view/camera.h"
#include "geometry/objects/patch_object.h"
#include "geometry/objects/patch_point_drag.h"
#include "io/off_writer.h"
#include "io/patch_file_reader.h"
#include "io/patch_object_file.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"
#include "bench_support.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

namespace {

constexpr double kTickShareMs = 1.6;  // a tenth of the 16 ms timer tick
constexpr double kSamplesTickMs = 1.0;  // the objects samples tick, see BM_ObjectSamplesTick

// The teapot as "Add Whole Teapot" places it, with every patch sampled `samples` by `samples`.
std::unique_ptr<PatchObject> placedTeapot(Camera& camera, int samples) {
  auto teapot = loadPatchObject("new_teapot.bcbpf", camera);
  teapot->rotateX(90.0f);
  PlacementSettings settings;
  settings.uSamples = samples;
  settings.vSamples = samples;
  placeNewObject(*teapot, settings);
  teapot->retessellate();
  return teapot;
}

std::string facesLabel(const char* what, int faces) {
  return std::string(what) + ": " + std::to_string(faces) + " faces";
}

// A curve point dragged to and fro: the sweep the timer runs after every drag step.
void BM_RevolutionSweep(benchmark::State& state) {
  Camera camera;
  RevolutionScene scene(camera);
  scene.curveSamples = 80;
  scene.rotationAngle = 360;
  scene.sliceAngle = 5;
  scene.rebuildCurve();
  scene.sweep();
  float offset = 0.5f;
  for (auto _ : state) {
    scene.controlPoints[2]->position.y += offset;
    offset = -offset;
    scene.rebuildCurve();
    scene.sweep();
    benchmark::DoNotOptimize(scene.mesh.faces.back().normal);
  }
  state.SetLabel(facesLabel("sweep, 80 samples, 360/5 degrees", scene.mesh.faceCount()));
  bench::setTimeLimit(state, kTickShareMs);
}
BENCHMARK(BM_RevolutionSweep)->Unit(benchmark::kMicrosecond);

// The same while the samples slider moves by one step each tick: the mesh changes size.
void BM_RevolutionSweepResized(benchmark::State& state) {
  Camera camera;
  RevolutionScene scene(camera);
  scene.rotationAngle = 360;
  scene.sliceAngle = 5;
  int largest = 0;
  for (auto _ : state) {
    scene.curveSamples = scene.curveSamples == 80 ? 78 : 80;
    scene.rebuildCurve();
    scene.sweep();
    largest = std::max(largest, scene.mesh.faceCount());
    benchmark::DoNotOptimize(scene.mesh.faces.back().normal);
  }
  state.SetLabel(facesLabel("sweep, samples slider 78/80, 360/5 degrees", largest));
  bench::setTimeLimit(state, kTickShareMs);
}
BENCHMARK(BM_RevolutionSweepResized)->Unit(benchmark::kMicrosecond);

// The Coons surface at 100 by 100 samples after a boundary point moved.
void BM_CoonsMesh(benchmark::State& state) {
  Camera camera;
  CoonsScene scene(camera);
  scene.uSamples = 100;
  scene.vSamples = 100;
  float offset = 0.5f;
  for (auto _ : state) {
    scene.points[3]->position.z += offset;
    offset = -offset;
    scene.syncCurves();
    scene.buildCoonsMesh();
    benchmark::DoNotOptimize(scene.mesh.faces.back().normal);
  }
  state.SetLabel(facesLabel("Coons surface, 100 x 100 samples", scene.mesh.faceCount()));
  bench::setTimeLimit(state, kTickShareMs);
}
BENCHMARK(BM_CoonsMesh)->Unit(benchmark::kMicrosecond);

// Tessellation alone: the 32 teapot patches at 30 by 30 samples.
void BM_TeapotTessellate(benchmark::State& state) {
  Camera camera;
  auto teapot = placedTeapot(camera, 30);
  for (auto _ : state) {
    teapot->retessellate();
    benchmark::DoNotOptimize(teapot->boundsMax);
  }
  state.SetLabel(facesLabel("tessellate 32 teapot patches, 30 x 30", teapot->faceCount()));
}
BENCHMARK(BM_TeapotTessellate)->Unit(benchmark::kMicrosecond);

// One scaling motion event on a whole teapot at 30 by 30: transform, then retessellate.
void BM_TeapotScaleStep(benchmark::State& state) {
  Camera camera;
  auto teapot = placedTeapot(camera, 30);
  bool grow = true;
  for (auto _ : state) {
    teapot->scaleBy(1.0f, grow ? 1.02f : 0.98039216f, 1.0f);
    grow = !grow;
    teapot->retessellate();
    benchmark::DoNotOptimize(teapot->boundsMax);
  }
  state.SetLabel(facesLabel("scale step of a whole teapot, 30 x 30", teapot->faceCount()));
  bench::setTimeLimit(state, kTickShareMs);
}
BENCHMARK(BM_TeapotScaleStep)->Unit(benchmark::kMicrosecond);

// One motion event of a control point drag on a whole teapot at 30 by 30 (point editing): a
// point on a seam with the points at its place and the rows beside it (aligned), and the
// patches they belong to tessellated again, those only.
void BM_TeapotPointDragStep(benchmark::State& state) {
  Camera camera;
  auto teapot = placedTeapot(camera, 30);
  PatchPointDrag drag;
  drag.begin(*teapot, {{0, 3}}, JointRule::Aligned);
  float lift = 0.0f;
  for (auto _ : state) {
    lift = lift > 0.0f ? 0.0f : 0.5f;
    benchmark::DoNotOptimize(drag.moveBy(Vec3(0.0f, lift, 0.0f)));
  }
  state.SetLabel(facesLabel("point drag step on a whole teapot, 30 x 30", teapot->faceCount()));
  bench::setTimeLimit(state, kTickShareMs);
}
BENCHMARK(BM_TeapotPointDragStep)->Unit(benchmark::kMicrosecond);

// The samples slider of the objects scene moving by one step at its top end: the tick that
// re-samples every object (the four teapot parts).
void BM_ObjectSamplesTick(benchmark::State& state) {
  Camera camera;
  ObjectEditScene scene(camera);
  int largest = 0;
  for (auto _ : state) {
    const int samples = scene.uSamples == 30 ? 28 : 30;
    scene.uSamples = samples;
    scene.vSamples = samples;
    scene.samplesChanged = true;
    scene.update();
    largest = std::max(largest, scene.faceCount());
    benchmark::DoNotOptimize(scene.objects.back()->boundsMax);
  }
  state.SetLabel(facesLabel("objects scene samples tick, 28/30", largest));
  // Tighter than the other ticks: the slider steps at every tick while it is dragged, and
  // the frame drawn after it must still fit.
  bench::setTimeLimit(state, kSamplesTickMs);
}
BENCHMARK(BM_ObjectSamplesTick)->Unit(benchmark::kMicrosecond);

// One motion event of a morph-point drag: targets captured, every morphed patch rebuilt.
void BM_MorphStep(benchmark::State& state) {
  Camera camera;
  MorphScene scene(camera);
  float offset = 2.0f;
  for (auto _ : state) {
    scene.morphPoints[7]->position.x += offset;
    offset = -offset;
    scene.captureMorphTargets();
    scene.morphed.apply(*scene.teapot);
    benchmark::DoNotOptimize(scene.morphed.patches.back().patch.mesh.faces.back().normal);
  }
  state.SetLabel(facesLabel("morph step, 32 patches at 6 x 6", scene.teapot->faceCount()));
  bench::setTimeLimit(state, kTickShareMs);
}
BENCHMARK(BM_MorphStep)->Unit(benchmark::kMicrosecond);

// "Write to prj2.off" with ten whole teapots at 30 by 30 in the scene.
void BM_WriteOffTenTeapots(benchmark::State& state) {
  Camera camera;
  std::vector<std::unique_ptr<PatchObject>> teapots;
  std::vector<const TriangleMesh*> meshes;
  int faces = 0;
  for (int i = 0; i < 10; ++i) {
    teapots.push_back(placedTeapot(camera, 30));
    for (const TriangleMesh* mesh : teapots.back()->drawnMeshes()) meshes.push_back(mesh);
    faces += teapots.back()->faceCount();
  }
  const std::string fileName = "bench_ten_teapots.off";
  for (auto _ : state) {
    if (!OffWriter::write(fileName, meshes).result.ok) {
      state.SkipWithError("cannot write the OFF file");
      break;
    }
  }
  std::error_code error;
  const auto bytes = std::filesystem::file_size(fileName, error);
  state.SetLabel("OFF file of ten teapots, 30 x 30: " + std::to_string(faces) + " faces, " +
                 std::to_string(error ? 0 : bytes / 1000000) + " MB");
  std::filesystem::remove(fileName, error);
}
BENCHMARK(BM_WriteOffTenTeapots)->Unit(benchmark::kMillisecond);

// Reading the five shipped patch files from disk.
void BM_ReadPatchFiles(benchmark::State& state) {
  const char* const names[] = {"new_teapot.bcbpf", "new_teapot_body.bcbpf",
                               "new_teapot_handle.bcbpf", "new_teapot_cover.bcbpf",
                               "new_teapot_sprout.bcbpf"};
  std::size_t patches = 0;
  for (auto _ : state) {
    patches = 0;
    for (const char* name : names) {
      std::ifstream file(name);
      const PatchFileResult result = readPatchFile(file);
      if (!result.ok()) {
        state.SkipWithError((std::string(name) + ": " + result.error).c_str());
        return;
      }
      patches += result.data.patches.size();
    }
    benchmark::DoNotOptimize(patches);
  }
  state.SetLabel("read the five patch files: " + std::to_string(patches) + " patches");
}
BENCHMARK(BM_ReadPatchFiles)->Unit(benchmark::kMicrosecond);

}  // namespace
