#include "scenes/morph_scene.h"

#include "geometry/surfaces/surface_samples.h"
#include "io/patch_object_file.h"
#include "platform/window_system.h"
#include "render/control_point_drawing.h"
#include "render/guide_drawing.h"
#include "render/mesh_shading.h"
#include "render/patch_drawing.h"
#include "scenes/drag_readout.h"
#include "scenes/framing_points.h"

#include <GL/freeglut.h>

#include <iterator>

// The bits of `k` choose the maximum per axis: 4 for x, 2 for y, 1 for z. For example, k = 5 gives
// (max.x, min.y, max.z).
Vec3 boxCorner(const Vec3& min, const Vec3& max, int k) {
  return {(k & 4) ? max.x : min.x, (k & 2) ? max.y : min.y, (k & 1) ? max.z : min.z};
}

MorphScene::MorphScene(Camera& camera_) : camera(camera_) {
  // The file holds the teapot lying along z: stand it up, enlarge it and refresh its
  // bounds, which place the morph box.
  teapot = loadPatchObject("new_teapot.bcbpf", camera);
  teapot->rotateX(90.0f);
  teapot->scaleBy(10.0f, 10.0f, 10.0f);
  // Must precede the loop below, which reads boundsMin and boundsMax to place the corners.
  teapot->retessellate();

  for (int k = 0; k < 8; ++k) {
    // Corner k sits at list position k; the reference, the targets, the saved corners and the
    // lattice edges all rely on that numbering.
    morphPoints.push_back(
        std::make_unique<ControlPoint>(boxCorner(teapot->boundsMin, teapot->boundsMax, k), k, camera));
  }
  // The box as placed now is the reference; the morph waits for the first drag.
  for (int k = 0; k < 8; ++k) morphed.reference[k] = morphPoints[k]->position;
  morphed.hasReference = true;

  // Shown and exported through the morphed copy, 6 by 6 samples per patch.
  teapot->setSamples(6, 6);
  teapot->computeBounds();
  // Comes last because the copy is built from the teapot with its final placement and sample
  // counts.
  rebuildMorphed();
}

void MorphScene::update() {
  // Marks the held corner again on each tick, for as long as the gesture has a point.
  if (gesture.point) gesture.point->selected = true;
}

void MorphScene::draw3D() {
  if (analysisView != AnalysisView::Shaded) {
    drawAnalysis();
  } else {
    const MeshShading shading(smoothShading);
    if (smoothShading) blendedNormals.refresh(exportMeshes());
    drawMorphedCopy(morphed, display());
  }
  for (const auto& point : morphPoints) drawControlPoint(*point);

  // The lattice, unlit so that it shows white from every side.
  drawLattice(morphPoints, kLatticeEdges, std::size(kLatticeEdges));
}

void MorphScene::drawAnalysis() {
  const SurfaceDisplay look = display();
  AnalysisDisplay& shown = analysisDisplay;
  shown.shownPatches.clear();
  shown.shownMeshes.clear();
  shown.measuredMeshes.clear();
  // The copy shows all its patches alike: every one is listed, its mesh only with faces on.
  for (const MorphedPatch& morphedPatch : morphed.patches) {
    shown.shownPatches.push_back(&morphedPatch.patch);
    shown.measuredMeshes.push_back(&morphedPatch.patch.mesh);
    if (look.showFaces) shown.shownMeshes.push_back(&morphedPatch.patch.mesh);
  }
  const auto sampler = [&shown](std::size_t index, std::vector<SurfaceSample>& samples) {
    patchSurfaceSamples(*shown.shownPatches[index], samples);
  };
  shown.drawSurface(analysisView, shown.shownMeshes, sampler, busy(), curvatureRanges.of(analysisView));
  SurfaceDisplay over = look;
  over.showFaces = false;
  // Every patch of the copy is listed: drawn from the copy's batch, as the shaded view does.
  if (over.showEdges || over.showControlPoints) drawMorphedCopy(morphed, over);
  if (shown.seamsOutOfDate(shown.measuredMeshes)) shown.continuity = patchSeamContinuity(shown.shownPatches);
  shown.drawMarker(analysisView);
}

float MorphScene::automaticCurvatureRange() const { return analysisDisplay.surface.automaticRange(); }

bool MorphScene::buttonPressed(const Button& button) const {
  if (&button == &facesButton) return settings.showFaces;
  if (&button == &edgesButton) return settings.showEdges;
  return &button == &controlPointsButton && settings.showControlPoints;
}

std::vector<Scene::ControlRef> MorphScene::controls() {
  return {controlOf(writeButton),
          controlOf(facesButton),
          controlOf(edgesButton),
          controlOf(controlPointsButton)};
}

void MorphScene::drawOverlay() {
  const WindowSize window{windowWidth(), windowHeight()};
  for (const Button* button : {&facesButton, &edgesButton, &controlPointsButton, &writeButton})
    button->draw(window, buttonPressed(*button));
  analysisDisplay.drawOverlay(window, analysisView, std::nullopt);
}

void MorphScene::onMouse(int button, int state, int x, int y) {
  if (button != GLUT_LEFT_BUTTON) return;  // the other buttons only steer the camera here
  if (state == GLUT_UP) {
    if (gesture.state == PointGesture::State::Dragging) ++finishedChanges;
    lastDragged = gesture.dragging() ? gesture.point : nullptr;
    gesture.release();
    return;
  }
  if (state != GLUT_DOWN) return;
  // A press leaves typed coordinates behind: the corner may be dragged instead.
  coordinateEntry.close();

  // Every press picks, buttons or not: a corner drawn under a button is taken too. Ctrl
  // alone drags vertically; any other modifier state drags horizontally.
  const PointDrag drag = keyModifiers() == GLUT_ACTIVE_CTRL ? PointDrag::Y : PointDrag::XZ;
  gesture.press(morphPoints, camera, x, y, windowWidth(), windowHeight(), drag, snapping);

  if (facesButton.hitTest(x, y, windowHeight())) {
    settings.showFaces = !settings.showFaces;
  } else if (edgesButton.hitTest(x, y, windowHeight())) {
    settings.showEdges = !settings.showEdges;
  } else if (controlPointsButton.hitTest(x, y, windowHeight())) {
    settings.showControlPoints = !settings.showControlPoints;
  } else if (writeButton.hitTest(x, y, windowHeight())) {
    writeOff();
  }
}

void MorphScene::onMotion(int x, int y) {
  // The corner moves now, and the morph follows it in the same step.
  if (!gesture.motion(x, y)) return;
  // Targets first: apply() works from them, so the other order would leave the copy one step
  // behind the corner. The teapot has not changed, so no rebuild is needed.
  captureMorphTargets();
  morphed.apply(*teapot);
}

bool MorphScene::openCoordinateEntry(int x, int y) {
  return openEntryAtPointer(coordinateEntry, morphPoints, camera, x, y, windowWidth(), windowHeight(), lastDragged,
                            [](int) { return true; });
}

std::string MorphScene::applyCoordinateEntry(const Vec3& p) {
  const int index = coordinateEntry.pointIndex();
  if (index < 0 || index >= static_cast<int>(morphPoints.size())) return "the corner is gone";
  ControlPoint& corner = *morphPoints[static_cast<std::size_t>(index)];
  corner.position = p;
  captureMorphTargets();
  morphed.apply(*teapot);
  lastDragged = &corner;
  ++finishedChanges;
  return {};
}

void MorphScene::captureMorphTargets() {
  // Takes all eight corners, not just the dragged one. The reference corners stay as the
  // constructor set them, so the morph is measured from the original box and does not build up
  // from one drag to the next.
  for (int k = 0; k < 8; ++k) morphed.target[k] = morphPoints[k]->position;
  morphed.hasTarget = true;
}

void MorphScene::rebuildMorphed() {
  // rebuild() starts the copy afresh from the teapot, and apply() then brings the present morph
  // back onto it.
  morphed.rebuild(*teapot);
  morphed.apply(*teapot);
}

SurfaceDisplay MorphScene::display() const {
  SurfaceDisplay shown;
  shown.showFaces = settings.showFaces;
  shown.showEdges = settings.showEdges;
  shown.showControlPoints = settings.showControlPoints;
  return shown;
}

void MorphScene::writeOff() const { requestOffWrite(label()); }

// ---- Scene -------------------------------------------------------------------------------

std::vector<Vec3> MorphScene::framingPoints() const {
  // The lattice, the morphed meshes and, while shown, their control nets.
  std::vector<Vec3> out;
  addPointPositions(out, morphPoints);
  for (const TriangleMesh* mesh : morphed.meshes()) addMeshVertices(out, *mesh);
  if (!settings.showControlPoints) return out;
  for (const MorphedPatch& patch : morphed.patches) out.insert(out.end(), patch.points.begin(), patch.points.end());
  return out;
}

// Holding a corner is enough to be busy, whereas dragReadout waits until the gesture is dragging.
bool MorphScene::busy() const { return gesture.holding(); }

std::optional<std::string> MorphScene::dragReadout() const {
  if (!gesture.dragging()) return std::nullopt;
  return pointDragText(gesture);
}

// ---- State -------------------------------------------------------------------------------

const SavedFields<MorphScene::State>& MorphScene::savedFields() {
  static const SavedFields<State> fields = {
      flagField<State>("faces", &State::showFaces, FieldKind::View),
      flagField<State>("edges", &State::showEdges, FieldKind::View),
      flagField<State>("controlpoints", &State::showControlPoints, FieldKind::View),
      flagField<State>("smooth", &State::smoothShading, FieldKind::View, true),
  };
  return fields;
}

MorphScene::State MorphScene::state() const {
  State s;
  static_cast<Settings&>(s) = settings;
  for (std::size_t k = 0; k < s.corners.size(); ++k) s.corners[k] = morphPoints[k]->position;
  s.hasTargets = morphed.hasTarget;
  s.targets = morphed.target;
  s.smoothShading = smoothShading;
  s.analysisView = analysisView;
  s.curvatureRanges = curvatureRanges;
  return s;
}

void MorphScene::apply(const State& s, ApplyScope scope) {
  // No pick, drag or typed entry survives.
  gesture.release();
  coordinateEntry.close();
  lastDragged = nullptr;

  // Corners and targets; the morphed copy starts afresh from the undeformed patches.
  for (std::size_t k = 0; k < s.corners.size(); ++k) morphPoints[k]->position = s.corners[k];
  morphed.target = s.targets;
  morphed.hasTarget = s.hasTargets;
  // The saved fields: the view state kept as it is now unless everything is applied.
  State next = s;
  if (scope == ApplyScope::EditsOnly) {
    // The saved fields as they are now, then the edits among them as applied.
    static_cast<Settings&>(next) = settings;
    next.smoothShading = smoothShading;
    copyFields(savedFields(), s, next, FieldKind::Edit);
  }
  settings = next;
  smoothShading = next.smoothShading;
  if (scope == ApplyScope::Everything) {
    analysisView = s.analysisView;
    curvatureRanges = s.curvatureRanges;
  }
  rebuildMorphed();
}

SnapshotPtr MorphScene::captureState() const { return makeSnapshot(state()); }

// The snapshot must hold this scene's State, as captureState and readState make it.
void MorphScene::applyState(const SceneSnapshot& s, ApplyScope scope) { apply(stateOf<State>(s), scope); }

bool MorphScene::sameEdits(const SceneSnapshot& a, const SceneSnapshot& b) const {
  const State& x = stateOf<State>(a);
  const State& y = stateOf<State>(b);
  return x.corners == y.corners && x.hasTargets == y.hasTargets && x.targets == y.targets &&
         sameFields(savedFields(), x, y, FieldKind::Edit);
}

void MorphScene::writeState(SectionWriter& out, const SceneSnapshot& snapshot) const {
  const State& s = stateOf<State>(snapshot);
  for (const Vec3& p : s.corners) out.point("corner", p);
  out.flag("targets", s.hasTargets);
  for (const Vec3& p : s.targets) out.point("target", p);
  writeFields(out, savedFields(), s);
  writeAnalysisView(out, s.analysisView, s.curvatureRanges);
}

SnapshotPtr MorphScene::readState(SectionReader& in) const {
  State s;
  for (std::size_t k = 0; k < s.corners.size(); ++k)
    in.point("corner", s.corners[k], "morph corner " + std::to_string(k));
  in.namedFlag("targets", s.hasTargets, "morph targets");
  for (std::size_t k = 0; k < s.targets.size(); ++k)
    in.point("target", s.targets[k], "morph target " + std::to_string(k));
  readFields(in, savedFields(), s, sectionName());
  readAnalysisView(in, s.analysisView, s.curvatureRanges, "morph");
  if (in.failed()) return nullptr;
  return makeSnapshot(s);
}
