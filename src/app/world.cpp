#include "app/world.h"

#include "app/sky_box.h"
#include "app/window_system.h"
#include "ui/overlay_2d.h"

#include <GL/freeglut.h>

World::World()
    : revolutionScene(camera), coonsScene(camera), objectEditScene(camera), morphScene(camera) {}

void World::draw() {
  // 1. Camera transform.
  glPushMatrix();
  camera.apply();

  // 2. Background.
  drawSkyBox(camera);

  // 3. Light directions given in world space.
  glPushMatrix();
  lights.applyPositions();
  glPopMatrix();

  // 4. World axes, 10 units long: x red, y green, z blue.
  glLineWidth(1.0f);
  glBegin(GL_LINES);
  glColor4f(1.0f, 0.0f, 0.0f, 1.0f);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(10.0f, 0.0f, 0.0f);
  glColor4f(0.0f, 1.0f, 0.0f, 1.0f);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, 10.0f, 0.0f);
  glColor4f(0.0f, 0.0f, 1.0f, 1.0f);
  glVertex3f(0.0f, 0.0f, 0.0f);
  glVertex3f(0.0f, 0.0f, 10.0f);
  glEnd();

  // 5-6. The active scene in 3-D, then back to the identity.
  switch (activeTab()) {
    case Tab::Project1A: revolutionScene.draw3D(); break;
    case Tab::Project1C: coonsScene.draw3D(); break;
    case Tab::Project2AC: objectEditScene.draw3D(); break;
    case Tab::Project2B: morphScene.draw3D(); break;
  }
  glPopMatrix();

  // 7. The active scene's overlay, under one 2-D set-up with the chrome that follows.
  beginOverlayPass();
  switch (activeTab()) {
    case Tab::Project1A: revolutionScene.drawOverlay(); break;
    case Tab::Project1C: coonsScene.drawOverlay(); break;
    case Tab::Project2AC: objectEditScene.drawOverlay(); break;
    case Tab::Project2B: morphScene.drawOverlay(); break;
  }

  // 8. Chrome on top.
  drawTabBarAndHelp();
  endOverlayPass();
}

void World::update() {
  // 1. Turn by the motion gathered since the last tick and recentre the pointer.
  if (rotating) {
    camera.addYaw(static_cast<float>(accumDX / 5.0));
    camera.addPitch(static_cast<float>(-accumDY / 5.0));
    accumDX = 0;
    accumDY = 0;
    anchorX = windowWidth() / 2;
    anchorY = windowHeight() / 2;
    warpPointer(anchorX, anchorY);
  }

  // 2. Fly 2 units per tick while an arrow key is held.
  if (forward != 0) camera.move(static_cast<float>(forward * 2));
  if (strafe != 0) camera.strafe(static_cast<float>(strafe * 2));

  // 3. The active scene.
  switch (activeTab()) {
    case Tab::Project1A: revolutionScene.update(); break;
    case Tab::Project1C: coonsScene.update(); break;
    case Tab::Project2AC: objectEditScene.update(); break;
    case Tab::Project2B: morphScene.update(); break;
  }
}

void World::onReshape(int width, int height) {
  layoutTabBar();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  camera.setAspect(width, height);
  gluPerspective(camera.fov, camera.aspect, camera.nearPlane, camera.farPlane);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glViewport(0, 0, width, height);
}

void World::onMouse(int button, int state, int x, int y) {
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
    } else {
      consumed = pressTabBar(x, y);
    }
  }
  if (consumed) return;

  switch (activeTab()) {
    case Tab::Project1A: revolutionScene.onMouse(button, state, x, y); break;
    case Tab::Project1C: coonsScene.onMouse(button, state, x, y); break;
    case Tab::Project2AC: objectEditScene.onMouse(button, state, x, y); break;
    case Tab::Project2B:
      if (button == GLUT_LEFT_BUTTON) morphScene.onMouse(button, state, x, y);
      break;
  }
}

void World::onMotion(int x, int y) {
  accumDX += x - anchorX;
  accumDY += y - anchorY;
  switch (activeTab()) {
    case Tab::Project1A: revolutionScene.onMotion(x, y); break;
    case Tab::Project1C: coonsScene.onMotion(x, y); break;
    case Tab::Project2AC: objectEditScene.onMotion(x, y); break;
    case Tab::Project2B: morphScene.onMotion(x, y); break;
  }
}

void World::onPassiveMotion(int x, int y) {
  if (activeTab() == Tab::Project1C) coonsScene.onPassiveMotion(x, y);
}

void World::pressArrowKey(int key) {
  switch (key) {
    case GLUT_KEY_UP: forward = 1; break;
    case GLUT_KEY_DOWN: forward = -1; break;
    case GLUT_KEY_RIGHT: strafe = 1; break;
    case GLUT_KEY_LEFT: strafe = -1; break;
    default: break;
  }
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
  if (activeTab() == Tab::Project1A && !revolutionScene.editing) revolutionScene.cancelCameraFlight();
}

bool World::pressTabBar(int x, int y) {
  if (!tabBar.press(x, y)) return false;
  // A scene that keeps the camera locked for an editor locks it again in its own update.
  camera.locked = false;
  return true;
}

void World::layoutTabBar() { tabBar.layout(windowHeight()); }

void World::drawTabBarAndHelp() const {
  tabBar.draw();
  if (tabBar.helpShown()) helpScreen.draw(tabBar.helpButton);
}
