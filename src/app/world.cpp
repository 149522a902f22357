#include "app/world.h"

#include "geometry/base/model_bounds.h"
#include "platform/window_system.h"
#include "render/camera_apply.h"
#include "render/guide_drawing.h"
#include "render/sky_box.h"
#include "ui/overlay_2d.h"
#include "ui/overlay_text.h"

#include <iostream>

namespace {

std::vector<std::string> tabLabels(const SceneList& scenes_) {
  std::vector<std::string> labels;
  labels.reserve(scenes_.size());
  for (const SceneEntry& entry : scenes_) labels.push_back(entry.tabLabel);
  return labels;
}

}  // namespace

World::World()
    : scenes_(makeSceneList(camera_)),
      chrome_(tabLabels(scenes_), kStartTab),
      histories_(scenes_, chrome_.statusLine()),
      keeper_(scenes_, camera_, chrome_.tabBar(), chrome_.statusLine(), histories_, threads_.pool()) {
  for (SceneEntry& entry : scenes_) {
    entry.scene->snapping = &snapping_;
    entry.scene->writeRequested = [this](const Scene& asking, const std::string& name) {
      writeSceneOff(asking, name);
    };
    entry.scene->statusRequested = [this](const std::string& text) {
      std::cout << text << std::endl;
      chrome_.statusLine().show(text);
    };
  }
}

Scene& World::sceneOf(std::size_t tab) { return *scenes_[tab].scene; }

const Scene& World::sceneOf(std::size_t tab) const { return *scenes_[tab].scene; }

void World::draw() {
  // Camera transform.
  beginCameraView(camera_);

  // Background.
  drawSkyBox(camera_);

  // Light directions given in world space.
  lights_.applyPositions();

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
  drawCoordinateEntry(window);
  drawTabBarAndHelp(window);
  chrome_.drawStatusLine(window);
  endOverlayPass();
}

void World::update() {
  // Writes that finished, the camera, then the active scene.
  keeper_.deliverFinished();
  cameraControl_.steer();
  // The eye, like every point of the model, stays within the range the files hold.
  camera_.position = clampToModelRange(camera_.position);
  activeScene().update();
  recordFinishedChanges();
}

void World::onReshape(int width, int height) {
  layoutTabBar();
  camera_.setAspect(width, height);
  // The projection every pick and drag computes for itself as well.
  loadWindowProjection(camera_, width, height);
}

void World::toggleSmoothShading() {
  Scene& scene = activeScene();
  scene.smoothShading = !scene.smoothShading;
}

bool World::activeSceneSmooth() const {
  return activeScene().smoothShading;
}

bool World::pressTabBar(int x, int y) {
  if (!chrome_.pressTab(x, y)) return false;
  // A scene that keeps the camera locked for an editor locks it again in its own update.
  camera_.locked = false;
  return true;
}

bool World::pressChrome(int x, int y) {
  switch (chrome_.press(x, y, WindowSize{windowWidth(), windowHeight()})) {
    case Chrome::Press::Missed:
      return false;
    case Chrome::Press::SwitchedTab:
      // A scene that keeps the camera locked for an editor locks it again in its own update.
      camera_.locked = false;
      return true;
    case Chrome::Press::Landed:
      return true;
  }
  return true;
}

void World::layoutTabBar() { chrome_.layout(windowHeight()); }

void World::layoutForWindow() {
  layoutTabBar();
  Scene& scene = activeScene();
  scene.layoutControls(chrome_.tabBarBottom() - kControlGap);
  chrome_.placeHelpPanel(scene.controlsRight());
}

void World::drawTabBarAndHelp(const WindowSize& window) const { chrome_.drawTabBarAndHelp(window); }
