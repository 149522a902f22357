// The meshes of each scene at its heaviest settings, drawn as the program draws them (each
// shared edge once, each culled pass with only the faces that show its side), next to the same meshes drawn the way
// they were drawn before (every edge loop, two culled passes: ReferenceMeshDrawing) and next
// to the vertex-array reference of those meshes, all in the same run. In the objects scene at
// its heaviest the meshes are everything the scene draws, so there the figure is the scene
// frame itself.
#include "bench_scenes.h"
#include "bench_support.h"
#include "reference_arrays.h"

#include "app/world.h"
#include "render/mesh_drawing.h"
#include "render/reference_mesh_drawing.h"

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

constexpr double kMaxSendLessRatio = 0.6;  // meshes drawn / mesh vertex arrays
constexpr int kFrames = 20;

// `draw` with the scissor box on the window's lower left pixel.
template <typename Draw>
auto onOnePixel(const Draw& draw) {
  return [&draw] {
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 1, 1);
    draw();
    glDisable(GL_SCISSOR_TEST);
  };
}

// Argument: scene.
void BM_SendLess(benchmark::State& state) {
  if (!bench::requireWindow(state)) return;
  const int scene = static_cast<int>(state.range(0));
  auto world = bench::makeWorld(scene, true);
  const std::vector<const TriangleMesh*> meshes = bench::sceneMeshes(*world, scene);
  const std::optional<SurfaceDisplay> display = bench::sceneDisplay(*world, scene);
  const ReferenceArrays arrays(meshes, display ? &*display : nullptr);
  auto drawMeshes = [&meshes, &display] { bench::drawSceneMeshes(meshes, display); };
  auto drawBefore = [&] {
    const ReferenceMeshDrawing before(true);
    drawMeshes();
  };
  for (int i = 0; i < 3; ++i) {
    bench::timeFrame(*world, drawMeshes);
    bench::timeFrame(*world, drawBefore);
    bench::timeFrame(*world, [&] { arrays.draw(); });
  }
  double nowMs = 0.0, beforeMs = 0.0, arraysMs = 0.0, emptyMs = 0.0;
  double nowSendingMs = 0.0, arraysSendingMs = 0.0;
  for (auto _ : state) {
    const double ms = bench::timeFrame(*world, drawMeshes);
    state.SetIterationTime(ms / 1000.0);
    nowMs += ms;
    beforeMs += bench::timeFrame(*world, drawBefore);
    arraysMs += bench::timeFrame(*world, [&] { arrays.draw(); });
    // The floor under every figure: clear, camera, lights and glFinish with nothing drawn.
    emptyMs += bench::timeFrame(*world, [] {});
    // The same draws with every pixel but one scissored away: what is left is the floor,
    // the calls, the vertex work and the triangle set-up, nearly none of the filling.
    nowSendingMs += bench::timeFrame(*world, onOnePixel(drawMeshes));
    arraysSendingMs += bench::timeFrame(*world, onOnePixel([&] { arrays.draw(); }));
  }
  const double n = static_cast<double>(state.iterations());
  const std::string which = std::string(bench::kSceneNames[scene]) + ", heaviest meshes";
  state.SetLabel("sent less / vertex arrays, " + which + ": " +
                 std::to_string(arrays.faceCount()) + " faces with edges");
  bench::setRatioLimit(state, nowMs / n, arraysMs / n, kMaxSendLessRatio);
  state.counters["before_ms"] = beforeMs / n;
  state.counters["empty_frame_ms"] = emptyMs / n;
  // Where the time goes: the floor, the sending (calls, vertices, set-up) and the filling,
  // for the program's drawing and for the arrays. Sending less can only take from the
  // sending; the floor and the program's own filling are what no way of sending goes below.
  const double nowFillMs = (nowMs - nowSendingMs) / n;
  const double arraysFillMs = (arraysMs - arraysSendingMs) / n;
  bench::addRatioFigure("sending alone, drawn / vertex arrays, " + which,
                        (nowSendingMs - emptyMs) / n, (arraysSendingMs - emptyMs) / n);
  bench::addRatioFigure("filling alone, drawn / vertex arrays, " + which, nowFillMs,
                        arraysFillMs);
  bench::addRatioFigure("empty frame + filling drawn / vertex arrays, " + which,
                        emptyMs / n + nowFillMs, arraysMs / n);
}
BENCHMARK(BM_SendLess)
    ->DenseRange(0, 3)
    ->ArgName("scene")
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
