#include "app/world.h"

#include "geometry/model_bounds.h"
#include "geometry/view_transform.h"
#include "platform/window_system.h"
#include "render/camera_apply.h"
#include "render/sky_box.h"
#include "ui/overlay_2d.h"
#include "ui/overlay_text.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <iostream>

namespace {

std::vector<std::string> tabLabels(const SceneList& scenes) {
  std::vector<std::string> labels;
  labels.reserve(scenes.size());
  for (const SceneEntry& entry : scenes) labels.push_back(entry.tabLabel);
  return labels;
}

}  // namespace

World::World()
    : scenes(makeSceneList(camera)),
      tabBar(tabLabels(scenes), kStartTab),
      dropNoticeShown(scenes.size(), false),
      autosaveStart_(StatusLine::steadyMilliseconds()),
      autosaveClock_(autosaveStart_) {
  for (SceneEntry& entry : scenes) {
    entry.scene->snapping = &snapping;
    entry.scene->writeRequested = [this](const Scene& asking, const std::string& name) {
      writeSceneOff(asking, name);
    };
    entry.scene->statusRequested = [this](const std::string& text) {
      std::cout << text << std::endl;
      statusLine.show(text);
    };
    histories.emplace_back(*entry.scene);
  }
}

World::~World() {
  // Before any member goes: the autosave job writes into the world until it ends.
  autosaveJob_.wait();
}

Scene& World::sceneOf(std::size_t tab) { return *scenes[tab].scene; }

const Scene& World::sceneOf(std::size_t tab) const { return *scenes[tab].scene; }

void World::draw() {
  // Camera transform.
  glPushMatrix();
  applyCamera(camera);

  // Background.
  drawSkyBox(camera);

  // Light directions given in world space.
  glPushMatrix();
  lights.applyPositions();
  glPopMatrix();

  // World axes, 10 units long: x red, y green, z blue.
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

  // The active scene in 3-D, then back to the identity.
  activeScene().draw3D();
  glPopMatrix();

  // The active scene's overlay, under one 2-D set-up with the chrome that follows.
  const WindowSize window{windowWidth(), windowHeight()};
  layoutForWindow();
  beginOverlayPass(window);
  activeScene().drawOverlay();

  // What G switched on, which the picture alone does not always tell.
  if (activeScene().smoothShading) {
    glColor3f(1.0f, 1.0f, 1.0f);
    drawText(window, 520.0f, 10.0f, "Smooth shading (G)");
  }

  // Chrome on top, then the status line.
  drawInputLines(window);
  drawTabBarAndHelp(window);
  statusLine.draw(window);
  endOverlayPass();
}

void World::update() {
  // Writes that finished, the camera, then the active scene.
  writer.deliverFinished();
  steerCamera();
  // The eye, like every point of the model, stays within the range the files hold.
  camera.position = clampToModelRange(camera.position);
  activeScene().update();
  recordFinishedChanges();
}

void World::onReshape(int width, int height) {
  layoutTabBar();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  camera.setAspect(width, height);
  // The projection every pick and drag computes for itself as well.
  glLoadMatrixd(viewTransform(camera, width, height).projection.m);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glViewport(0, 0, width, height);
}

void World::toggleSmoothShading() {
  Scene& scene = activeScene();
  scene.smoothShading = !scene.smoothShading;
}

bool World::activeSceneSmooth() const {
  return activeScene().smoothShading;
}

bool World::pressTabBar(int x, int y) {
  if (!tabBar.press(x, y)) return false;
  // A scene that keeps the camera locked for an editor locks it again in its own update.
  camera.locked = false;
  return true;
}

bool World::pressChrome(int x, int y) {
  const bool onBar = tabBar.contains(x, y);
  if (pressTabBar(x, y) || onBar) return true;
  const WindowSize window{windowWidth(), windowHeight()};
  if (!tabBar.helpShown() || !helpScreen.layout(window, helpPanelLeft_).contains(x, window.height - y)) {
    return false;
  }
  helpScreen.turnPage(window, helpPanelLeft_);
  return true;
}

void World::layoutTabBar() { tabBar.layout(windowHeight()); }

void World::layoutForWindow() {
  layoutTabBar();
  Scene& scene = activeScene();
  scene.layoutControls(tabBar.bottom() - kControlGap);
  helpPanelLeft_ = std::max(static_cast<int>(HelpScreen::kPanelLeft), scene.controlsRight() + kControlGap);
}

void World::drawTabBarAndHelp(const WindowSize& window) const {
  tabBar.draw(window);
  if (tabBar.helpShown()) helpScreen.draw(window, helpPanelLeft_);
}
