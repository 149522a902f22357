#pragma once

// The scenes as the benchmarks set them up: the program's world on one scene's tab, at its
// defaults or its heaviest settings, the meshes that scene draws and how it shows them, and
// one timed frame.
#include "bench_support.h"

#include "app/world.h"
#include "geometry/objects/surface_display.h"
#include "geometry/meshes/triangle_mesh.h"
#include "render/camera_apply.h"

#include <GL/gl.h>

#include <memory>
#include <optional>
#include <vector>

namespace bench {

// Scene numbers: 0 revolution, 1 Coons, 2 objects, 3 morph.
extern const char* const kSceneNames[4];

// The world as the program starts it, in a 1024 x 768 window, on the tab of scene `scene`;
// with `heaviest`, that scene at its largest slider settings with faces and edges shown.
std::unique_ptr<World> makeWorld(int scene, bool heaviest);
// The meshes the scene of `scene` draws.
std::vector<const TriangleMesh*> sceneMeshes(const World& world, int scene);
// How the scene of `scene` shows its patch surfaces (every object of the objects scene alike,
// none selected), or nothing when there is no object to take it from.
std::optional<SurfaceDisplay> sceneDisplay(const World& world, int scene);
// Draws the meshes as the scene shows them.
void drawSceneMeshes(const std::vector<const TriangleMesh*>& meshes,
                     const std::optional<SurfaceDisplay>& display);

// Clear, camera, lights as every frame sets them up, then `draw`, then glFinish; returns
// the milliseconds taken.
template <typename Draw>
double timeFrame(const World& world, const Draw& draw) {
  const auto start = bench::Clock::now();
  glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  glPushMatrix();
  applyCamera(world.camera());
  world.applyLightPositions();
  draw();
  glPopMatrix();
  glFinish();
  return bench::millisecondsBetween(start, bench::Clock::now());
}

}  // namespace bench
