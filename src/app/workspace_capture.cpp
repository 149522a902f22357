#include "app/workspace_capture.h"

#include "app/world.h"
#include "geometry/camera_flight.h"
#include "scenes/surface_toggles.h"

#include <array>

#include <algorithm>

namespace {

SliderSetting sliderSetting(const Slider& slider) {
  return {slider.target ? *slider.target : 0, slider.fraction};
}

void setSlider(Slider& slider, const SliderSetting& setting) {
  if (slider.target) *slider.target = setting.value;
  slider.fraction = setting.fraction;
}

// The positions of the first N points into `positions`.
template <std::size_t N>
void capturePositions(const ControlPointList& points, std::array<Vec3, N>& positions) {
  for (std::size_t k = 0; k < N && k < points.size(); ++k) positions[k] = points[k]->position;
}

// The positions back onto the first N points.
template <std::size_t N>
void applyPositions(ControlPointList& points, const std::array<Vec3, N>& positions) {
  for (std::size_t k = 0; k < N && k < points.size(); ++k) points[k]->position = positions[k];
}

// Drops a point pick or drag in progress.
void dropPointDrag(PointGesture& gesture) { gesture.release(); }

}  // namespace

// ---- Surface of revolution ------------------------------------------------------------

RevolutionState captureRevolution(const RevolutionScene& scene) {
  RevolutionState state;
  capturePositions(scene.controlPoints, state.points);
  state.samples = sliderSetting(scene.samplesSlider);
  state.rotation = sliderSetting(scene.rotationSlider);
  state.slice = sliderSetting(scene.sliceSlider);
  state.showFaces = scene.facesButton.pressed;
  state.showEdges = scene.edgesButton.pressed;
  return state;
}

void applyRevolution(RevolutionScene& scene, const RevolutionState& state, Toggles toggles) {
  // No pick or drag survives; points, settings and (maybe) toggles; the curve and surface.
  dropPointDrag(scene.gesture);
  applyPositions(scene.controlPoints, state.points);
  setSlider(scene.samplesSlider, state.samples);
  setSlider(scene.rotationSlider, state.rotation);
  setSlider(scene.sliceSlider, state.slice);
  if (toggles == Toggles::Apply) {
    setFacesButton(scene.facesButton, state.showFaces);
    setEdgesButton(scene.edgesButton, state.showEdges);
  }
  scene.rebuildCurve();
  scene.sweep();
  scene.rebuildRequested = false;
}

// ---- Coons patch ----------------------------------------------------------------------

CoonsState captureCoons(const CoonsScene& scene) {
  CoonsState state;
  capturePositions(scene.points, state.points);
  state.u = sliderSetting(scene.uSlider);
  state.v = sliderSetting(scene.vSlider);
  state.showFaces = scene.facesButton.pressed;
  state.showEdges = scene.edgesButton.pressed;
  state.showSurfaceWhenEditing = scene.showSurfaceButton.pressed;
  return state;
}

void applyCoons(CoonsScene& scene, const CoonsState& state, Toggles toggles) {
  dropPointDrag(scene.gesture);
  applyPositions(scene.points, state.points);
  setSlider(scene.uSlider, state.u);
  setSlider(scene.vSlider, state.v);
  if (toggles == Toggles::Apply) {
    setFacesButton(scene.facesButton, state.showFaces);
    setEdgesButton(scene.edgesButton, state.showEdges);
    scene.showSurfaceButton.pressed = state.showSurfaceWhenEditing;
  }
  scene.syncCurves();
  scene.buildCoonsMesh();
  scene.rebuildRequested = false;
}

// ---- Patch objects --------------------------------------------------------------------

namespace {

ObjectState captureObject(const PatchObject& object, const ObjectEditScene& scene) {
  ObjectState state;
  state.center = object.center;
  state.name = object.name;
  state.uSamples = object.patches.empty() ? scene.uSamples : object.patches.front()->uSamples;
  state.vSamples = object.patches.empty() ? scene.vSamples : object.patches.front()->vSamples;
  for (const auto& patch : object.patches) {
    std::array<Vec3, 16> points;
    for (int k = 0; k < 16; ++k) {
      const Vec3* point = patch->controlPoint(k / 4, k % 4);
      points[k] = point ? *point : Vec3();
    }
    state.patches.push_back(points);
  }
  return state;
}

// A new object of the stored patches, pivot, samples and the scene's toggles.
std::unique_ptr<PatchObject> buildObject(const ObjectState& state, const ObjectSceneState& scene,
                                         Camera& camera) {
  // An object whose patch file was missing keeps no patches and its bounds at their start
  // values; any other gets its bounds when retessellated below.
  auto object = std::make_unique<PatchObject>(camera);
  for (const std::array<Vec3, 16>& points : state.patches) object->addPatch(points);
  object->center = state.center;
  object->name = state.name;
  object->setShowFaces(scene.showFaces);
  object->setShowEdges(scene.showEdges);
  object->setShowControlPoints(scene.showControlPoints);
  object->setUSamples(state.uSamples);
  object->setVSamples(state.vSamples);
  if (!state.patches.empty()) object->retessellate();
  return object;
}

}  // namespace

ObjectSceneState captureObjects(const ObjectEditScene& scene) {
  ObjectSceneState state;
  state.u = sliderSetting(scene.uSlider);
  state.v = sliderSetting(scene.vSlider);
  state.showFaces = scene.facesButton.pressed;
  state.showEdges = scene.edgesButton.pressed;
  state.showControlPoints = scene.controlPointsButton.pressed;
  state.mode = static_cast<int>(scene.mode);
  for (const auto& object : scene.objects) state.objects.push_back(captureObject(*object, scene));
  return state;
}

void applyObjects(ObjectEditScene& scene, const ObjectSceneState& stored, Toggles toggles) {
  ObjectSceneState state = stored;
  if (toggles == Toggles::Keep) {
    state.showFaces = scene.facesButton.pressed;
    state.showEdges = scene.edgesButton.pressed;
    state.showControlPoints = scene.controlPointsButton.pressed;
    state.mode = static_cast<int>(scene.mode);
  }
  // No pick, drag, turn or scaling survives: the objects they refer to go.
  scene.endGesture();
  scene.sliderDrag = false;
  scene.samplesChanged = false;

  // Settings and toggles.
  setSlider(scene.uSlider, state.u);
  setSlider(scene.vSlider, state.v);
  scene.facesButton.pressed = state.showFaces;
  scene.edgesButton.pressed = state.showEdges;
  scene.controlPointsButton.pressed = state.showControlPoints;
  scene.setMode(static_cast<EditMode>(state.mode));

  // The objects, rebuilt in list order.
  scene.objects.clear();
  for (const ObjectState& object : state.objects) scene.objects.push_back(buildObject(object, state, scene.camera));
}

// ---- Morph ----------------------------------------------------------------------------

MorphState captureMorph(const MorphScene& scene) {
  MorphState state;
  capturePositions(scene.morphPoints, state.corners);
  state.hasTargets = scene.morphed.hasTarget;
  state.targets = scene.morphed.target;
  state.showFaces = scene.facesButton.pressed;
  state.showEdges = scene.edgesButton.pressed;
  state.showControlPoints = scene.controlPointsButton.pressed;
  return state;
}

void applyMorph(MorphScene& scene, const MorphState& state, Toggles toggles) {
  // No pick or drag survives.
  dropPointDrag(scene.gesture);

  // Corners and targets; the morphed copy starts afresh from the undeformed patches.
  applyPositions(scene.morphPoints, state.corners);
  scene.morphed.target = state.targets;
  scene.morphed.hasTarget = state.hasTargets;

  // Toggles, which the rebuilt morphed patches show.
  if (toggles == Toggles::Apply) {
    scene.facesButton.pressed = state.showFaces;
    scene.edgesButton.pressed = state.showEdges;
    scene.controlPointsButton.pressed = state.showControlPoints;
  }
  scene.rebuildMorphed();
}

// ---- Comparing edits ------------------------------------------------------------------

namespace {

bool sameSetting(const SliderSetting& a, const SliderSetting& b) {
  return a.value == b.value && a.fraction == b.fraction;
}

bool sameObject(const ObjectState& a, const ObjectState& b) {
  return a.center == b.center && a.uSamples == b.uSamples && a.vSamples == b.vSamples &&
         a.patches == b.patches;
}

}  // namespace

bool sameEdits(const RevolutionState& a, const RevolutionState& b) {
  return a.points == b.points && sameSetting(a.samples, b.samples) &&
         sameSetting(a.rotation, b.rotation) && sameSetting(a.slice, b.slice);
}

bool sameEdits(const CoonsState& a, const CoonsState& b) {
  return a.points == b.points && sameSetting(a.u, b.u) && sameSetting(a.v, b.v);
}

bool sameEdits(const ObjectSceneState& a, const ObjectSceneState& b) {
  return sameSetting(a.u, b.u) && sameSetting(a.v, b.v) &&
         std::equal(a.objects.begin(), a.objects.end(), b.objects.begin(), b.objects.end(), sameObject);
}

bool sameEdits(const MorphState& a, const MorphState& b) {
  return a.corners == b.corners && a.hasTargets == b.hasTargets && a.targets == b.targets;
}

// ---- Everything -----------------------------------------------------------------------

namespace {

int tabNumber(Tab tab) { return static_cast<int>(tab); }
Tab tabFromNumber(int number) {
  switch (number) {
    case 0: return Tab::Revolution;
    case 1: return Tab::Coons;
    case 3: return Tab::Morph;
    default: return Tab::Objects;
  }
}

}  // namespace

Workspace captureWorkspace(const World& world) {
  Workspace w;
  w.activeTab = tabNumber(world.activeTab());
  w.cameraPosition = world.camera.position;
  w.cameraYaw = world.camera.yaw;
  w.cameraPitch = world.camera.pitch;
  w.revolution = captureRevolution(world.revolutionScene);
  w.coons = captureCoons(world.coonsScene);
  w.objects = captureObjects(world.objectEditScene);
  w.morph = captureMorph(world.morphScene);
  return w;
}

void applyWorkspace(World& world, const Workspace& w) {
  applyRevolution(world.revolutionScene, w.revolution, Toggles::Apply);
  applyCoons(world.coonsScene, w.coons, Toggles::Apply);
  applyObjects(world.objectEditScene, w.objects, Toggles::Apply);
  applyMorph(world.morphScene, w.morph, Toggles::Apply);
  world.tabBar.select(tabFromNumber(w.activeTab));
  // As a tab switch does; a scene whose editor is open locks the camera again itself.
  world.camera.locked = false;
  placeCamera(world.camera, CameraPose{w.cameraPosition, w.cameraYaw, w.cameraPitch});
}
