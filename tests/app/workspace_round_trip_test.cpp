// Whatever the editors can reach, a save writes and an open reads back as it was: random
// sessions of drags (far beyond the window and towards the horizon, zoomed far out), scalings,
// turns, adds and sliders, each save reopened and compared with what was saved.
#include "app/workspace_capture.h"
#include "app/world.h"
#include "geometry/base/model_bounds.h"
#include "geometry/view/view_transform.h"
#include "platform/window_system.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

#include "data_files_fixture.h"
#include "world_driver.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace {

constexpr int kWheelBack = 4;  // GLUT's wheel button away from the scene
constexpr int kCtrl = 2;       // GLUT_ACTIVE_CTRL
constexpr int kAlt = 4;        // GLUT_ACTIVE_ALT

class WorkspaceRoundTripTest : public DataFilesFixture {
 protected:
  WorkspaceRoundTripTest() : DataFilesFixture("workspace_round_trip_test") {}
};

std::string sessionText(const World& world) { return workspaceText(world.scenes(), world.captureWorkspace()); }

// True when every point the objects hold, and every center, lies within the model range.
bool objectsWithinRange(const ObjectEditScene& scene) {
  for (const auto& object : scene.objects) {
    if (!withinModelRange(object->center)) return false;
    for (const Vec3& p : object->controlPointStore()) {
      if (!withinModelRange(p)) return false;
    }
  }
  return true;
}

// Saves the world, reopens the file in a fresh world and expects the same session; also that
// the save said so and the file is within the reader's file limit.
void expectSaveReopens(World& world, const std::string& when) {
  SCOPED_TRACE(when);
  world.update();
  const std::string saved = sessionText(world);
  world.saveSession("round_trip.session");
  world.finishWrites();
  ASSERT_EQ(world.statusLine().visibleText(), "Saved round_trip.session");
  EXPECT_LE(std::filesystem::file_size("round_trip.session"), TextLimits{}.fileBytes);
  World reopened;
  ASSERT_TRUE(reopened.openSession("round_trip.session")) << reopened.statusLine().visibleText();
  EXPECT_EQ(sessionText(reopened), saved);
}

// Zooms out by `steps` wheel steps at the middle of the window.
void zoomOut(World& world, int steps) {
  for (int k = 0; k < steps; ++k) {
    world.onMouse(kWheelBack, GLUT_DOWN, 512, 384);
    world.onMouse(kWheelBack, GLUT_UP, 512, 384);
  }
}

// The window position (GLUT, y from the top) of `p` under the world's camera.
std::pair<int, int> onScreen(const World& world, const Vec3& p) {
  const ViewTransform transform = viewTransform(world.camera(), windowWidth(), windowHeight());
  const std::optional<DVec3> w = projectToWindow(transform, {p.x, p.y, p.z});
  if (!w) return {512, 384};
  return {static_cast<int>(std::lround(w->x)), windowHeight() - static_cast<int>(std::lround(w->y))};
}

// A left drag in the world: press at `from`, then each motion, then the release; the
// readout seen after each motion is kept in `readouts`.
void drag(World& world, FakeWindow& window, int modifiers, std::pair<int, int> from,
          const std::vector<std::pair<int, int>>& motions, std::vector<std::string>* readouts = nullptr) {
  window.modifiers = modifiers;
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, from.first, from.second);
  for (const auto& [x, y] : motions) {
    world.onMotion(x, y);
    if (readouts) readouts->push_back(world.activeScene().dragReadout().value_or(""));
  }
  const auto last = motions.empty() ? from : motions.back();
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, last.first, last.second);
  window.modifiers = 0;
  world.update();
}

TEST_F(WorkspaceRoundTripTest, AMoveTowardsTheHorizonZoomedFarOutStopsAtTheBoundAndReopens) {
  World world;
  WorldDriver drive(world, window);
  const ObjectEditScene& scene = drive.show<ObjectEditScene>();
  drive.pickObjectsWith([&scene](int, int) { return scene.objects.front().get(); });
  zoomOut(world, 20);
  // The pointer climbs from below the middle to the row of the horizon (the view looks
  // 15 degrees down; the horizon lies a little below the window's top), where the plane of
  // the body's center is met farther and farther away.
  std::vector<std::pair<int, int>> motions;
  for (int y = 500; y >= 120; y -= 2) motions.push_back({600, y});
  std::vector<std::string> readouts;
  drag(world, window, 0, {600, 500}, motions, &readouts);
  const Vec3 center = scene.objects.front()->center;
  EXPECT_TRUE(objectsWithinRange(scene));
  // It went as far as the bound lets it: its box touches the bound on one side.
  EXPECT_GT(std::max(std::fabs(center.x), std::fabs(center.z)), 0.9f * kModelRange);
  bool said = false;
  for (const std::string& line : readouts) said = said || line.find(", stopped at the bound") != std::string::npos;
  EXPECT_TRUE(said) << readouts.back();
  expectSaveReopens(world, "after the drag to the horizon");
}

TEST_F(WorkspaceRoundTripTest, ScalingsAndTurnsStopBeforeThePointsLeaveTheRange) {
  World world;
  WorldDriver drive(world, window);
  ObjectEditScene& scene = drive.show<ObjectEditScene>();
  drive.pickObjectsWith([&scene](int, int) { return scene.objects.front().get(); });
  // Far out first (put there at once: a drag would take thousands of motions), then grown
  // along x by 2% a motion, thousands of times over.
  scene.objects.front()->moveCenterTo({9.0e5f, 0.0f, 0.0f});
  drive.click(&ObjectEditScene::scaleButton);
  std::vector<std::pair<int, int>> grow;
  for (int k = 1; k <= 1500; ++k) grow.push_back({500 + (k % 2 == 0 ? k : k), 400});
  std::vector<std::string> readouts;
  drag(world, window, kCtrl, {500, 400}, grow, &readouts);
  EXPECT_TRUE(objectsWithinRange(scene));
  EXPECT_NE(readouts.back().find("stopped at the bound"), std::string::npos) << readouts.back();
  // Turned about y: the far corners would swing out beyond the range.
  scene.setMode(EditMode::Rotate);
  std::vector<std::pair<int, int>> turn;
  for (int k = 1; k <= 360; ++k) turn.push_back({500 + k, 400});
  drag(world, window, 0, {500, 400}, turn);
  EXPECT_TRUE(objectsWithinRange(scene));
  // Shrunk along y without end: it stops at the smallest extent.
  scene.setMode(EditMode::Scale);
  std::vector<std::pair<int, int>> shrink;
  for (int k = 1; k <= 3000; ++k) shrink.push_back({500, 400 + k});
  drag(world, window, 0, {500, 400}, shrink);
  const PatchObject& body = *scene.objects.front();
  float lo = body.controlPointStore().front().y;
  float hi = lo;
  for (const Vec3& p : body.controlPointStore()) {
    lo = std::min(lo, p.y);
    hi = std::max(hi, p.y);
  }
  EXPECT_GE(hi - lo, 0.5f * kMinObjectExtent);
  expectSaveReopens(world, "after the scalings and turns");
}

TEST_F(WorkspaceRoundTripTest, AnAxisEndDraggedOntoTheOtherStopsBeforeIt) {
  World world;
  WorldDriver drive(world, window);
  RevolutionScene& scene = drive.show<RevolutionScene>();
  // Open the curve editor and let the flight end.
  drive.click(&RevolutionScene::editCurveButton);
  for (int k = 0; k < 400 && scene.cameraFlying(); ++k) world.update();
  ASSERT_TRUE(scene.editing);
  ASSERT_FALSE(scene.cameraFlying());
  // With snapping on, both ends land on the same grid point unless the drag stops first.
  world.toggleSnapping();
  ASSERT_TRUE(world.snapping().on);
  // The start end on a grid point, put there at once.
  scene.axisStart->position = {0.0f, 0.0f, 1.0f};
  scene.rebuildCurve();
  scene.sweep();
  const Vec3 start = scene.axisStart->position;
  const std::pair<int, int> from = onScreen(world, scene.axisEnd->position);
  const std::pair<int, int> onto = onScreen(world, start);
  std::vector<std::pair<int, int>> motions;
  for (int k = 1; k <= 20; ++k)
    motions.push_back({from.first + (onto.first - from.first) * k / 20, from.second + (onto.second - from.second) * k / 20});
  std::vector<std::string> readouts;
  drag(world, window, 0, from, motions, &readouts);
  EXPECT_TRUE(axisLongEnough(scene.axisStart->position, scene.axisEnd->position))
      << scene.axisEnd->position.x << " " << scene.axisEnd->position.y;
  EXPECT_EQ(scene.axisStart->position, start);
  EXPECT_FALSE(scene.mesh.faces.empty());
  EXPECT_NE(readouts.back().find("stopped at the bound"), std::string::npos) << readouts.back();
  expectSaveReopens(world, "after the axis drag");
}

TEST_F(WorkspaceRoundTripTest, RandomSessionsAlwaysReopenAsSaved) {
  std::mt19937 random(30);
  auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random); };
  World world;
  WorldDriver drive(world, window);
  const ObjectEditScene& objects = drive.read<ObjectEditScene>();
  const MorphScene& morph = drive.read<MorphScene>();
  std::size_t held = 0;
  float farthest = 0.0f;  // the largest |coordinate| of an object's center seen
  drive.pickObjectsWith([&objects, &held](int, int) -> PatchObject* {
    return objects.objects.empty() ? nullptr : objects.objects[held % objects.objects.size()].get();
  });
  Button ObjectEditScene::*const modeButtons[] = {&ObjectEditScene::moveButton, &ObjectEditScene::rotateButton,
                                                  &ObjectEditScene::scaleButton};
  // Pointer positions: in the window, far beyond its edges, and along the rows near the
  // horizon of the start view.
  auto pointer = [&pick]() -> std::pair<int, int> {
    switch (pick(0, 3)) {
      case 0: return {pick(0, 1023), pick(0, 767)};
      case 1: return {pick(-20000, 20000), pick(-20000, 20000)};
      case 2: return {pick(0, 1023), pick(100, 160)};
      default: return {pick(0, 1023), pick(-3, 3)};
    }
  };
  for (int step = 0; step < 60; ++step) {
    const int what = pick(0, 6);
    if (what == 0) {
      zoomOut(world, pick(1, 25));
    } else if (what <= 3) {
      // An object gesture of many motions in a random mode with random modifiers.
      world.selectTab(tabOf<ObjectEditScene>());
      held = static_cast<std::size_t>(pick(0, 100));
      drive.click(modeButtons[pick(1, 3) - 1]);
      std::vector<std::pair<int, int>> motions;
      const int count = pick(1, 400);
      for (int k = 0; k < count; ++k) motions.push_back(pointer());
      const int modifiers[] = {0, kCtrl, kAlt};
      drag(world, window, modifiers[pick(0, 2)], pointer(), motions);
      ASSERT_TRUE(objectsWithinRange(objects)) << "step " << step;
      for (const auto& object : objects.objects)
        farthest = std::max({farthest, std::fabs(object->center.x), std::fabs(object->center.y), std::fabs(object->center.z)});
    } else if (what == 4) {
      // A morph corner dragged far, vertically or not.
      world.selectTab(tabOf<MorphScene>());
      const auto& corner = morph.morphPoints[static_cast<std::size_t>(pick(0, 7))];
      std::vector<std::pair<int, int>> motions;
      for (int k = 0; k < pick(1, 30); ++k) motions.push_back(pointer());
      drag(world, window, pick(0, 1) ? kCtrl : 0, onScreen(world, corner->position), motions);
      for (const auto& p : morph.morphPoints) ASSERT_TRUE(withinModelRange(p->position)) << "step " << step;
    } else if (what == 5) {
      // An Add: a whole teapot, within the budget or refused.
      world.selectTab(tabOf<ObjectEditScene>());
      drive.click(&ObjectEditScene::addTeapotButton);
      world.update();
    } else {
      expectSaveReopens(world, "step " + std::to_string(step));
      if (HasFatalFailure()) return;
    }
  }
  expectSaveReopens(world, "at the end");
  // The session did reach the far range it is meant to test.
  EXPECT_GT(farthest, 0.5f * kModelRange);
}

}  // namespace
