#include "scenes/revolution_scene.h"

#include "geometry/base/model_bounds.h"
#include "geometry/surfaces/revolution_sweep.h"
#include "geometry/surfaces/surface_samples.h"
#include "platform/window_system.h"
#include "render/control_point_drawing.h"
#include "render/curve_drawing.h"
#include "render/guide_drawing.h"
#include "render/mesh_drawing.h"
#include "render/mesh_shading.h"
#include "scenes/joint_drag.h"
#include "scenes/mesh_counts.h"
#include "scenes/framing_points.h"
#include "ui/overlay_text.h"

#include <GL/freeglut.h>

#include <cmath>

namespace {

// The camera pose of the curve editor: in front of the curve plane, looking along +z.
const CameraPose kEditorPose{{40.0f, 20.0f, -140.0f}, 90.0f, 0.0f};

// The profile's joints with the points beside them: curve point k is list position k.
std::vector<JointSpan> profileJoints(int segments) {
  return chainJointSpans(segments, [](int k) { return k; });
}

// The axis ends' colours: light grey and pale red.
void colourAxisEnds(ControlPoint& start, ControlPoint& end) {
  start.colour[0] = start.colour[1] = start.colour[2] = 0.8f;
  end.colour[0] = 1.0f;
  end.colour[1] = end.colour[2] = 0.8f;
}

// Curve point k of the first segment (k = 1..4) and of the second (k = 6..8).
Vec3 firstSegmentPoint(int k) {
  // The sine takes radians: k = 1 gives x = 10 and y = 20 sin(7) + 20, about 33.1.
  return {10.0f * k, static_cast<float>(20.0 * std::sin(7.0 * k) + 20.0), 1.0f};
}
Vec3 secondSegmentPoint(int k) {
  // The 10 taken off x closes the gap left by skipping k = 5: k = 6 lands at x = 50, next to the
  // first segment's last point at x = 40.
  return {10.0f * k - 10.0f, static_cast<float>(20.0 * std::sin(4.0 * k) + 20.0), 1.0f};
}

}  // namespace

CameraPose revolutionEditorPose() { return kEditorPose; }

// Gives a step of 500 units in x along the axis's slope in the xy plane, with z left at 0. From
// (0, 0, 0) to (10, 5, 0) it is (500, 250, 0). A nearly vertical axis, such as the one the scene
// starts with, would divide by almost zero, so it gets a straight step along y instead.
Vec3 axisLineExtension(const Vec3& start, const Vec3& end) {
  const float dx = end.x - start.x;
  if (std::fabs(dx) < 0.00001f) return {0.0f, 500.0f, 0.0f};
  return {500.0f, 500.0f * (end.y - start.y) / dx, 0.0f};
}

RevolutionScene::RevolutionScene(Camera& camera_)
    : CurveEditorScene(camera_),
      editCurveButton(makeButton("Edit Curve", 10, 80, 120, 20)),
      writeButton(makeButton("Write to part_a.off", 10, 50, 120, 20)),
      facesButton(makeButton("Show Faces", 10, 110, 120, 20, "Hide Faces")),
      edgesButton(makeButton("Show Edges", 10, 140, 120, 20, "Hide Edges")),
      samplesSlider(makeSlider("Curve Samples: ", 10, 170, 120, 20, kSamplesRange.minValue,
                               kSamplesRange.maxValue, kSamplesRange.step, curveSamples)),
      rotationSlider(makeSlider("Rotation Angle: ", 10, 200, 120, 20, kRotationRange.minValue,
                                kRotationRange.maxValue, kRotationRange.step, rotationAngle)),
      sliceSlider(makeSlider("Slice Angle: ", 10, 230, 120, 20, kSliceRange.minValue,
                             kSliceRange.maxValue, kSliceRange.step, sliceAngle)) {
  // Points 0..3 and the first segment, which starts the curve.
  for (int k = 1; k <= 4; ++k) {
    controlPoints.push_back(std::make_unique<ControlPoint>(firstSegmentPoint(k), k - 1, camera_));
  }
  auto pointAt = [this](int i) { return controlPoints[static_cast<size_t>(i)]->position; };
  curve = std::make_unique<CompositeCurve>(
      std::make_unique<BezierSegment>(pointAt(0), pointAt(1), pointAt(2), pointAt(3), 40));
  // Points 4..6 and the second segment, joined at point 3.
  for (int k = 6; k <= 8; ++k) {
    controlPoints.push_back(std::make_unique<ControlPoint>(secondSegmentPoint(k), k - 2, camera_));
  }
  curve->addSegment(
      std::make_unique<BezierSegment>(pointAt(3), pointAt(4), pointAt(5), pointAt(6), 40));
  curve->resampleAll(80);

  // The axis ends.
  controlPoints.push_back(std::make_unique<ControlPoint>(Vec3(1.0f, 1.0f, 1.0f), 0, camera_));
  axisStart = controlPoints.back().get();
  controlPoints.push_back(std::make_unique<ControlPoint>(Vec3(1.0f, 30.0f, 1.0f), 0, camera_));
  axisEnd = controlPoints.back().get();
  colourAxisEnds(*axisStart, *axisEnd);

  sweep();
}

void RevolutionScene::rebuildCurve() {
  const int segments = curveSegments();
  curve->setChain(curvePoints());
  // 80 samples over the curve as at two segments, and no fewer than 40 per segment beyond.
  curve->resampleAll(std::max(80, 40 * segments));
  refreshComb();
}

int RevolutionScene::curveSegments() const { return chainSegments(controlPoints.size() - 2); }

std::vector<Vec3> RevolutionScene::curvePoints() const {
  std::vector<Vec3> out;
  for (std::size_t k = 0; k + 2 < controlPoints.size(); ++k) out.push_back(controlPoints[k]->position);
  return out;
}

bool RevolutionScene::insertJointAt(int x, int y) {
  if (!editing) return false;
  return takeCurvePoints(chainWithJointInserted(curveChain(), x, y));
}

bool RevolutionScene::removeJointAt(int x, int y) {
  if (!editing) return false;
  return takeCurvePoints(chainWithJointRemoved(curveChain(), x, y));
}

bool RevolutionScene::takeCurvePoints(const CurveChain& chain) {
  if (chain.points.empty()) return false;
  State s = state();
  s.points = chain.points;
  s.breaks = chain.breaks;
  s.points.push_back(axisStart->position);
  s.points.push_back(axisEnd->position);
  apply(s, ApplyScope::Everything);
  ++finishedChanges;
  return true;
}

void RevolutionScene::sweep() {
  SweepSettings with;
  with.curveSamples = curveSamples;
  with.rotationAngle = rotationAngle;
  with.sliceAngle = sliceAngle;
  sweepRevolution(*curve, axisStart->position, axisEnd->position, with, mesh);
  sweptWith = with;
  sweptAxis[0] = axisStart->position;
  sweptAxis[1] = axisEnd->position;
}

void RevolutionScene::setShowFaces(bool shown) { settings.showFaces = shown; }

void RevolutionScene::setShowEdges(bool shown) { settings.showEdges = shown; }

SurfaceDisplay RevolutionScene::display() const { return SurfaceDisplay{settings.showFaces, settings.showEdges, false, false}; }

void RevolutionScene::writeMesh() const { requestOffWrite(label()); }

// Does nothing unless a rebuild was asked for. The curve goes first because the sweep reads it.
void RevolutionScene::applyPendingRebuild() {
  if (!rebuildRequested) return;
  rebuildCurve();
  sweep();
  rebuildRequested = false;
}

void RevolutionScene::update() {
  if (gesture.point) gesture.point->selected = true;
  applyPendingRebuild();
  updateEditorCamera(editing);
}

void RevolutionScene::draw3D() {
  // The points, axis ends included.
  for (const auto& point : controlPoints) drawControlPoint(*point);

  // The control polygon through the curve points.
  drawControlPolygon(controlPoints, controlPoints.size() < 2 ? 0 : controlPoints.size() - 2,
                     false);

  // The surface, hidden while the curve is edited; then the curve.
  if (analysisView != AnalysisView::Shaded) {
    drawAnalysis();
  } else if (!editing) {
    const MeshShading shading(smoothShading);
    drawMesh(mesh, display());
  }
  drawCurve(*curve);
  comb.draw();

  // The axis, extended 500 units beyond both ends along its xy direction.
  const Vec3& a = axisStart->position;
  const Vec3& b = axisEnd->position;
  const Vec3 extension = axisLineExtension(a, b);
  const Vec3 beyondStart = a + extension;
  const Vec3 beyondEnd = b - extension;
  drawAxisLine(beyondStart, a, b, beyondEnd);
}

void RevolutionScene::drawAnalysis() {
  if (!editing) {
    const auto sampler = [this](std::size_t, std::vector<SurfaceSample>& samples) {
      revolutionSurfaceSamples(*curve, sweptAxis[0], sweptAxis[1], sweptWith, samples);
    };
    if (settings.showFaces) analysisDisplay.drawSurface(analysisView, {&mesh}, sampler, busy(), curvatureRanges.of(analysisView));
    if (settings.showEdges) drawMesh(mesh, SurfaceDisplay{false, true, false, false});
  }
  analysisDisplay.continuity = curveJointContinuity({curve.get()});
  analysisDisplay.drawMarker(analysisView);
}

float RevolutionScene::automaticCurvatureRange() const { return analysisDisplay.surface.automaticRange(); }

bool RevolutionScene::buttonPressed(const Button& button) const {
  if (&button == &editCurveButton) return editing;
  if (&button == &facesButton) return settings.showFaces;
  return &button == &edgesButton && settings.showEdges;
}

std::vector<Scene::ControlRef> RevolutionScene::controls() {
  return {controlOf(writeButton),
          controlOf(editCurveButton),
          controlOf(facesButton),
          controlOf(edgesButton),
          controlOf(samplesSlider),
          controlOf(rotationSlider),
          controlOf(sliceSlider)};
}

void RevolutionScene::drawOverlay() {
  const WindowSize window{windowWidth(), windowHeight()};
  sliceSlider.draw(window, sliceAngle);
  samplesSlider.draw(window, curveSamples);
  rotationSlider.draw(window, rotationAngle);
  for (const Button* button : {&editCurveButton, &writeButton, &facesButton, &edgesButton})
    button->draw(window, buttonPressed(*button));
  drawMeshCounts(window, mesh.vertexCount(), mesh.faceCount());
  analysisDisplay.drawOverlay(window, analysisView, jointRule);
  comb.drawOverlay(window);
}

void RevolutionScene::onMouse(int button, int state, int x, int y) {
  // Any press outside the editor stops a flight back where it is.
  if (!editing && state == GLUT_DOWN) stopCameraFlight();
  if (button != GLUT_LEFT_BUTTON) return;
  // A press leaves typed coordinates behind: the point may be dragged instead.
  if (state == GLUT_DOWN) coordinateEntry.close();

  if (state == GLUT_UP) {
    releaseLeftButton();
    return;
  }
  if (state != GLUT_DOWN) return;

  if (editCurveButton.hitTest(x, y, windowHeight())) {
    if (editing) {
      // Close the editor: rebuild from the points as they are now, fly back to the user's
      // view, unlocked.
      rebuildCurve();
      sweep();
      camera.locked = false;
      flyBackFromEditor();
      editing = false;
    } else {
      // Open it: fly to the front view, locked from the start.
      flyToEditor(kEditorPose, true);
      camera.locked = true;
      editing = true;
    }
  }
  if (writeButton.hitTest(x, y, windowHeight())) {
    prepareWrite();  // a press right after a drag writes what the points now say
    writeMesh();
  }
  if (editing) {
    // The pick runs now; the first motion starts the drag from this press.
    gesture.press(controlPoints, camera, x, y, windowWidth(), windowHeight(), PointDrag::XY,
                  snapping);
    setCursor(GLUT_CURSOR_NONE);
  }
  leftButtonHeld = true;
  // A press on a slider that took no point drags that slider, and only it, until the release.
  if (!gesture.holding() && pressSlider({{&rotationSlider, &rotationAngle}, {&sliceSlider, &sliceAngle}, {&samplesSlider, &curveSamples}}, x, y)) {
    rebuildRequested = true;
  }
  if (edgesButton.hitTest(x, y, windowHeight())) setShowEdges(!settings.showEdges);
  if (facesButton.hitTest(x, y, windowHeight())) setShowFaces(!settings.showFaces);
}

void RevolutionScene::onMotion(int x, int y) {
  if (dragHeldSlider(x, y)) rebuildRequested = true;
  // The held point moves now, its joint neighbours as the joint rule says; the next tick
  // rebuilds from where they are.
  const Vec3 from = gesture.point ? gesture.point->position : Vec3{};
  if (gesture.motion(x, y)) {
    // An axis end stops before it meets the other: the axis keeps a direction to turn about.
    if ((gesture.point == axisStart || gesture.point == axisEnd) &&
        !axisLongEnough(axisStart->position, axisEnd->position)) {
      gesture.point->position = from;
      gesture.stoppedAtBound = true;
    }
    keepJointSpans(jointRule, profileJoints(curveSegments()), controlPoints, *gesture.point, from);
    rebuildRequested = true;
  }
}

// ---- Scene -------------------------------------------------------------------------------

std::vector<Vec3> RevolutionScene::framingPoints() const {
  std::vector<Vec3> out;
  addPointPositions(out, controlPoints);
  // The surface is hidden in the editor, so the framing then goes by the points alone.
  if (!editing) addMeshVertices(out, mesh);
  return out;
}

std::optional<CameraPose> RevolutionScene::editorPose() const {
  if (!editing) return std::nullopt;
  return revolutionEditorPose();
}

// True from a left press to its release, even if the press took no control, and for as long as a
// camera flight lasts.
bool RevolutionScene::busy() const { return leftButtonHeld || gesture.holding() || cameraFlight; }

bool RevolutionScene::openCoordinateEntry(int x, int y) {
  // The points move in the curve editor only, as with a drag.
  if (!editing) return false;
  return openEntryOn(controlPoints, x, y, [](int) { return true; });
}

std::string RevolutionScene::applyCoordinateEntry(const Vec3& p) {
  const int index = coordinateEntry.pointIndex();
  if (index < 0 || index >= static_cast<int>(controlPoints.size())) return "the point is gone";
  // An axis end keeps its distance from the other, as a drag does.
  const ControlPoint* point = controlPoints[static_cast<std::size_t>(index)].get();
  if (point == axisStart && !axisLongEnough(p, axisEnd->position))
    return "the axis ends would be closer than " + formatNumber(kMinAxisLength) + " in the xy plane";
  if (point == axisEnd && !axisLongEnough(axisStart->position, p))
    return "the axis ends would be closer than " + formatNumber(kMinAxisLength) + " in the xy plane";
  moveTypedPoint(controlPoints, index, p, profileJoints(curveSegments()));
  rebuildRequested = true;
  return {};
}

std::vector<CombCurve> RevolutionScene::combCurves() const { return {{"", curve.get()}}; }

void RevolutionScene::onAnyKey() {
  // In the editor a key leaves the flight to the front view running.
  if (!editing) cancelCameraFlight();
}

// ---- State -------------------------------------------------------------------------------

const SavedFields<RevolutionScene::State>& RevolutionScene::savedFields() {
  static const SavedFields<State> fields = {
      settingField<State>("samples", &State::samples, kSamplesRange),
      settingField<State>("rotation", &State::rotation, kRotationRange),
      settingField<State>("slice", &State::slice, kSliceRange),
      flagField<State>("faces", &State::showFaces, FieldKind::View),
      flagField<State>("edges", &State::showEdges, FieldKind::View),
      flagField<State>("smooth", &State::smoothShading, FieldKind::View, true),
      flagField<State>("comb", &State::comb, FieldKind::View, true, FieldPresence::AwayFromStart),
      integerField<State>("combscale", &State::combScale, kCombScaleRange, FieldKind::View, true,
                          FieldPresence::AwayFromStart),
  };
  return fields;
}

RevolutionScene::State RevolutionScene::state() const {
  State s;
  static_cast<Settings&>(s) = settings;
  s.points.clear();
  for (const auto& point : controlPoints) s.points.push_back(point->position);
  s.breaks = curve->breaks;
  s.samples = {curveSamples, samplesSlider.fraction};
  s.rotation = {rotationAngle, rotationSlider.fraction};
  s.slice = {sliceAngle, sliceSlider.fraction};
  s.smoothShading = smoothShading;
  s.analysisView = analysisView;
  s.curvatureRanges = curvatureRanges;
  s.jointRule = jointRule;
  s.comb = combShown;
  s.combScale = combScaleStep;
  s.editor = editorState(editing ? 1 : 0);
  return s;
}

void RevolutionScene::apply(const State& applied, ApplyScope scope) {
  // The saved fields: the view state kept as it is now unless everything is applied.
  State s = applied;
  if (scope == ApplyScope::EditsOnly) {
    const State now = state();
    copyFields(savedFields(), now, s, FieldKind::View);
  }
  // No pick or drag survives; points and settings; then the view state; the curve and surface.
  gesture.release();
  leftButtonHeld = sliderMoved = false;
  heldSlider = nullptr;
  heldSetting = nullptr;
  setPointCount(s.points.size());
  for (std::size_t k = 0; k < s.points.size(); ++k) controlPoints[k]->position = s.points[k];
  curve->breaks = s.breaks;
  curveSamples = s.samples.value;
  samplesSlider.fraction = s.samples.fraction;
  rotationAngle = s.rotation.value;
  rotationSlider.fraction = s.rotation.fraction;
  sliceAngle = s.slice.value;
  sliceSlider.fraction = s.slice.fraction;
  settings = s;
  smoothShading = s.smoothShading;
  combShown = s.comb;
  combScaleStep = s.combScale;
  coordinateEntry.close();
  lastDragged = nullptr;
  if (scope == ApplyScope::Everything) {
    analysisView = s.analysisView;
    curvatureRanges = s.curvatureRanges;
    jointRule = s.jointRule;
    applyEditorState(s.editor);
    editing = s.editor.open == 1;
  }
  rebuildCurve();
  sweep();
  rebuildRequested = false;
}

SnapshotPtr RevolutionScene::captureState() const { return makeSnapshot(state()); }

void RevolutionScene::applyState(const SceneSnapshot& s, ApplyScope scope) { apply(stateOf<State>(s), scope); }

bool RevolutionScene::sameEdits(const SceneSnapshot& a, const SceneSnapshot& b) const {
  const State& x = stateOf<State>(a);
  const State& y = stateOf<State>(b);
  return x.points == y.points && x.breaks == y.breaks && sameFields(savedFields(), x, y, FieldKind::Edit);
}

void RevolutionScene::setPointCount(std::size_t count) {
  if (count == controlPoints.size() || count < 6) return;
  // The points are made anew: the curve points by their place, then the axis ends.
  Camera& eye = camera;
  controlPoints.clear();
  for (std::size_t k = 0; k < count; ++k)
    controlPoints.push_back(std::make_unique<ControlPoint>(Vec3{}, k + 2 < count ? static_cast<int>(k) : 0, eye));
  axisStart = controlPoints[count - 2].get();
  axisEnd = controlPoints[count - 1].get();
  colourAxisEnds(*axisStart, *axisEnd);
}

void RevolutionScene::writeState(SectionWriter& out, const SceneSnapshot& snapshot) const {
  const State& s = stateOf<State>(snapshot);
  // The count only when it is not the two segments every file before it had.
  const int segments = chainSegments(s.points.size() - 2);
  if (segments != 2) out.integer("segments", segments);
  writeBreaks(out, {s.breaks}, {segments});
  for (const Vec3& p : s.points) out.point("point", p);
  writeFields(out, savedFields(), s);
  writeAnalysisView(out, s.analysisView, s.curvatureRanges);
  writeJointRule(out, s.jointRule);
  writeEditorState(out, s.editor);
}

SnapshotPtr RevolutionScene::readState(SectionReader& in) const {
  State s;
  // Files of the versions before the third have two segments and no count.
  int segments = 2;
  if (in.optionalKeyword("segments")) in.integer(segments, 1, kMaxCurveSegments, "revolution segments");
  if (in.failed()) return nullptr;
  std::vector<std::vector<double>> breaks;
  if (!readBreaks(in, breaks, {segments}, "revolution")) return nullptr;
  s.breaks = breaks[0];
  s.points.resize(3 * static_cast<std::size_t>(segments) + 3);
  for (std::size_t k = 0; k < s.points.size() && !in.failed(); ++k)
    in.point("point", s.points[k], "revolution point " + std::to_string(k));
  // No surface is swept about an axis without a direction.
  const std::size_t axis = s.points.size() - 2;
  in.require(axisLongEnough(s.points[axis], s.points[axis + 1]), "revolution axis",
             "both ends on one point (closer than " + formatNumber(kMinAxisLength) + ")");
  readFields(in, savedFields(), s, sectionName());
  readAnalysisView(in, s.analysisView, s.curvatureRanges, "revolution");
  readJointRule(in, s.jointRule, "revolution");
  readEditorState(in, s.editor, 1, "revolution");
  if (in.failed()) return nullptr;
  return makeSnapshot(s);
}
