#include "app/world.h"

#include "geometry/camera_flight.h"
#include "geometry/camera_navigation.h"
#include "geometry/home_framing.h"
#include "platform/window_system.h"

#include <GL/freeglut.h>

#include <optional>
#include <vector>

// How the window's input reaches the camera, the tab bar and the active scene, and the
// camera's own controls: the right-button turn, the arrow-key flight and Home.

void World::steerCamera() {
  // Turn by the motion gathered since the last tick and recentre the pointer.
  if (rotating) {
    camera.addYaw(static_cast<float>(accumDX / 5.0));
    camera.addPitch(static_cast<float>(-accumDY / 5.0));
    accumDX = 0;
    accumDY = 0;
    anchorX = windowWidth() / 2;
    anchorY = windowHeight() / 2;
    warpPointer(anchorX, anchorY);
  }

  // Fly one step per tick while an arrow key is held, or once after a tap.
  const int ahead = forward != 0 ? forward : tapForward;
  const int aside = strafe != 0 ? strafe : tapStrafe;
  tapForward = 0;
  tapStrafe = 0;
  if (ahead != 0) camera.move(static_cast<float>(ahead) * flyStep);
  if (aside != 0) camera.strafe(static_cast<float>(aside) * flyStep);
}

void World::onMouse(int button, int state, int x, int y) {
  layoutForWindow();
  if (button >= 0 && button < 3) {
    const int bit = 1 << button;
    mouseButtonsHeld = state == GLUT_DOWN ? (mouseButtonsHeld | bit) : (mouseButtonsHeld & ~bit);
  }
  pointerX = x;
  pointerY = y;
  if (navigateMouse(button, state, x, y)) return;
  bool consumed = false;
  if (button == GLUT_RIGHT_BUTTON) {
    if (state == GLUT_DOWN) {
      savedPointerX = x;
      savedPointerY = y;
      anchorX = windowWidth() / 2;
      anchorY = windowHeight() / 2;
      // Motion gathered by a drag still in progress must not jerk the camera.
      accumDX = 0;
      accumDY = 0;
      warpPointer(anchorX, anchorY);
      setCursor(GLUT_CURSOR_NONE);
      rotating = true;
    } else {
      rotating = false;
      accumDX = 0;
      accumDY = 0;
      warpPointer(savedPointerX, savedPointerY);
      setCursor(GLUT_CURSOR_INHERIT);
    }
  } else if (button == GLUT_LEFT_BUTTON) {
    if (state == GLUT_UP) {
      anchorX = x;
      anchorY = y;
      accumDX = 0;
      accumDY = 0;
      consumed = chromeHoldsLeft;
      chromeHoldsLeft = false;
    } else {
      consumed = chromeHoldsLeft = pressChrome(x, y);
    }
  }
  if (consumed) return;

  activeScene().onMouse(button, state, x, y);
  recordFinishedChanges();
}

void World::onMotion(int x, int y) {
  layoutForWindow();
  pointerX = x;
  pointerY = y;
  accumDX += x - anchorX;
  accumDY += y - anchorY;
  if (navigateMotion(x, y)) return;
  if (chromeHoldsLeft) return;  // a drag that began on the chrome reaches no scene
  activeScene().onMotion(x, y);
  recordFinishedChanges();
}

void World::onPassiveMotion(int x, int y) {
  layoutForWindow();
  activeScene().onPassiveMotion(x, y);
}

void World::pressArrowKey(int key) {
  switch (key) {
    case GLUT_KEY_UP: forward = tapForward = 1; break;
    case GLUT_KEY_DOWN: forward = tapForward = -1; break;
    case GLUT_KEY_RIGHT: strafe = tapStrafe = 1; break;
    case GLUT_KEY_LEFT: strafe = tapStrafe = -1; break;
    default: return;
  }
  flyStep = flyStepPerTick(activeScene().framingPoints());
}

void World::releaseArrowKey(int key) {
  switch (key) {
    case GLUT_KEY_UP:
    case GLUT_KEY_DOWN: forward = 0; break;
    case GLUT_KEY_LEFT:
    case GLUT_KEY_RIGHT: strafe = 0; break;
    default: break;
  }
}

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
    placeCamera(camera, *pose);
    camera.locked = true;
    return;
  }

  // Otherwise the whole scene from the start direction. A flight back from an editor
  // would take the camera away again: it ends here, and with it the lock.
  const std::vector<Vec3> points = scene.framingPoints();
  const std::optional<Vec3> eye =
      framingPosition(points, kHomeYaw, kHomePitch, camera.fov, camera.aspect, kHomeMargin, camera.nearPlane);
  if (!eye) return;
  if (cameraFlying()) camera.locked = false;
  for (SceneEntry& entry : scenes) entry.scene->stopCameraFlight();
  placeCamera(camera, CameraPose{*eye, kHomeYaw, kHomePitch});
}
