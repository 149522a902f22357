// Rebuild cost of patch meshes: one teapot-sized object is 32 bicubic patches, tessellated
// at up to 30 x 30 samples whenever it moves, rotates, scales or morphs.
#include "geometry/bezier_patch.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <random>
#include <vector>

namespace {

// 32 patches over a shared pool of points, as a patch file lays them out.
struct PatchSet {
  std::vector<Vec3> points;
  std::vector<std::unique_ptr<BezierPatch>> patches;

  PatchSet(int patchCount, int samples) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
    points.resize(static_cast<std::size_t>(patchCount) * 12 + 4);
    for (Vec3& p : points) p = {coordinate(rng), coordinate(rng), coordinate(rng)};
    for (int k = 0; k < patchCount; ++k) {
      std::array<Vec3*, 16> grid;
      // Neighbouring patches share a row of four points.
      for (int i = 0; i < 16; ++i) grid[i] = &points[static_cast<std::size_t>(k) * 12 + i];
      patches.push_back(std::make_unique<BezierPatch>(grid));
      patches.back()->uSamples = samples;
      patches.back()->vSamples = samples;
      patches.back()->tessellate();
    }
  }
};

// Rebuild of every patch at unchanged sample counts: the case of every drag step.
void BM_TeapotRetessellate(benchmark::State& state) {
  PatchSet set(32, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    for (auto& patch : set.patches) patch->tessellate();
    benchmark::DoNotOptimize(set.patches.back()->mesh.faces.back().normal);
  }
  state.counters["faces"] = static_cast<double>(set.patches.size()) *
                            set.patches.front()->mesh.faceCount();
}
BENCHMARK(BM_TeapotRetessellate)->Arg(10)->Arg(30)->Unit(benchmark::kMicrosecond);

// Rebuild after a sample-count change, where the mesh records are reallocated.
void BM_TeapotResample(benchmark::State& state) {
  PatchSet set(32, 30);
  int samples = 30;
  for (auto _ : state) {
    samples = samples == 30 ? 29 : 30;
    for (auto& patch : set.patches) {
      patch->uSamples = samples;
      patch->vSamples = samples;
      patch->tessellate();
    }
    benchmark::DoNotOptimize(set.patches.back()->mesh.faces.back().normal);
  }
}
BENCHMARK(BM_TeapotResample)->Unit(benchmark::kMicrosecond);

// Point evaluation alone, three rounds of lerp4.
void BM_PatchEvaluate(benchmark::State& state) {
  PatchSet set(1, 2);
  const BezierPatch& patch = *set.patches.front();
  float u = 0.0f;
  for (auto _ : state) {
    u = u < 1.0f ? u + 0.001f : 0.0f;
    benchmark::DoNotOptimize(patch.evaluate(u, 1.0f - u));
  }
}
BENCHMARK(BM_PatchEvaluate);

}  // namespace

// The benchmark files share one executable; this main gives way to one defined elsewhere.
__attribute__((weak)) int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
