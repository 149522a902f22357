#include "scenes/curve_editor_scene.h"

#include "geometry/base/model_bounds.h"
#include "platform/window_system.h"
#include "scenes/drag_readout.h"

#include <GL/freeglut.h>

#include <cmath>

void CurveEditorScene::startCameraFlight(const CameraPose& target) {
  cameraFlight = true;
  flightTarget = target;
}

void CurveEditorScene::stepCameraFlight() {
  if (stepFlight(camera, flightTarget)) {
    camera.locked = false;
    cameraFlight = false;
  }
}

void CurveEditorScene::flyToEditor(const CameraPose& editorPose, bool fromUserView) {
  if (fromUserView) {
    // Kept within the model's range, as the eye itself is at every tick.
    savedCameraPose = currentPose(camera);
    savedCameraPose.position = clampToModelRange(savedCameraPose.position);
  }
  startCameraFlight(editorPose);
}

void CurveEditorScene::updateEditorCamera(bool editorOpen) {
  if (cameraFlight) stepCameraFlight();
  if (editorOpen && !cameraFlight) camera.locked = true;
}

void CurveEditorScene::releaseLeftButton() {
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
  if (!in.optionalKeyword("joints")) return !in.failed();
  int value = 0;
  if (!in.integer(value, 0, static_cast<int>(JointRule::Mirrored), section + " joints")) return false;
  rule = static_cast<JointRule>(value);
  return true;
}

bool CurveEditorScene::readEditorState(SectionReader& in, EditorState& state, int editors,
                                       const std::string& section) {
  if (!in.optionalKeyword("editor")) return !in.failed();
  CameraPose& pose = state.returnPose;
  const std::string item = section + " return";
  return in.integer(state.open, 0, editors, section + " editor") && in.keyword("return", item) &&
         in.number(pose.position.x, item) && in.number(pose.position.y, item) &&
         in.number(pose.position.z, item) && in.number(pose.yaw, item) && in.number(pose.pitch, item) &&
         in.require(std::fabs(static_cast<double>(pose.pitch)) <= 89.8, item, "pitch outside -89.8..89.8");
}

bool CurveEditorScene::pressSlider(std::initializer_list<SliderBinding> sliders, int x, int y) {
  for (const SliderBinding& each : sliders) {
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
                                      const std::vector<JointIndices>& joints) {
  ControlPoint& point = *points[static_cast<std::size_t>(index)];
  const Vec3 from = point.position;
  point.position = p;
  keepJoints(jointRule, joints, points, point, from);
  lastDragged = &point;
  ++finishedChanges;
}
