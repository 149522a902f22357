// The analysis views against the shaded picture: each scene's 3-D content drawn in zebra,
// mean and Gaussian curvature, at its defaults and at its heaviest settings, next to the same
// scene shaded in the same run. The samples are worked out in the warm-up (they change only
// with the surface), so the figure is what every frame of an analysis view costs.
#include "bench_scenes.h"
#include "bench_support.h"

#include "app/world.h"
#include "geometry/analysis_view.h"

#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace
