// The STEP write of the heaviest scene: ten whole teapots in the objects scene. The write runs
// when the user presses Ctrl+Shift+E; this says how long the program is busy with it.
#include "geometry/view/camera.h"
#include "geometry/exact/exact_bodies.h"
#include "geometry/objects/object_placement.h"
#include "io/patch_object_file.h"
#include "io/step_writer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// Ten teapots as "Add Whole Teapot" places them, as exact bodies.
void BM_WriteStepTenTeapots(benchmark::State& state) {
  Camera camera;
  ExactSurfaces surfaces;
  for (int i = 0; i < 10; ++i) {
    auto teapot = loadPatchObject("new_teapot.bcbpf", camera);
    teapot->rotateX(90.0f);
    placeNewObject(*teapot, PlacementSettings{});
    teapot->translate(40.0f * static_cast<float>(i), 0.0f, 0.0f);
    ExactBody body;
    body.name = "new_teapot " + std::to_string(i + 1);
    for (const auto& patch : teapot->patches)
      if (std::optional<BicubicBezier> bicubic = bicubicOf(*patch)) body.patches.push_back(*bicubic);
    surfaces.bodies.push_back(body);
  }
  const std::string fileName = "bench_ten_teapots.step";
  StepWriteReport report;
  for (auto _ : state) {
    report = writeStepFile(fileName, surfaces);
    if (!report.result.ok) {
      state.SkipWithError(("cannot write the STEP file: " + report.result.reason).c_str());
      break;
    }
  }
  std::error_code error;
  const auto bytes = std::filesystem::file_size(fileName, error);
  state.SetLabel("STEP file of ten teapots: " + std::to_string(report.bodies) + " bodies, " +
                 std::to_string(report.faces) + " faces, " + std::to_string(error ? 0 : bytes / 1000) + " kB");
  std::filesystem::remove(fileName, error);
}
BENCHMARK(BM_WriteStepTenTeapots)->Unit(benchmark::kMillisecond);

}  // namespace
