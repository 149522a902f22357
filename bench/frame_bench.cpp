// Frames and picks in the program's window (under Xvfb): each scene drawn at its defaults and
// at its heaviest settings, next to everything it draws (mesh triangles and edge loops,
// sphere triangles, curve and lattice lines) sent as vertex arrays in the same run; and the
// objects scene's selection pass next to one of its frames. Every draw is closed by
// glFinish, so the figures include the rasteriser's work.
#include "bench_scenes.h"
#include "bench_support.h"
#include "reference_arrays.h"

#include "app/fps_counter.h"
#include "app/help_screen.h"
#include "app/world.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"
#include "platform/window_system.h"
#include "render/camera_apply.h"
#include "render/mesh_drawing.h"
#include "ui/overlay_2d.h"
#include "ui/overlay_text.h"
#include "ui/window_size.h"

#include <GL/freeglut.h>
#include <benchmark/benchmark.h>

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using bench::drawSceneMeshes;
using bench::kSceneNames;
using bench::makeWorld;
using bench::sceneDisplay;
using bench::sceneMeshes;
using bench::timeFrame;

constexpr double kMaxFrameRatio = 1.25;  // scene frame / vertex-array frame
constexpr double kMaxPickRatio = 1.0;    // pick / frame
constexpr double kMaxRestRatio = 0.4;    // (whole frame - scene frame) / scene frame, defaults
constexpr double kMaxWholeRatio = 1.4;   // whole frame / scene frame, defaults
constexpr double kMaxWholeArraysRatio = 0.75;  // whole frame / vertex-array frame, heaviest
constexpr int kWindowHeight = 768;
constexpr int kFrames = 20;  // timed frames per figure

using Colour = ReferenceArrays::Colour;

// The patches an object draws.
std::vector<const BezierPatch*> drawnPatches(const PatchObject& object) {
  std::vector<const BezierPatch*> patches;
  for (const auto& patch : object.patches) patches.push_back(patch.get());
  return patches;
}

// The patches a morphed copy draws.
std::vector<const BezierPatch*> drawnPatches(const MorphedCopy& copy) {
  std::vector<const BezierPatch*> patches;
  for (const MorphedPatch& morphed : copy.patches) patches.push_back(&morphed.patch);
  return patches;
}

// The control points as ControlPoint::draw colours them.
std::vector<ReferenceArrays::Sphere> pointSpheres(const ControlPointList& points) {
  std::vector<ReferenceArrays::Sphere> spheres;
  for (const auto& point : points) {
    const Colour colour = point->selected
                              ? Colour{0.8f, 0.8f, 0.8f, 0.8f}
                              : Colour{point->colour[0], point->colour[1], point->colour[2], 0.4f};
    spheres.push_back({point->position, colour});
  }
  return spheres;
}

std::vector<Vec3> positionsOf(const ControlPointList& points, std::size_t count) {
  std::vector<Vec3> out;
  for (std::size_t i = 0; i < count && i < points.size(); ++i) out.push_back(points[i]->position);
  return out;
}

// Every segment's polyline, in the curve's colour and width, unlit.
void addCurve(ReferenceArrays& reference, const CompositeCurve& curve) {
  const Colour colour = curve.highlighted ? Colour{1.0f, 0.64f, 0.1f, 1.0f}
                                          : Colour{0.1f, 0.9f, 0.1f, 1.0f};
  const float width = curve.thin ? 1.0f : (curve.highlighted ? 5.0f : 3.0f);
  for (const auto& segment : curve.segments) {
    reference.addLines(GL_LINE_STRIP, {segment->samples.begin(), segment->samples.end()}, width,
                       colour, false);
  }
}

// The meshes of `patches` and, for those that show it, their control nets: 16 spheres of
// radius 0.3 and the 24 net edges.
void addPatches(ReferenceArrays& reference, const std::vector<const BezierPatch*>& patches,
                const SurfaceDisplay& display) {
  std::vector<const TriangleMesh*> meshes;
  for (const auto& patch : patches) meshes.push_back(&patch->mesh);
  reference.addMeshes(meshes, &display);
  std::vector<ReferenceArrays::Sphere> spheres;
  std::vector<Vec3> edges;
  for (const auto& patch : patches) {
    if (!display.showControlPoints || !patch->hasAllControlPoints()) continue;
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        const Vec3& p = *patch->controlGrid[r][c];
        spheres.push_back({p, Colour{0.8f, 0.2f, 0.8f, 0.5f}});
        if (c < 3) edges.insert(edges.end(), {p, *patch->controlGrid[r][c + 1]});
        if (r < 3) edges.insert(edges.end(), {p, *patch->controlGrid[r + 1][c]});
      }
    }
  }
  reference.addSpheres(spheres, 0.3f, 8, 8);
  reference.addLines(GL_LINES, edges, 1.0f, Colour{1.0f, 1.0f, 1.0f, 0.4f}, true);
}

// Everything the scene of `scene` draws in its 3-D part, in its order, as vertex arrays.
ReferenceArrays sceneReference(const World& world, int scene) {
  ReferenceArrays reference;
  switch (scene) {
    case 0: {
      const RevolutionScene& s = world.scene<RevolutionScene>();
      reference.addSpheres(pointSpheres(s.controlPoints), 1.0f, 7, 7);
      const std::size_t curvePoints = s.controlPoints.size() >= 2 ? s.controlPoints.size() - 2 : 0;
      reference.addLines(GL_LINE_STRIP, positionsOf(s.controlPoints, curvePoints), 1.0f,
                         Colour{0.8f, 0.1f, 0.1f, 1.0f}, true);
      if (!s.editing) reference.addMeshes({&s.mesh});
      addCurve(reference, *s.curve);
      const Vec3& a = s.axisStart->position;
      const Vec3& b = s.axisEnd->position;
      const Vec3 extension = axisLineExtension(a, b);
      reference.addLines(GL_LINE_STRIP, {a + extension, a, b, b - extension}, 1.0f,
                         Colour{0.8f, 0.8f, 0.8f, 1.0f}, true);
      break;
    }
    case 1: {
      const CoonsScene& s = world.scene<CoonsScene>();
      for (const CompositeCurve* curve : {&s.leftCurve, &s.rightCurve, &s.topCurve, &s.bottomCurve})
        addCurve(reference, *curve);
      reference.addSpheres(pointSpheres(s.points), 1.0f, 7, 7);
      reference.addLines(GL_LINE_LOOP, positionsOf(s.points, s.points.size()), 1.0f,
                         Colour{0.8f, 0.1f, 0.1f, 1.0f}, false);
      if (!s.editing() || s.buttonPressed(s.showSurfaceButton)) reference.addMeshes({&s.mesh});
      break;
    }
    case 2: {
      const ObjectEditScene& s = world.scene<ObjectEditScene>();
      for (const auto& object : s.objects) addPatches(reference, drawnPatches(*object), s.display(*object));
      break;
    }
    default: {
      const MorphScene& s = world.scene<MorphScene>();
      addPatches(reference, drawnPatches(s.morphed), s.display());
      reference.addSpheres(pointSpheres(s.morphPoints), 1.0f, 7, 7);
      std::vector<Vec3> lattice;
      for (const auto& edge : kLatticeEdges) {
        lattice.push_back(s.morphPoints[edge[0]]->position);
        lattice.push_back(s.morphPoints[edge[1]]->position);
      }
      reference.addLines(GL_LINES, lattice, 1.0f, Colour{1.0f, 1.0f, 1.0f, 0.6f}, false);
      break;
    }
  }
  return reference;
}


// The scene's 3-D part of a frame.
void drawScene(World& world, int scene) {
  switch (scene) {
    case 0: world.scene<RevolutionScene>().draw3D(); break;
    case 1: world.scene<CoonsScene>().draw3D(); break;
    case 2: world.scene<ObjectEditScene>().draw3D(); break;
    default: world.scene<MorphScene>().draw3D(); break;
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

// The frame a user sees, as the program draws it: clear, sky box, axes, scene, overlay, tab
// bar, help page when shown and the FPS line, then glFinish; without the 1 ms sleep and the
// buffer swap, which wait rather than draw.
double timeProgramFrame(World& world) {
  const auto start = bench::Clock::now();
  glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  world.draw();
  glColor3f(1.0f, 1.0f, 1.0f);
  drawText(WindowSize{windowWidth(), windowHeight()}, 10.0f, 10.0f, fpsLineText(0.0f));
  glFinish();
  return bench::millisecondsBetween(start, bench::Clock::now());
}

// The program's frame with the chrome drawn the reference way (each control its own 2-D
// set-up, text a character at a time, the sky box in immediate mode): the chrome as it was.
double timeReferenceProgramFrame(World& world) {
  useReferenceOverlayDrawing(true);
  const double ms = timeProgramFrame(world);
  useReferenceOverlayDrawing(false);
  return ms;
}

// Arguments: scene (0 revolution, 1 Coons, 2 objects, 3 morph), heaviest (0 or 1).
void BM_Frame(benchmark::State& state) {
  if (!bench::requireWindow(state)) return;
  const int scene = static_cast<int>(state.range(0));
  const bool heaviest = state.range(1) != 0;
  auto world = makeWorld(scene, heaviest);
  // Warm-up: pending picks and drags, caches, the rasteriser's threads. The references are
  // taken after it, from what the scene then draws.
  for (int i = 0; i < 3; ++i) timeFrame(*world, [&] { drawScene(*world, scene); });
  const std::vector<const TriangleMesh*> meshes = sceneMeshes(*world, scene);
  const std::optional<SurfaceDisplay> display = sceneDisplay(*world, scene);
  const ReferenceArrays reference = sceneReference(*world, scene);
  const ReferenceArrays meshReference(meshes, display ? &*display : nullptr);
  for (int i = 0; i < 3; ++i) {
    timeFrame(*world, [&] { reference.draw(); });
    timeFrame(*world, [&] { meshReference.draw(); });
  }

  double sceneMs = 0.0, arraysMs = 0.0, meshesMs = 0.0, meshArraysMs = 0.0, wholeMs = 0.0;
  double emptyMs = 0.0;
  for (auto _ : state) {
    const double ms = timeFrame(*world, [&] { drawScene(*world, scene); });
    state.SetIterationTime(ms / 1000.0);
    sceneMs += ms;
    arraysMs += timeFrame(*world, [&] { reference.draw(); });
    // The scene's meshes alone, as the scene draws them and as vertex arrays: the rest of
    // the two figures above is the other content (control points, curves, lines).
    meshesMs += timeFrame(*world, [&] { drawSceneMeshes(meshes, display); });
    meshArraysMs += timeFrame(*world, [&] { meshReference.draw(); });
    wholeMs += timeWholeFrame(*world);
    emptyMs += timeFrame(*world, [] {});
  }
  const double n = static_cast<double>(state.iterations());
  state.SetLabel("frame / vertex arrays, " + sceneLabel(scene, heaviest, reference.faceCount()) +
                 ", " + std::to_string(reference.sphereTriangleCount()) + " sphere triangles");
  bench::setRatioLimit(state, sceneMs / n, arraysMs / n, kMaxFrameRatio);
  state.counters["meshes_ms"] = meshesMs / n;
  state.counters["mesh_arrays_ms"] = meshArraysMs / n;
  state.counters["whole_frame_ms"] = wholeMs / n;
  // At the heaviest settings the whole frame, chrome included, against the scene's content
  // alone sent as vertex arrays.
  if (heaviest) {
    bench::addRatioTarget("whole frame / vertex arrays, " + std::string(kSceneNames[scene]) +
                              ", heaviest",
                          wholeMs / n, arraysMs / n, kMaxWholeArraysRatio);
    // What the whole frame costs besides the scene's content: the empty frame (clear and
    // glFinish) and the chrome (whole frame - scene frame). The frame cannot go below it.
    bench::addRatioFigure("empty frame + chrome (whole - scene) / vertex arrays, " +
                              std::string(kSceneNames[scene]) + ", heaviest",
                          (emptyMs + wholeMs - sceneMs) / n, arraysMs / n);
  }
}
BENCHMARK(BM_Frame)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"scene", "heaviest"})
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A window rectangle in pixels (origin bottom-left).
struct PanelBox {
  int left = 0, bottom = 0, right = 0, top = 0;
};

// The help page's panel as it is drawn in the current window.
PanelBox helpPanelBox(const World& world) {
  const HelpLayout& page = world.helpScreen().layout(WindowSize{windowWidth(), windowHeight()});
  return PanelBox{page.left, page.bottom, page.right, page.top};
}

// A frame of one quad over `box` in a translucent colour, blended, in the overlay's 2-D
// set-up: clear, the quad, glFinish.
double timeBlendedQuad(const PanelBox& box) {
  const WindowSize window{windowWidth(), windowHeight()};
  const auto start = bench::Clock::now();
  glClearColor(0.1f, 0.1f, 0.1f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glLoadIdentity();
  begin2D(window);
  glColor4f(0.1f, 0.1f, 0.1f, 0.7f);
  glBegin(GL_QUADS);
  glVertex2i(box.left, box.bottom);
  glVertex2i(box.right, box.bottom);
  glVertex2i(box.right, box.top);
  glVertex2i(box.left, box.top);
  glEnd();
  end2D();
  glFinish();
  return bench::millisecondsBetween(start, bench::Clock::now());
}

// The whole frame against the scene frame, each scene at its defaults, with and without the
// help page: what everything but the scene's 3-D content (sky box, axes, overlay controls and
// texts, tab bar, help page, FPS line) adds to the frame. The same frame with the chrome
// drawn the reference way is taken in the same run, for comparison.
// Arguments: scene (0 revolution, 1 Coons, 2 objects, 3 morph), help (0 or 1).
void BM_WholeFrame(benchmark::State& state) {
  if (!bench::requireWindow(state)) return;
  const int scene = static_cast<int>(state.range(0));
  const bool help = state.range(1) != 0;
  auto world = makeWorld(scene, false);
  world->showHelp(help);
  for (int i = 0; i < 3; ++i) {
    timeFrame(*world, [&] { drawScene(*world, scene); });
    timeProgramFrame(*world);
    timeReferenceProgramFrame(*world);
  }

  double sceneMs = 0.0, wholeMs = 0.0, referenceMs = 0.0, withoutHelpMs = 0.0, bareQuadMs = 0.0;
  const PanelBox panelBox = helpPanelBox(*world);
  for (auto _ : state) {
    const double ms = timeProgramFrame(*world);
    state.SetIterationTime(ms / 1000.0);
    wholeMs += ms;
    sceneMs += timeFrame(*world, [&] { drawScene(*world, scene); });
    referenceMs += timeReferenceProgramFrame(*world);
    if (help) {
      // The same frame with the help page closed: the difference is the page alone.
      world->showHelp(false);
      withoutHelpMs += timeProgramFrame(*world);
      world->showHelp(true);
      // The least any translucent panel of the page's size costs: its pixels blended once.
      bareQuadMs += timeBlendedQuad(panelBox) - timeBlendedQuad({0, 0, 0, 0});
    }
  }
  const double n = static_cast<double>(state.iterations());
  const std::string which = std::string(kSceneNames[scene]) + ", defaults" +
                            (help ? ", help page shown" : "");
  state.SetLabel("whole frame / scene frame, " + which);
  bench::setRatioLimit(state, wholeMs / n, sceneMs / n, kMaxWholeRatio);
  state.counters["rest_ms"] = (wholeMs - sceneMs) / n;
  state.counters["reference_whole_ms"] = referenceMs / n;
  state.counters["reference_rest_ms"] = (referenceMs - sceneMs) / n;
  bench::addRatioTarget("rest (whole - scene) / scene frame, " + which, (wholeMs - sceneMs) / n,
                        sceneMs / n, kMaxRestRatio);
  bench::addRatioFigure("rest, chrome drawn the reference way / scene frame, " + which,
                        (referenceMs - sceneMs) / n, sceneMs / n);
  if (help) {
    bench::addRatioFigure("help page alone (frame with it - without it) / scene frame, " +
                              std::string(kSceneNames[scene]),
                          (wholeMs - withoutHelpMs) / n, sceneMs / n);
    bench::addRatioFigure("a plain translucent quad of the help page's size / scene frame, " +
                              std::string(kSceneNames[scene]),
                          bareQuadMs / n, sceneMs / n);
  }
}
BENCHMARK(BM_WholeFrame)
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}})
    ->ArgNames({"scene", "help"})
    ->Iterations(kFrames)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The objects scene at its heaviest: one selection pass on the teapot body against one frame.
void BM_ObjectPick(benchmark::State& state) {
  if (!bench::requireWindow(state)) return;
  const int scene = 2;
  auto world = makeWorld(scene, true);
  ObjectEditScene& objects = world->scene<ObjectEditScene>();

  // The pointer over the middle of the first object, under the frame's matrices.
  glLoadIdentity();
  applyCamera(world->camera());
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
    timeFrame(*world, [&] { objects.selectedObject = objects.selectionPick(objects.pickX, objects.pickY); });
  }
  objects.selectedObject = nullptr;

  double pickMs = 0.0, frameMs = 0.0;
  for (auto _ : state) {
    const auto start = bench::Clock::now();
    glLoadIdentity();
    glPushMatrix();
    applyCamera(world->camera());
    objects.selectedObject = objects.selectionPick(objects.pickX, objects.pickY);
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
  ObjectEditScene& objects = world->scene<ObjectEditScene>();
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
