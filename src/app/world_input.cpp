#include "app/world.h"

#include "geometry/view/camera_flight.h"
#include "geometry/view/camera_navigation.h"
#include "geometry/view/home_framing.h"
#include "platform/window_system.h"
#include "scenes/curve_editor_scene.h"

#include <GL/freeglut.h>

#include <optional>
#include <vector>

// How the window's input reaches the camera controller, the tab bar and the active scene,
// the command keys, and Home.

void World::onMouse(int button, int state, int x, int y) {
  layoutForWindow();
  if (button >= 0 && button < 3) {
    const int bit = 1 << button;
    mouseButtonsHeld_ = state == GLUT_DOWN ? (mouseButtonsHeld_ | bit) : (mouseButtonsHeld_ & ~bit);
  }
  pointerX_ = x;
  pointerY_ = y;
  if (cameraControl_.navigateMouse(button, state, x, y, scenes_, activeScene())) return;
  bool consumed = false;
  if (button == GLUT_RIGHT_BUTTON) {
    if (state == GLUT_DOWN) {
      cameraControl_.pressRight(x, y);
    } else {
      cameraControl_.releaseRight();
    }
  } else if (button == GLUT_LEFT_BUTTON) {
    if (state == GLUT_UP) {
      cameraControl_.releaseLeft(x, y);
      consumed = chromeHoldsLeft_;
      chromeHoldsLeft_ = false;
    } else {
      consumed = chromeHoldsLeft_ = pressChrome(x, y);
    }
  }
  if (consumed) return;

  activeScene().onMouse(button, state, x, y);
  recordFinishedChanges();
}

void World::onMotion(int x, int y) {
  layoutForWindow();
  pointerX_ = x;
  pointerY_ = y;
  cameraControl_.motion(x, y);
  if (cameraControl_.navigateMotion(x, y)) return;
  if (chromeHoldsLeft_) return;  // a drag that began on the chrome reaches no scene
  activeScene().onMotion(x, y);
  recordFinishedChanges();
}

void World::onPassiveMotion(int x, int y) {
  layoutForWindow();
  // Where Enter opens typed coordinates, and where I and Delete act.
  pointerX_ = x;
  pointerY_ = y;
  activeScene().onPassiveMotion(x, y);
}

void World::pressArrowKey(int key) {
  if (cameraControl_.pressArrow(key)) cameraControl_.setFlyStep(flyStepPerTick(activeScene().framingPoints()));
}

void World::releaseArrowKey(int key) { cameraControl_.releaseArrow(key); }

void World::onKeyPressed() {
  activeScene().onAnyKey();
}

bool World::pressCommandKey(unsigned char key) {
  if (key == 19) {  // Ctrl+S
    saveSession(sessionFile());
    return true;
  }
  const int modifiers = keyModifiers();
  const bool ctrl = (modifiers & GLUT_ACTIVE_CTRL) != 0;
  const bool shift = (modifiers & GLUT_ACTIVE_SHIFT) != 0;
  if (key == 15) {  // Ctrl+O, with Shift the autosave
    if (shift) {
      openAutosave();
    } else {
      openSession(sessionFile());
    }
    return true;
  }
  // Ctrl+Z arrives as 26 (with Shift too), Ctrl+Y as 25; some keyboards deliver the letters
  // with the Ctrl modifier instead.
  const bool z = key == 26 || (ctrl && (key == 'z' || key == 'Z'));
  const bool y = key == 25 || (ctrl && (key == 'y' || key == 'Y'));
  if (z && !shift && key != 'Z') {
    undoActiveScene();
    return true;
  }
  if (z || y) {
    redoActiveScene();
    return true;
  }
  return false;
}

void World::goHome() {
  // In a curve editor: back to the editor's pose, still locked there.
  Scene& scene = activeScene();
  if (const std::optional<CameraPose> pose = scene.editorPose()) {
    scene.stopCameraFlight();
    placeCamera(camera_, *pose);
    camera_.locked = true;
    return;
  }

  // Otherwise the whole scene from the start direction. A flight back from an editor
  // would take the camera away again: it ends here, and with it the lock.
  const std::vector<Vec3> points = scene.framingPoints();
  const std::optional<Vec3> eye =
      framingPosition(points, kHomeYaw, kHomePitch, camera_.fov, camera_.aspect, kHomeMargin, camera_.nearPlane);
  if (!eye) return;
  if (cameraFlying()) camera_.locked = false;
  for (SceneEntry& entry : scenes_) entry.scene->stopCameraFlight();
  placeCamera(camera_, CameraPose{*eye, kHomeYaw, kHomePitch});
}

namespace {

// The curve scene behind the active tab with its editor open, if it is one.
CurveEditorScene* openCurveEditor(Scene& scene) {
  auto* editor = dynamic_cast<CurveEditorScene*>(&scene);
  return editor && editor->editorPose() ? editor : nullptr;
}

}  // namespace

void World::editJointAtPointer(bool insert) {
  CurveEditorScene* editor = openCurveEditor(activeScene());
  if (!editor) {
    chrome_.statusLine().show(insert ? "Joints are inserted in a curve editor (Project 1)"
                                     : "Joints are removed in a curve editor (Project 1)");
    return;
  }
  const bool changed = insert ? editor->insertJointAt(pointerX_, pointerY_) : editor->removeJointAt(pointerX_, pointerY_);
  if (changed) chrome_.statusLine().show(insert ? "Joint inserted" : "Joint removed");
  recordFinishedChanges();
}

void World::insertJointAtPointer() { editJointAtPointer(true); }

void World::removeJointAtPointer() { editJointAtPointer(false); }
