/*
 * Edits the four boundary curves of a Coons surface and keeps the surface mesh in step with them.
 * The curves share one closed ring of control points, and boundaryPointIndex maps a place along a
 * curve to its point in that ring. Dragging points or sliders only sets rebuildRequested; the next
 * update runs syncCurves and then buildCoonsMesh, which reads the curves and so must come second.
 * While a curve is edited with the surface hidden, the mesh stays behind and is marked
 * surfaceStale. Inserted or removed joints and restored snapshots go through apply, which rebuilds
 * at once.
 */
#include "scenes/coons_scene.h"

#include "geometry/surfaces/coons_surface.h"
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

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// Start positions of the 24 control points, by index.
const Vec3 kStartPositions[24] = {
    {1, 90, 1},     {21, 40, 1},    {41, 43, 1},    {91, 36, 1},    {99, 40, 1},
    {101, 71, 1},   {141, 40, 1},   {121, 40, 21},  {121, 80, 41},  {121, 90, 61},
    {121, 10, 81},  {121, 35, 101}, {121, 90, 121}, {101, 45, 121}, {81, 70, 121},
    {61, 50, 121},  {41, 40, 121},  {21, 30, 121},  {1, 40, 121},   {1, 70, 101},
    {1, 37, 81},    {1, 20, 61},    {1, 60, 41},    {1, 80, 21}};

// The joints of every curve with the points beside them, as positions in the point list.
std::vector<JointSpan> boundaryJoints(const BoundarySegments& segments) {
  // Slots count in BoundaryCurve order, the order of the counts in BoundarySegments. The lambda
  // turns a place along one curve into a ring index, so the spans of all four curves can be used
  // on the same point list.
  std::vector<JointSpan> spans;
  for (int slot = 0; slot < 4; ++slot) {
    const BoundaryCurve which = static_cast<BoundaryCurve>(slot);
    const std::vector<JointSpan> own = chainJointSpans(
        segments[static_cast<std::size_t>(slot)], [&segments, which](int k) { return boundaryPointIndex(segments, which, k); });
    spans.insert(spans.end(), own.begin(), own.end());
  }
  return spans;
}

// The curve of the chain `p` (3 n + 1 points) with these shares, unsampled.
CompositeCurve chainCurve(const std::vector<Vec3>& p, const std::vector<double>& breaks) {
  // Needs at least four points, since the first segment is built without a check. The last
  // argument 0 leaves the segments without samples.
  CompositeCurve curve(std::make_unique<BezierSegment>(p[0], p[1], p[2], p[3], 0));
  // Neighbouring segments share their joint, so each further one starts at the last point of the
  // one before. With 7 points the loop runs once, for k = 3, and takes points 3 to 6; at k = 6 the
  // test 9 < 7 ends it.
  for (std::size_t k = 3; k + 3 < p.size(); k += 3)
    curve.addSegment(std::make_unique<BezierSegment>(p[k], p[k + 1], p[k + 2], p[k + 3], 0));
  curve.breaks = breaks;
  return curve;
}

constexpr int kCurveSamples = 50;  // per curve: 25 intervals on each of its two segments

// Must stay in the order of the enumerators' values: apply finds the edited curve by its slot in
// this array, while state gets that slot from curveSlot.
const BoundaryCurve kAllCurves[4] = {BoundaryCurve::Right, BoundaryCurve::Top,
                                     BoundaryCurve::Left, BoundaryCurve::Bottom};

int curveSlot(BoundaryCurve which) { return static_cast<int>(which); }

// Each point's index equals its position in the list. Dragging and typed coordinates rely on this,
// as they look points up by index.
ControlPointList makePoints(Camera& camera) {
  ControlPointList points;
  for (int i = 0; i < 24; ++i) {
    points.push_back(std::make_unique<ControlPoint>(kStartPositions[i], i, camera));
  }
  return points;
}

// Curve `which` through the start points, its two segments meeting at the curve's middle point.
CompositeCurve makeCurve(const ControlPointList& points, BoundaryCurve which) {
  // The start ring has two segments on each curve, which makes the 24 points of kStartPositions. A
  // curve's places run from 0 to 6, and place 3 is the joint in its middle.
  const BoundarySegments start{2, 2, 2, 2};
  std::vector<Vec3> chain;
  for (int k = 0; k <= 6; ++k)
    chain.push_back(points[static_cast<std::size_t>(boundaryPointIndex(start, which, k))]->position);
  return chainCurve(chain, {});
}

}  // namespace

// Each pose looks at its curve from outside the ring, level with the middle of the start square,
// whose sides lie at 1 and 121 (middle 61). The Right curve's plane z = 1 is seen from z = -170,
// 171 units away, and the Left curve's plane z = 121 from z = 290, 169 away. The numbers are fixed
// and do not follow points that have moved.
CameraPose editPose(BoundaryCurve curve) {
  switch (curve) {
    case BoundaryCurve::Right:
      return {{61, 50, -170}, 90, 0};
    case BoundaryCurve::Left:
      return {{61, 50, 290}, -90, 0};
    case BoundaryCurve::Top:
      return {{290, 50, 61}, 180, 0};
    case BoundaryCurve::Bottom:
      return {{-170, 50, 61}, 0, 0};
  }
  return {};
}

// A curve of n segments has 3 n + 1 points, but each of the four corners belongs to two curves and
// counts once. With two segments each that is 4 * 7 - 4 = 24.
int boundaryPointCount(const BoundarySegments& segments) {
  return 3 * (segments[0] + segments[1] + segments[2] + segments[3]);
}

// The ring runs along Right and Top forwards, then along Left and Bottom backwards, so opposite
// curves run the same way. With two segments each, k = 0 to 6 gives 0 to 6 on Right, 6 to 12 on
// Top, 18 down to 12 on Left, and 0, then 23 down to 18 on Bottom. k must lie between 0 and 3
// times the curve's segment count.
int boundaryPointIndex(const BoundarySegments& segments, BoundaryCurve curve, int k) {
  const int right = 3 * segments[0], top = 3 * segments[1], left = 3 * segments[2];
  switch (curve) {
    case BoundaryCurve::Right: return k;
    case BoundaryCurve::Top: return right + k;
    case BoundaryCurve::Left: return right + top + left - k;
    case BoundaryCurve::Bottom: break;
  }
  // Bottom starts at the corner where the ring closes. Without the special case k = 0 would give
  // the point count itself, one past the last index.
  return k == 0 ? 0 : boundaryPointCount(segments) - k;
}

// Walks the curve's places with both ends included, so a corner can be moved from either curve
// that meets there: with two segments each, point 6 passes for Right and for Top.
bool movableWhileEditing(const BoundarySegments& segments, BoundaryCurve curve, int index) {
  const int n = segments[static_cast<std::size_t>(curveSlot(curve))];
  for (int k = 0; k <= 3 * n; ++k)
    if (boundaryPointIndex(segments, curve, k) == index) return true;
  return false;
}

// The curves are made from points, so the class must declare points before them: members are
// initialised in the order of declaration, whatever the order written here.
CoonsScene::CoonsScene(Camera& camera_)
    : CurveEditorScene(camera_),
      points(makePoints(camera_)),
      rightCurve(makeCurve(points, BoundaryCurve::Right)),
      topCurve(makeCurve(points, BoundaryCurve::Top)),
      leftCurve(makeCurve(points, BoundaryCurve::Left)),
      bottomCurve(makeCurve(points, BoundaryCurve::Bottom)) {
  editLeftButton = makeButton("Edit Left Curve", 10, 110, 120, 20);
  editRightButton = makeButton("Edit Right Curve", 10, 140, 120, 20);
  editTopButton = makeButton("Edit Top Curve", 10, 200, 120, 20);
  editBottomButton = makeButton("Edit Bottom Curve", 10, 170, 120, 20);
  writeButton = makeButton("Write to part_c.off", 10, 50, 120, 20);
  showSurfaceButton = makeButton("Show Surface When Editing", 10, 80, 170, 20);
  facesButton = makeButton("Show Faces", 10, 230, 120, 20, "Hide Faces");
  edgesButton = makeButton("Show Edges", 10, 260, 120, 20, "Hide Edges");
  uSlider = makeSlider("#U samples: ", 10, 290, 120, 20, kSamplesRange.minValue,
                       kSamplesRange.maxValue, kSamplesRange.step, uSamples);
  vSlider = makeSlider("#V samples: ", 10, 320, 120, 20, kSamplesRange.minValue,
                       kSamplesRange.maxValue, kSamplesRange.step, vSamples);

  // The curves sampled, then the surface between them.
  syncCurves();
  buildCoonsMesh();
}

// Casting const away is sound because this overload runs only on a scene that is not const; the
// choice of the curve stays in one place.
CompositeCurve& CoonsScene::curve(BoundaryCurve which) {
  return const_cast<CompositeCurve&>(static_cast<const CoonsScene*>(this)->curve(which));
}

const CompositeCurve& CoonsScene::curve(BoundaryCurve which) const {
  switch (which) {
    case BoundaryCurve::Right:
      return rightCurve;
    case BoundaryCurve::Top:
      return topCurve;
    case BoundaryCurve::Left:
      return leftCurve;
    case BoundaryCurve::Bottom:
      break;
  }
  return bottomCurve;
}

Button& CoonsScene::editButton(BoundaryCurve which) {
  return const_cast<Button&>(static_cast<const CoonsScene*>(this)->editButton(which));
}

const Button& CoonsScene::editButton(BoundaryCurve which) const {
  switch (which) {
    case BoundaryCurve::Right:
      return editRightButton;
    case BoundaryCurve::Top:
      return editTopButton;
    case BoundaryCurve::Left:
      return editLeftButton;
    case BoundaryCurve::Bottom:
      break;
  }
  return editBottomButton;
}

void CoonsScene::setShowFaces(bool shown) { settings.showFaces = shown; }

void CoonsScene::setShowEdges(bool shown) { settings.showEdges = shown; }

SurfaceDisplay CoonsScene::display() const { return SurfaceDisplay{settings.showFaces, settings.showEdges, false, false}; }

void CoonsScene::setShowSurfaceWhenEditing(bool shown) { settings.showSurfaceWhenEditing = shown; }

// Only switches highlighting on. The highlight of a curve left behind is cleared by
// onPassiveMotion, or by apply before it calls this. With no curve edited, none is thin.
void CoonsScene::showEdited(std::optional<BoundaryCurve> which) {
  edited = which;
  for (BoundaryCurve other : kAllCurves) {
    curve(other).thin = which.has_value() && other != *which;
  }
  // The curve being edited stays highlighted (the pointer on its button highlighted it too).
  if (which) curve(*which).highlighted = true;
  // The comb's line describes the edited curve alone.
  refreshComb();
}

// Both curves at a corner read the same control point, so their ends always meet.
std::vector<Vec3> CoonsScene::curvePoints(BoundaryCurve which) const {
  std::vector<Vec3> chain;
  const int n = segments[static_cast<std::size_t>(curveSlot(which))];
  for (int k = 0; k <= 3 * n; ++k)
    chain.push_back(points[static_cast<std::size_t>(boundaryPointIndex(segments, which, k))]->position);
  return chain;
}

// Copies the control points into the curves and samples them again. The breaks are not touched
// here, so a caller that changes the number of segments sets them first, as apply does.
void CoonsScene::syncCurves() {
  for (BoundaryCurve which : kAllCurves) {
    CompositeCurve& target = curve(which);
    const int n = segments[static_cast<std::size_t>(curveSlot(which))];
    target.setChain(curvePoints(which));
    // 25 intervals a segment, and 50 over the curve as at two segments.
    target.resampleAll(std::max(kCurveSamples, 25 * n));
  }
  refreshComb();
}

// Rebuilds the curve from the copies buildCoonsMesh took, not from the live points. While a drag
// has moved the curves ahead of a mesh not yet rebuilt, samples taken from it still fit the mesh
// being drawn.
CompositeCurve CoonsScene::builtCurve(BoundaryCurve which) const {
  const std::size_t slot = static_cast<std::size_t>(curveSlot(which));
  return chainCurve(builtCurves[slot], builtBreaks[slot]);
}

CurveChain CoonsScene::curveChain(BoundaryCurve which) const {
  return {curvePoints(which), curve(which).breaks};
}

// Works only on the curve being edited. The current chain goes in, and takeCurvePoints turns down
// a result without a whole segment, so a miss can leave the scene as it was.
bool CoonsScene::insertJointAt(int x, int y) {
  if (!edited) return false;
  return takeCurvePoints(*edited, chainWithJointInserted(curveChain(*edited), x, y));
}

bool CoonsScene::removeJointAt(int x, int y) {
  if (!edited) return false;
  return takeCurvePoints(*edited, chainWithJointRemoved(curveChain(*edited), x, y));
}

// Changes one curve's number of segments by editing a full State and applying it, since every ring
// index after the change shifts. Going from two to three segments on Right raises the count from
// 24 to 27, and Top then starts at 9 instead of 6. Returns false, with nothing changed, for a
// chain of less than one segment.
bool CoonsScene::takeCurvePoints(BoundaryCurve which, const CurveChain& chain) {
  const int n = chainSegments(chain.points.size());
  if (n < 1) return false;
  State s = state();
  BoundarySegments counts = segments;
  counts[static_cast<std::size_t>(curveSlot(which))] = n;
  // Every other curve keeps its points; the changed one takes the chain.
  s.points.assign(static_cast<std::size_t>(boundaryPointCount(counts)), Vec3{});
  for (BoundaryCurve other : kAllCurves) {
    // curvePoints reads with the old counts still held in segments, while the new place is worked
    // out with counts; segments must therefore stay unchanged until apply. Corners are written
    // twice, once for each curve that meets there.
    const std::vector<Vec3> own = other == which ? chain.points : curvePoints(other);
    for (std::size_t k = 0; k < own.size(); ++k)
      s.points[static_cast<std::size_t>(boundaryPointIndex(counts, other, static_cast<int>(k)))] = own[k];
  }
  s.segments = counts;
  s.breaks[static_cast<std::size_t>(curveSlot(which))] = chain.breaks;
  apply(s, ApplyScope::Everything);
  ++finishedChanges;
  return true;
}

// An equal count keeps the present objects. Otherwise all points are replaced, which ends the life
// of every pointer to the old ones, so apply releases the gesture before this call and clears
// lastDragged after it. New points sit at the origin until the caller places them.
void CoonsScene::setPointCount(std::size_t count) {
  if (count == points.size()) return;
  Camera& eye = camera;
  points.clear();
  for (std::size_t k = 0; k < count; ++k)
    points.push_back(std::make_unique<ControlPoint>(Vec3{}, static_cast<int>(k), eye));
}

// Rebuilds the mesh from the curves as they stand and records what it was made of: the sample
// counts, breaks and control points that drawAnalysis needs later. The leading :: picks the free
// function, as the plain name would find this method.
void CoonsScene::buildCoonsMesh() {
  surfaceStale = false;
  ::buildCoonsMesh(mesh, CoonsBoundary{bottomCurve, topCurve, rightCurve, leftCurve}, uSamples,
                   vSamples);
  builtUSamples = uSamples;
  builtVSamples = vSamples;
  for (BoundaryCurve which : kAllCurves) {
    const CompositeCurve& built = curve(which);
    auto& chain = builtCurves[static_cast<std::size_t>(curveSlot(which))];
    builtBreaks[static_cast<std::size_t>(curveSlot(which))] = built.breaks;
    chain.clear();
    for (const auto& segment : built.segments) {
      // Only the first segment adds its start point; every later one begins at a joint already in
      // the chain. Two segments give 4 + 3 = 7 points, the layout chainCurve expects.
      if (chain.empty()) chain.push_back(segment->controlPoints[0]);
      for (int k = 1; k < 4; ++k) chain.push_back(segment->controlPoints[k]);
    }
  }
}

void CoonsScene::writeMesh() const { requestOffWrite(label()); }

// However many motions came in since the last tick, they cost one rebuild here.
void CoonsScene::applyPendingRebuild() {
  if (!rebuildRequested) return;
  // While a curve is edited with the surface hidden, only the curves follow the points.
  syncCurves();
  if (!editing() || settings.showSurfaceWhenEditing) {
    buildCoonsMesh();
  } else {
    // Remembers that the mesh lags behind the curves, so that prepareWrite can catch up even while
    // the surface stays hidden.
    surfaceStale = true;
  }
  rebuildRequested = false;
}

// The pending rebuild comes first because it may itself leave the surface stale, when a curve is
// edited with the surface hidden. Afterwards the mesh matches the points in either case.
void CoonsScene::prepareWrite() {
  applyPendingRebuild();
  if (surfaceStale) buildCoonsMesh();
}

void CoonsScene::update() {
  if (gesture.point) gesture.point->selected = true;
  applyPendingRebuild();
  updateEditorCamera(editing());
}

void CoonsScene::draw3D() {
  // Curves, then the points.
  drawCurve(leftCurve);
  drawCurve(rightCurve);
  drawCurve(topCurve);
  drawCurve(bottomCurve);
  comb.draw();
  for (const auto& point : points) drawControlPoint(*point);

  // The control polygon through all the points in index order, round the boundary.
  drawControlPolygon(points, points.size(), true);

  // The surface, unless a curve is edited with the surface hidden.
  const bool surfaceShown = !editing() || settings.showSurfaceWhenEditing;
  // The analysis drawing takes the place of the plain mesh. It runs even with the surface hidden,
  // because the joints of the curves are still measured and marked.
  if (analysisView != AnalysisView::Shaded) {
    drawAnalysis(surfaceShown);
    return;
  }
  if (!surfaceShown) return;
  // Held in a named local so that it lives until drawMesh has returned.
  const MeshShading shading(smoothShading);
  drawMesh(mesh, display());
}

void CoonsScene::drawAnalysis(bool surfaceShown) {
  if (surfaceShown) {
    // The sampler ignores the mesh index, since this scene passes a single mesh. It uses the built
    // curves and built sample counts, so the samples agree with the mesh even when sliders or
    // points have moved on.
    const auto sampler = [this](std::size_t, std::vector<SurfaceSample>& samples) {
      const CompositeCurve bottom = builtCurve(BoundaryCurve::Bottom), top = builtCurve(BoundaryCurve::Top);
      const CompositeCurve right = builtCurve(BoundaryCurve::Right), left = builtCurve(BoundaryCurve::Left);
      coonsSurfaceSamples(CoonsBoundary{bottom, top, right, left}, builtUSamples, builtVSamples, samples);
    };
    // busy() holds the colour range during a drag or a camera flight.
    if (settings.showFaces) analysisDisplay.drawSurface(analysisView, {&mesh}, sampler, busy(), curvatureRanges.of(analysisView));
    if (settings.showEdges) drawMesh(mesh, SurfaceDisplay{false, true, false, false});
  }
  // Measured on the live curves at each draw, so the marker and the overlay follow a drag even
  // while the surface is hidden.
  analysisDisplay.continuity = curveJointContinuity({&rightCurve, &topCurve, &leftCurve, &bottomCurve});
  analysisDisplay.drawMarker(analysisView);
}

float CoonsScene::automaticCurvatureRange() const { return analysisDisplay.surface.automaticRange(); }

// Buttons are told apart by address, so this needs the scene's own button objects and not copies.
// With no curve edited, the empty optional equals no curve and no edit button shows as pressed.
// The write button falls through to false.
bool CoonsScene::buttonPressed(const Button& button) const {
  for (BoundaryCurve which : kAllCurves) {
    if (&button == &editButton(which)) return edited == which;
  }
  if (&button == &showSurfaceButton) return settings.showSurfaceWhenEditing;
  if (&button == &facesButton) return settings.showFaces;
  return &button == &edgesButton && settings.showEdges;
}

std::vector<Scene::ControlRef> CoonsScene::controls() {
  return {controlOf(writeButton),
          controlOf(showSurfaceButton),
          controlOf(editLeftButton),
          controlOf(editRightButton),
          controlOf(editBottomButton),
          controlOf(editTopButton),
          controlOf(facesButton),
          controlOf(edgesButton),
          controlOf(uSlider),
          controlOf(vSlider)};
}

void CoonsScene::drawOverlay() {
  const WindowSize window{windowWidth(), windowHeight()};
  for (const Button* button : {&editTopButton, &editBottomButton, &editLeftButton, &editRightButton, &writeButton,
                               &showSurfaceButton, &facesButton, &edgesButton})
    button->draw(window, buttonPressed(*button));
  uSlider.draw(window, uSamples);
  vSlider.draw(window, vSamples);

  drawMeshCounts(window, mesh.vertexCount(), mesh.faceCount());
  analysisDisplay.drawOverlay(window, analysisView, jointRule);
  comb.drawOverlay(window);
}

void CoonsScene::onMouse(int button, int state, int x, int y) {
  if (button != GLUT_LEFT_BUTTON) return;
  if (state == GLUT_UP) {
    releaseLeftButton();
    return;
  }
  if (state != GLUT_DOWN) return;
  // A press leaves typed coordinates behind: the point may be dragged instead.
  coordinateEntry.close();

  // Keeps busy() true from the press on.
  leftButtonHeld = true;
  if (edgesButton.hitTest(x, y, windowHeight())) setShowEdges(!settings.showEdges);
  if (facesButton.hitTest(x, y, windowHeight())) setShowFaces(!settings.showFaces);
  if (showSurfaceButton.hitTest(x, y, windowHeight())) setShowSurfaceWhenEditing(!settings.showSurfaceWhenEditing);

  // While editing, every press may grab a point: the pick runs now. Right and left curves
  // lie in planes of constant z, top and bottom in constant x.
  if (const std::optional<BoundaryCurve> edited = editedCurve()) {
    const bool constantX = *edited == BoundaryCurve::Top || *edited == BoundaryCurve::Bottom;
    gesture.press(points, camera, x, y, windowWidth(), windowHeight(),
                  constantX ? PointDrag::ZY : PointDrag::XY, snapping);
    setCursor(GLUT_CURSOR_NONE);
  }
  // A press on a slider that took no point drags that slider, and only it, until the release.
  if (!gesture.holding() && pressSlider({{&uSlider, &uSamples}, {&vSlider, &vSamples}}, x, y)) rebuildRequested = true;

  if (writeButton.hitTest(x, y, windowHeight())) {
    prepareWrite();  // a press right after a drag writes what the points now say
    writeMesh();
    return;
  }
  for (BoundaryCurve which : {BoundaryCurve::Right, BoundaryCurve::Left, BoundaryCurve::Top,
                              BoundaryCurve::Bottom}) {
    if (editButton(which).hitTest(x, y, windowHeight())) {
      toggleEdit(which);
      return;
    }
  }
}

// Serves as both the way in and the way out: the button of the curve being edited closes the
// editor, any other one opens it or switches curve.
void CoonsScene::toggleEdit(BoundaryCurve which) {
  if (edited == which) {
    // Leave the editor: fly back and bring the surface up to date.
    showEdited(std::nullopt);
    flyBackFromEditor();
    // The mesh may have stayed behind while it was hidden, and nothing else would ask for it to be
    // rebuilt.
    rebuildRequested = true;
    return;
  }
  // Enter the editor, or switch to this curve; the pose saved on entry is kept.
  const bool fromUserView = !editing();
  // fromUserView has to be read before this call, which changes the edited curve.
  showEdited(which);
  flyToEditor(editPose(which), fromUserView);
}

void CoonsScene::onMotion(int x, int y) {
  if (dragHeldSlider(x, y)) rebuildRequested = true;
  if (!gesture.holding()) return;

  // Only the edited curve's points move; any other one is dropped at its first motion.
  const std::optional<BoundaryCurve> edited = editedCurve();
  // While Right is edited with two segments on each curve, only points 0 to 6 pass.
  if (!edited || !movableWhileEditing(segments, *edited, gesture.point->index)) {
    gesture.release();
    return;
  }
  // The point moves now, its joint neighbours as the joint rule says; the next tick rebuilds
  // the curves (and the surface) from them.
  const Vec3 from = gesture.point->position;
  // The old position is read before the point moves, so that keepJointSpans can compare the two
  // when it adjusts the neighbours.
  if (gesture.motion(x, y)) {
    keepJointSpans(jointRule, boundaryJoints(segments), points, *gesture.point, from);
    rebuildRequested = true;
  }
}

void CoonsScene::onPassiveMotion(int x, int y) {
  std::optional<BoundaryCurve> hovered;
  if (editRightButton.hitTest(x, y, windowHeight())) {
    hovered = BoundaryCurve::Right;
  } else if (editLeftButton.hitTest(x, y, windowHeight())) {
    hovered = BoundaryCurve::Left;
  } else if (editBottomButton.hitTest(x, y, windowHeight())) {
    hovered = BoundaryCurve::Bottom;
  } else if (editTopButton.hitTest(x, y, windowHeight())) {
    hovered = BoundaryCurve::Top;
  }
  // Sets or clears all four highlights on each motion. An empty hovered equals no curve, so off
  // the buttons all are cleared, and the edited curve has to be highlighted again afterwards.
  for (BoundaryCurve which : kAllCurves) curve(which).highlighted = hovered == which;

  // The curve being edited stays highlighted.
  if (const std::optional<BoundaryCurve> edited = editedCurve()) curve(*edited).highlighted = true;
}

// ---- Scene -------------------------------------------------------------------------------

std::vector<Vec3> CoonsScene::framingPoints() const {
  std::vector<Vec3> out;
  addPointPositions(out, points);
  // A hidden surface is left out, since its mesh may lag behind the points.
  if (!editing() || settings.showSurfaceWhenEditing) addMeshVertices(out, mesh);
  return out;
}

std::optional<CameraPose> CoonsScene::editorPose() const {
  if (!editing()) return std::nullopt;
  return editPose(*editedCurve());
}

bool CoonsScene::openCoordinateEntry(int x, int y) {
  // The edited curve's points, as with a drag.
  const std::optional<BoundaryCurve> which = editedCurve();
  if (!which) return false;
  return openEntryOn(points, x, y, [this, which](int index) { return movableWhileEditing(segments, *which, index); });
}

// The index is checked again because the points may have changed since the entry was opened. An
// empty result means the point was moved; otherwise the text says why not. As with a drag, the
// curves and the mesh follow at the next update.
std::string CoonsScene::applyCoordinateEntry(const Vec3& p) {
  const int index = coordinateEntry.pointIndex();
  if (index < 0 || index >= static_cast<int>(points.size())) return "the point is gone";
  moveTypedPoint(points, index, p, boundaryJoints(segments));
  rebuildRequested = true;
  return {};
}

std::vector<CombCurve> CoonsScene::combCurves() const {
  return {{"right", &rightCurve}, {"top", &topCurve}, {"left", &leftCurve}, {"bottom", &bottomCurve}};
}

std::vector<CombCurve> CoonsScene::describedCombCurves() const {
  // combCurves lists the curves in BoundaryCurve order.
  std::vector<CombCurve> all = combCurves();
  if (!edited) return all;
  return {all[static_cast<std::size_t>(curveSlot(*edited))]};
}

bool CoonsScene::busy() const { return leftButtonHeld || gesture.holding() || cameraFlight; }

// ---- State -------------------------------------------------------------------------------

const SavedFields<CoonsScene::State>& CoonsScene::savedFields() {
  // One table drives saving, loading, comparing and keeping the view, so a field added here takes
  // part in all four. Fields marked View survive an EditsOnly apply and are ignored by sameEdits.
  // The segments, breaks, points, analysis view, joint rule and editor are not in the table and
  // need their own lines in those methods.
  static const SavedFields<State> fields = {
      settingField<State>("u", &State::u, kSamplesRange),
      settingField<State>("v", &State::v, kSamplesRange),
      flagField<State>("faces", &State::showFaces, FieldKind::View),
      flagField<State>("edges", &State::showEdges, FieldKind::View),
      flagField<State>("surface", &State::showSurfaceWhenEditing, FieldKind::View),
      flagField<State>("smooth", &State::smoothShading, FieldKind::View, true),
      flagField<State>("comb", &State::comb, FieldKind::View, true, FieldPresence::AwayFromStart),
      integerField<State>("combscale", &State::combScale, kCombScaleRange, FieldKind::View, true,
                          FieldPresence::AwayFromStart),
  };
  return fields;
}

CoonsScene::State CoonsScene::state() const {
  State s;
  // Copies just the Settings part of the State; the rest is filled in below.
  static_cast<Settings&>(s) = settings;
  s.segments = segments;
  for (BoundaryCurve which : kAllCurves)
    s.breaks[static_cast<std::size_t>(curveSlot(which))] = curve(which).breaks;
  s.points.clear();
  for (const auto& point : points) s.points.push_back(point->position);
  // The slider's fraction is kept beside the value, so that apply puts the handle back exactly.
  s.u = {uSamples, uSlider.fraction};
  s.v = {vSamples, vSlider.fraction};
  s.smoothShading = smoothShading;
  s.analysisView = analysisView;
  s.curvatureRanges = curvatureRanges;
  s.jointRule = jointRule;
  s.comb = combShown;
  s.combScale = combScaleStep;
  // 0 stands for no open editor, otherwise it is the curve's slot plus one: Left, slot 2, is
  // stored as 3, and apply finds it again as kAllCurves[2].
  s.editor = editorState(edited ? curveSlot(*edited) + 1 : 0);
  return s;
}

// Puts a whole State into the scene and rebuilds curves and mesh at once. The State must hold
// exactly as many points as its segment counts call for, because syncCurves finds them through
// boundaryPointIndex. With EditsOnly the analysis view, joint rule and open editor also stay as
// they are.
void CoonsScene::apply(const State& applied, ApplyScope scope) {
  // The saved fields: the view state kept as it is now unless everything is applied.
  State s = applied;
  if (scope == ApplyScope::EditsOnly) {
    const State now = state();
    copyFields(savedFields(), now, s, FieldKind::View);
  }
  // No pick or drag survives; points and settings; then the view state; curves and surface.
  gesture.release();
  leftButtonHeld = sliderMoved = false;
  heldSlider = nullptr;
  heldSetting = nullptr;
  setPointCount(s.points.size());
  segments = s.segments;
  for (BoundaryCurve which : kAllCurves) curve(which).breaks = s.breaks[static_cast<std::size_t>(curveSlot(which))];
  for (std::size_t k = 0; k < s.points.size(); ++k) points[k]->position = s.points[k];
  uSamples = s.u.value;
  uSlider.fraction = s.u.fraction;
  vSamples = s.v.value;
  vSlider.fraction = s.v.fraction;
  // Assigns only the Settings part of the State.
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
    // Where the pointer hovers is not known: only the edited curve stays highlighted.
    for (BoundaryCurve which : kAllCurves) curve(which).highlighted = false;
    // open must lie between 0 and 4, as it picks one of four curves.
    showEdited(s.editor.open == 0 ? std::nullopt : std::optional<BoundaryCurve>(kAllCurves[s.editor.open - 1]));
  }
  syncCurves();
  // Built even when the surface is hidden, which also clears surfaceStale; the request still
  // pending is then met and can be dropped.
  buildCoonsMesh();
  rebuildRequested = false;
}

SnapshotPtr CoonsScene::captureState() const { return makeSnapshot(state()); }

void CoonsScene::applyState(const SceneSnapshot& s, ApplyScope scope) { apply(stateOf<State>(s), scope); }

// Leaves out the view fields, analysis view, joint rule and editor, so a change in those alone
// does not count as an edit.
bool CoonsScene::sameEdits(const SceneSnapshot& a, const SceneSnapshot& b) const {
  const State& x = stateOf<State>(a);
  const State& y = stateOf<State>(b);
  return x.segments == y.segments && x.breaks == y.breaks && x.points == y.points && sameFields(savedFields(), x, y, FieldKind::Edit);
}

// The order of the entries must match readState, which reads them in the same sequence.
void CoonsScene::writeState(SectionWriter& out, const SceneSnapshot& snapshot) const {
  const State& s = stateOf<State>(snapshot);
  // The counts only when they are not the two segments a curve every file before them had.
  if (s.segments != BoundarySegments{2, 2, 2, 2})
    out.integers("segments", {s.segments[0], s.segments[1], s.segments[2], s.segments[3]});
  writeBreaks(out, {s.breaks.begin(), s.breaks.end()}, {s.segments.begin(), s.segments.end()});
  for (const Vec3& p : s.points) out.point("point", p);
  writeFields(out, savedFields(), s);
  writeAnalysisView(out, s.analysisView, s.curvatureRanges);
  writeJointRule(out, s.jointRule);
  writeEditorState(out, s.editor);
}

// Fills a State of its own and leaves the scene alone, so a section that fails to read returns
// null without having changed anything.
SnapshotPtr CoonsScene::readState(SectionReader& in) const {
  State s;
  // Files of the versions before the third have two segments a curve and no counts.
  if (in.optionalKeyword("segments")) {
    // The limits matter beyond the curves themselves: the counts decide how many points are
    // allocated and read below.
    for (int& count : s.segments) in.integer(count, 1, kMaxCurveSegments, "coons segments");
  }
  // Stops here because the breaks and the points are read according to these counts.
  if (in.failed()) return nullptr;
  std::vector<std::vector<double>> breaks;
  if (!readBreaks(in, breaks, {s.segments.begin(), s.segments.end()}, "coons")) return nullptr;
  for (std::size_t c = 0; c < 4; ++c) s.breaks[c] = breaks[c];
  s.points.resize(static_cast<std::size_t>(boundaryPointCount(s.segments)));
  for (std::size_t k = 0; k < s.points.size() && !in.failed(); ++k)
    in.point("point", s.points[k], "coons point " + std::to_string(k));
  readFields(in, savedFields(), s, sectionName());
  readAnalysisView(in, s.analysisView, s.curvatureRanges, "coons");
  readJointRule(in, s.jointRule, "coons");
  readEditorState(in, s.editor, 4, "coons");
  if (in.failed()) return nullptr;
  return makeSnapshot(s);
}
