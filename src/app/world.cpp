#include "app/world.h"

#include "geometry/base/model_bounds.h"
#include "platform/window_system.h"
#include "render/camera_apply.h"
#include "render/guide_drawing.h"
#include "render/sky_box.h"
#include "ui/overlay_2d.h"
#include "ui/overlay_text.h"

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
      histories_(scenes, statusLine),
      keeper_(scenes, camera, tabBar, statusLine, histories_, threads_.pool()) {
  for (SceneEntry& entry : scenes) {
    entry.scene->snapping = &snapping;
    entry.scene->writeRequested = [this](const Scene& asking, const std::string& name) {
      writeSceneOff(asking, name);
    };
    entry.scene->statusRequested = [this](const std::string& text) {
      std::cout << text << std::endl;
      statusLine.show(text);
    };
  }
}

Scene& World::sceneOf(std::size_t tab) { return *scenes[tab].scene; }

const Scene& World::sceneOf(std::size_t tab) const { return *scenes[tab].scene; }

void World::draw() {
  // Camera transform.
  beginCameraView(camera);

  // Background.
  drawSkyBox(camera);

  // Light directions given in world space.
  lights.applyPositions();

  // World axes, 10 units long: x red, y green, z blue.
  drawWorldAxes(10.0f);

  // The active scene in 3-D, then back to the identity.
  activeScene().draw3D();
  endCameraView();

  // The active scene's overlay, under one 2-D set-up with the chrome that follows.
  const WindowSize window{windowWidth(), windowHeight()};
  layoutForWindow();
  beginOverlayPass(window);
  activeScene().drawOverlay();

  // What G switched on, which the picture alone does not always tell.
  if (activeScene().smoothShading) {
    setTextColour(1.0f, 1.0f, 1.0f);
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
  keeper_.deliverFinished();
  cameraControl_.steer();
  // The eye, like every point of the model, stays within the range the files hold.
  camera.position = clampToModelRange(camera.position);
  activeScene().update();
  recordFinishedChanges();
}

void World::onReshape(int width, int height) {
  layoutTabBar();
  camera.setAspect(width, height);
  // The projection every pick and drag computes for itself as well.
  loadWindowProjection(camera, width, height);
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
