// The analysis views against the shaded picture: each scene's 3-D content drawn in zebra,
// mean and Gaussian curvature, at its defaults and at its heaviest settings, next to the same
// scene shaded in the same run. The samples are worked out in the warm-up (they change only
// with the surface), so the figure is what every frame of an analysis view costs.
#include "bench_scenes.h"
#include "bench_support.h"

#include "app/world.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"
#include "geometry/analysis/analysis_view.h"
#include "geometry/surfaces/surface_samples.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using bench::kSceneNames;
using bench::makeWorld;
using bench::timeFrame;

constexpr double kMaxAnalysisRatio = 1.2;  // analysis frame / shaded frame
constexpr int kFrames = 20;                // timed frames per figure

const AnalysisView kViews[] = {AnalysisView::Zebra, AnalysisView::MeanCurvature,
                               AnalysisView::GaussianCurvature};

// Arguments: scene (0 revolution, 1 Coons, 2 objects, 3 morph), heaviest (0 or 1), view
// (0 zebra, 1 mean, 2 Gaussian).
void BM_AnalysisFrame(benchmark::State& state) {
  if (!bench::requireWindow(state)) return;
  const int scene = static_cast<int>(state.range(0));
  const bool heaviest = state.range(1) != 0;
  const AnalysisView view = kViews[state.range(2)];
  auto world = makeWorld(scene, heaviest);
  Scene& active = world->activeScene();
  active.update();  // the heaviest settings' rebuilds
  const auto drawIn = [&](AnalysisView shown) {
    active.analysisView = shown;
    return timeFrame(*world, [&] { active.draw3D(); });
  };
  for (int i = 0; i < 3; ++i) {
    drawIn(AnalysisView::Shaded);
    drawIn(view);
  }

  double shadedMs = 0.0, analysisMs = 0.0;
  for (auto _ : state) {
    const double ms = drawIn(view);
    state.SetIterationTime(ms / 1000.0);
    analysisMs += ms;
    shadedMs += drawIn(AnalysisView::Shaded);
  }
  const double n = static_cast<double>(state.iterations());
  state.SetLabel(analysisViewName(view) + " / shaded, " + kSceneNames[scene] +
                 (heaviest ? ", heaviest" : ", defaults"));
  bench::setRatioLimit(state, analysisMs / n, shadedMs / n, kMaxAnalysisRatio);
}
BENCHMARK(BM_AnalysisFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {0, 1, 2}})
    ->ArgNames({"scene", "heaviest", "view"})
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// What a drag costs each frame in an analysis view of the objects scene, where every motion
// rebuilds the held object: the exact samples of every patch of the four teapot parts, at
// the default 10 x 10 and the heaviest 30 x 30 samples per patch. No window needed.
void BM_AnalysisSampling(benchmark::State& state) {
  const bool heaviest = state.range(0) != 0;
  auto world = makeWorld(2, heaviest);
  world->scene<ObjectEditScene>().update();
  std::vector<SurfaceSample> samples;
  std::size_t count = 0;
  for (auto _ : state) {
    count = 0;
    for (const auto& object : world->scene<ObjectEditScene>().objects)
      for (const auto& patch : object->patches) {
        patchSurfaceSamples(*patch, samples);
        count += samples.size();
      }
    benchmark::DoNotOptimize(samples.data());
  }
  state.SetLabel(std::to_string(count) + " vertices sampled");
}
BENCHMARK(BM_AnalysisSampling)->Arg(0)->Arg(1)->ArgName("heaviest")->Unit(benchmark::kMillisecond);

}  // namespace
