#include "scenes/curve_editor_scene.h"

#include "platform/window_system.h"
#include "scenes/drag_readout.h"

#include <GL/freeglut.h>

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
  if (fromUserView) savedCameraPose = currentPose(camera);
  startCameraFlight(editorPose);
}

void CurveEditorScene::updateEditorCamera(bool editorOpen) {
  if (cameraFlight) stepCameraFlight();
  if (editorOpen && !cameraFlight) camera.locked = true;
}

void CurveEditorScene::releaseLeftButton() {
  if (gesture.state == PointGesture::State::Dragging || sliderMoved) ++finishedChanges;
  leftButtonHeld = false;
  sliderMoved = false;
  heldSlider = nullptr;
  gesture.release();
  setCursor(GLUT_CURSOR_INHERIT);
}

bool CurveEditorScene::pressSlider(std::initializer_list<Slider*> sliders, int x, int y) {
  for (Slider* slider : sliders) {
    if (slider->dragTo(x, y, windowHeight())) {
      heldSlider = slider;
      sliderMoved = true;
      return true;
    }
  }
  return false;
}

bool CurveEditorScene::dragHeldSlider(int x, int y) {
  if (!heldSlider || !heldSlider->dragTo(x, y, windowHeight())) return false;
  sliderMoved = true;
  return true;
}

std::optional<std::string> CurveEditorScene::dragReadout() const {
  if (!gesture.dragging()) return std::nullopt;
  return pointDragText(gesture);
}
