/*
 * Gives curve scenes their shared editing behaviour: camera flights to and from an editing pose,
 * slider and point gestures, typed coordinates, the comb, joint insertion and removal, and the
 * saved editor fields. Mouse events leave the held slider and the gesture in members until the
 * left button's release turns them into one finished change. A flight moves one step per
 * updateEditorCamera call, which locks the camera only when none is running. The joint functions
 * leave their chain alone and return a new one, empty when nothing was done. Reading must follow
 * the order in which the fields are written.
 */
#include "scenes/curve_editor_scene.h"

#include "geometry/base/model_bounds.h"
#include "platform/window_system.h"
#include "scenes/drag_readout.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <cmath>

// A call during a flight just replaces the target; the camera goes on from where it is.
void CurveEditorScene::startCameraFlight(const CameraPose& target) {
  cameraFlight = true;
  flightTarget = target;
}

void CurveEditorScene::stepCameraFlight() {
  // Arrival unlocks the camera, which is what a flight back to the user's view needs; for an open
  // editor updateEditorCamera locks it again in the same call.
  if (stepFlight(camera, flightTarget)) {
    camera.locked = false;
    cameraFlight = false;
  }
}

void CurveEditorScene::flyToEditor(const CameraPose& editorPose, bool fromUserView) {
  // A switch from one editor to another passes false, so the saved pose stays the user's own view
  // and not the previous editor's.
  if (fromUserView) {
    // Kept within the model's range, as the eye itself is at every tick.
    savedCameraPose = currentPose(camera);
    savedCameraPose.position = clampToModelRange(savedCameraPose.position);
  }
  startCameraFlight(editorPose);
}

void CurveEditorScene::updateEditorCamera(bool editorOpen) {
  // Stepping comes first so that the tick on which the flight arrives also locks the camera.
  if (cameraFlight) stepCameraFlight();
  if (editorOpen && !cameraFlight) camera.locked = true;
}

void CurveEditorScene::releaseLeftButton() {
  // Counted at release, so a drag of many motion events is one change. This and `lastDragged` must
  // be read before the gesture and the flags are reset below.
  if (gesture.state == PointGesture::State::Dragging || sliderMoved) ++finishedChanges;
  lastDragged = gesture.dragging() ? gesture.point : nullptr;
  leftButtonHeld = false;
  sliderMoved = false;
  heldSlider = nullptr;
  heldSetting = nullptr;
  gesture.release();
  setCursor(GLUT_CURSOR_INHERIT);
}

void CurveEditorScene::applyEditorState(const EditorState& state) {
  // A flight still under way would carry the camera to a target chosen before this state was
  // applied.
  stopCameraFlight();
  savedCameraPose = state.returnPose;
}

void CurveEditorScene::writeEditorState(SectionWriter& out, const EditorState& state) {
  out.integer("editor", state.open);
  out.pose("return", state.returnPose.position, state.returnPose.yaw, state.returnPose.pitch);
}

void CurveEditorScene::writeJointRule(SectionWriter& out, JointRule rule) {
  out.integer("joints", static_cast<long long>(rule));
}

bool CurveEditorScene::readJointRule(SectionReader& in, JointRule& rule, const std::string& section) {
  // A missing keyword is no error: `rule` keeps the caller's value, and the result is false only
  // if the reader has failed.
  if (!in.optionalKeyword("joints")) return !in.failed();
  int value = 0;
  if (!in.integer(value, 0, static_cast<int>(JointRule::Curvature), section + " joints")) return false;
  rule = static_cast<JointRule>(value);
  return true;
}

bool CurveEditorScene::readEditorState(SectionReader& in, EditorState& state, int editors,
                                       const std::string& section) {
  if (!in.optionalKeyword("editor")) return !in.failed();
  CameraPose& pose = state.returnPose;
  const std::string item = section + " return";
  // The chain stops at the first failure, leaving `state` partly filled, so its contents count
  // only when the result is true.
  return in.integer(state.open, 0, editors, section + " editor") && in.keyword("return", item) &&
         in.number(pose.position.x, item) && in.number(pose.position.y, item) &&
         in.number(pose.position.z, item) && in.number(pose.yaw, item) && in.number(pose.pitch, item) &&
         in.require(std::fabs(static_cast<double>(pose.pitch)) <= 89.8, item, "pitch outside -89.8..89.8");
}

bool CurveEditorScene::pressSlider(std::initializer_list<SliderBinding> sliders, int x, int y) {
  for (const SliderBinding& each : sliders) {
    // The first slider that yields a value takes the press. Its setting changes at once, so a
    // click without motion is also a finished change.
    if (const std::optional<int> value = each.slider->dragTo(x, y, windowHeight())) {
      heldSlider = each.slider;
      heldSetting = each.setting;
      *heldSetting = *value;
      sliderMoved = true;
      return true;
    }
  }
  return false;
}

bool CurveEditorScene::dragHeldSlider(int x, int y) {
  if (!heldSlider) return false;
  const std::optional<int> value = heldSlider->dragTo(x, y, windowHeight());
  // Without a value the setting keeps its last one and the slider stays held.
  if (!value) return false;
  *heldSetting = *value;
  sliderMoved = true;
  return true;
}

std::optional<std::string> CurveEditorScene::dragReadout() const {
  if (!gesture.dragging()) return std::nullopt;
  return pointDragText(gesture);
}

void CurveEditorScene::refreshComb() {
  if (!combShown) {
    comb.clear();
    return;
  }
  comb.rebuild(combCurves(), describedCombCurves(), combScaleStep);
}

bool CurveEditorScene::openEntryOn(const ControlPointList& points, int x, int y,
                                   const std::function<bool(int index)>& movable) {
  return openEntryAtPointer(coordinateEntry, points, camera, x, y, windowWidth(), windowHeight(), lastDragged,
                            movable);
}

void CurveEditorScene::moveTypedPoint(ControlPointList& points, int index, const Vec3& p,
                                      const std::vector<JointSpan>& joints) {
  ControlPoint& point = *points[static_cast<std::size_t>(index)];
  // The old position is saved before the move because keepJointSpans needs both ends of it to
  // adjust the neighbours by the joint rule.
  const Vec3 from = point.position;
  point.position = p;
  keepJointSpans(jointRule, joints, points, point, from);
  // Lets the next entry opened away from any point return to this one.
  lastDragged = &point;
  ++finishedChanges;
}

namespace {

// How near (in pixels) the pointer must show to a joint for Delete to take it.
constexpr double kJointPickRadius = 12.0;
// A joint is inserted no nearer than this share of its segment to either end.
constexpr double kInsertMargin = 1.0 / 64.0;

// The window position of a point through `transform`, y from the top as GLUT gives it.
WindowProjection glutProjection(const ViewTransform& transform) {
  return [transform](const Vec3& p) -> std::optional<std::array<double, 2>> {
    const std::optional<DVec3> at = projectToWindow(transform, DVec3{p.x, p.y, p.z});
    // Written as a negated range test so that a depth that is not a number is refused too, along
    // with points outside the depth range.
    if (!at || !(at->z >= 0.0 && at->z <= 1.0)) return std::nullopt;
    // In a window 600 high, 450 from the bottom becomes 150 from the top.
    return std::array<double, 2>{at->x, static_cast<double>(transform.height) - at->y};
  };
}

}  // namespace

std::optional<ChainPlace> CurveEditorScene::chainPlaceAt(const std::vector<Vec3>& chain, int x, int y) const {
  const ViewTransform transform = viewTransform(camera, windowWidth(), windowHeight());
  std::optional<ChainPlace> place = nearestChainPlace(chain, x, y, glutProjection(transform));
  // Keeps both new segments from shrinking to nothing: t = 0.001 becomes 1/64 = 0.015625.
  if (place) place->t = std::min(1.0 - kInsertMargin, std::max(kInsertMargin, place->t));
  return place;
}

std::optional<int> CurveEditorScene::chainJointAt(const std::vector<Vec3>& chain, int x, int y) const {
  const ViewTransform transform = viewTransform(camera, windowWidth(), windowHeight());
  const WindowProjection project = glutProjection(transform);
  std::optional<int> nearest;
  double nearestDistance = kJointPickRadius;
  // Inner joints only, each at every third point: three segments have joints 1 and 2, at points 3
  // and 6. The curve's two ends are never offered.
  for (int joint = 1; joint < chainSegments(chain.size()); ++joint) {
    const std::optional<std::array<double, 2>> at = project(chain[3 * static_cast<std::size_t>(joint)]);
    if (!at) continue;
    const double distance = std::hypot((*at)[0] - x, (*at)[1] - y);
    // The shrinking limit leaves the nearest joint; at equal distances the later one wins.
    if (distance <= nearestDistance) {
      nearest = joint;
      nearestDistance = distance;
    }
  }
  return nearest;
}

CurveChain CurveEditorScene::chainWithJointInserted(const CurveChain& chain, int x, int y) const {
  if (chainSegments(chain.points.size()) >= kMaxCurveSegments) {
    requestStatus("No joint inserted: a curve has at most " + std::to_string(kMaxCurveSegments) + " segments");
    return {};
  }
  const std::optional<ChainPlace> place = chainPlaceAt(chain.points, x, y);
  // No place on the curve was found for the pointer; unlike the segment limit, this gives no
  // status message.
  if (!place) return {};
  return insertChainJoint(chain, place->segment, place->t);
}

CurveChain CurveEditorScene::chainWithJointRemoved(const CurveChain& chain, int x, int y) const {
  const std::optional<int> joint = chainJointAt(chain.points, x, y);
  if (!joint) {
    requestStatus("No joint under the pointer to remove");
    return {};
  }
  // Tested after the pick, so a pointer away from any joint gets that message first. Three
  // segments may become two, but two stay.
  if (chainSegments(chain.points.size()) < 3) {
    requestStatus("Joint kept: the curve keeps at least two segments");
    return {};
  }
  return removeChainJoint(chain, *joint);
}

void CurveEditorScene::writeBreaks(SectionWriter& out, const std::vector<std::vector<double>>& breaks,
                                   const std::vector<int>& segments) {
  // Nothing is written when no curve has its own breaks; readBreaks then returns an empty list for
  // each curve.
  if (std::all_of(breaks.begin(), breaks.end(), [](const std::vector<double>& b) { return b.empty(); })) return;
  std::vector<double> all;
  for (std::size_t c = 0; c < breaks.size() && c < segments.size(); ++c) {
    if (!breaks[c].empty()) {
      all.insert(all.end(), breaks[c].begin(), breaks[c].end());
      continue;
    }
    // The numbers are saved as one run without counts per curve, so a curve without breaks must
    // still fill its places with even shares: four segments give 0.25, 0.5, 0.75.
    for (int k = 1; k < segments[c]; ++k) all.push_back(static_cast<double>(k) / segments[c]);
  }
  out.numbers("breaks", all);
}

bool CurveEditorScene::readBreaks(SectionReader& in, std::vector<std::vector<double>>& breaks,
                                  const std::vector<int>& segments, const std::string& section) {
  breaks.assign(segments.size(), {});
  if (!in.optionalKeyword("breaks")) return !in.failed();
  const std::string item = section + " breaks";
  for (std::size_t c = 0; c < segments.size(); ++c) {
    // With 0 and 1 added at the ends, the one rising test below also checks the range: 0.5 then
    // 0.4 is refused, and so is an inner value of 0 or 1.
    std::vector<double> joints = {0.0};
    for (int k = 1; k < segments[c]; ++k) {
      float value = 0.0f;
      if (!in.number(value, item)) return false;
      joints.push_back(value);
    }
    joints.push_back(1.0);
    for (std::size_t k = 1; k < joints.size(); ++k)
      if (!in.require(joints[k] > joints[k - 1], item, "not rising within 0..1")) return false;
    breaks[c] = chainBreaks(joints);
  }
  return true;
}
