#include "app/world.h"
#include "platform/window_system.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

// The World's input logic under a fake 1024 x 768 window (centre 512, 384). Events go to the
// start tab's scene as well; scenes only record input, so no GL context is needed.
class WorldTest : public ::testing::Test {
 protected:
  void SetUp() override { useFakeWindow(&window); }
  void TearDown() override { useFakeWindow(nullptr); }
  FakeWindow window;
  World world;
};

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(WorldTest, RightButtonCentresHidesAndPutsThePointerBack) {
  world.onMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 300, 200);
  EXPECT_TRUE(world.rotating);
  EXPECT_EQ(window.warpX, 512);
  EXPECT_EQ(window.warpY, 384);
  EXPECT_EQ(window.cursor, GLUT_CURSOR_NONE);
  EXPECT_EQ(world.anchorX, 512);
  EXPECT_EQ(world.anchorY, 384);

  world.onMotion(540, 384);
  world.onMouse(GLUT_RIGHT_BUTTON, GLUT_UP, 540, 384);
  EXPECT_FALSE(world.rotating);
  EXPECT_EQ(window.warpX, 300);
  EXPECT_EQ(window.warpY, 200);
  EXPECT_EQ(window.cursor, GLUT_CURSOR_INHERIT);
  EXPECT_EQ(world.accumDX, 0);
  EXPECT_EQ(world.accumDY, 0);
}

TEST_F(WorldTest, EachTickTurnsByTheGatheredMotionAtFivePixelsPerDegree) {
  struct Case {
    int motions[3][2];   // pointer positions of up to three motion events in one tick
    int count;
    float yawStep;
    float pitchStep;
  };
  const Case cases[] = {
      {{{522, 384}}, 1, 2.0f, 0.0f},                        // right: yaw up
      {{{512, 374}}, 1, 0.0f, 2.0f},                        // up: pitch up
      {{{502, 399}}, 1, -2.0f, -3.0f},
      {{{522, 384}, {522, 384}, {522, 384}}, 3, 6.0f, 0.0f}, // every event adds its full offset
      {{{515, 384}}, 1, 0.6f, 0.0f},
  };
  for (const Case& c : cases) {
    World w;
    w.onMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 600, 500);
    const float yaw = w.camera.yaw;
    const float pitch = w.camera.pitch;
    const int warps = window.warpCount;
    for (int i = 0; i < c.count; ++i) w.onMotion(c.motions[i][0], c.motions[i][1]);
    w.update();
    EXPECT_NEAR(w.camera.yaw, yaw + c.yawStep, 1e-4f);
    EXPECT_NEAR(w.camera.pitch, pitch + c.pitchStep, 1e-4f);
    // Consumed, and the pointer goes back to the centre for the next tick.
    EXPECT_EQ(w.accumDX, 0);
    EXPECT_EQ(w.accumDY, 0);
    EXPECT_EQ(window.warpCount, warps + 1);
    EXPECT_EQ(window.warpX, 512);
    EXPECT_EQ(window.warpY, 384);
    // A tick without motion turns no further.
    w.update();
    EXPECT_NEAR(w.camera.yaw, yaw + c.yawStep, 1e-4f);
  }
}

TEST_F(WorldTest, MotionWithoutTheRightButtonDoesNotTurn) {
  world.onMotion(700, 100);
  world.update();
  EXPECT_EQ(world.camera.yaw, Camera().yaw);
  EXPECT_EQ(world.camera.pitch, Camera().pitch);
  EXPECT_EQ(window.warpCount, 0);
  // Left release re-anchors at the release point and drops what was gathered.
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 700, 100);
  EXPECT_EQ(world.anchorX, 700);
  EXPECT_EQ(world.anchorY, 100);
  EXPECT_EQ(world.accumDX, 0);
  world.onMotion(710, 100);
  EXPECT_EQ(world.accumDX, 10);
}

TEST_F(WorldTest, RightPressDuringADragStartsWithoutTheDragsMotion) {
  world.onMotion(900, 700);   // gathered while some other button is held
  world.onMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 900, 700);
  world.update();
  EXPECT_EQ(world.camera.yaw, Camera().yaw);
  EXPECT_EQ(world.camera.pitch, Camera().pitch);
}

TEST_F(WorldTest, LockedCameraIgnoresTurningAndFlying) {
  world.camera.locked = true;
  world.onMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 600, 500);
  world.onMotion(700, 300);
  world.pressArrowKey(GLUT_KEY_UP);
  world.pressArrowKey(GLUT_KEY_LEFT);
  world.update();
  const Camera fresh;
  EXPECT_EQ(world.camera.position, fresh.position);
  EXPECT_EQ(world.camera.yaw, fresh.yaw);
  EXPECT_EQ(world.camera.pitch, fresh.pitch);
}

TEST_F(WorldTest, ArrowKeysSetTheDirections) {
  enum Action { Press, Release };
  struct Step {
    Action action;
    int key;
  };
  struct Case {
    std::vector<Step> steps;
    int forward;
    int strafe;
  };
  const Case cases[] = {
      {{{Press, GLUT_KEY_UP}}, 1, 0},
      {{{Press, GLUT_KEY_DOWN}}, -1, 0},
      {{{Press, GLUT_KEY_RIGHT}}, 0, 1},
      {{{Press, GLUT_KEY_LEFT}}, 0, -1},
      {{{Press, GLUT_KEY_UP}, {Press, GLUT_KEY_DOWN}}, -1, 0},        // last press wins
      {{{Press, GLUT_KEY_UP}, {Press, GLUT_KEY_DOWN}, {Release, GLUT_KEY_DOWN}}, 0, 0},
      {{{Press, GLUT_KEY_UP}, {Press, GLUT_KEY_DOWN}, {Release, GLUT_KEY_UP}}, 0, 0},
      {{{Press, GLUT_KEY_UP}, {Press, GLUT_KEY_LEFT}, {Release, GLUT_KEY_UP}}, 0, -1},
      {{{Press, GLUT_KEY_RIGHT}, {Release, GLUT_KEY_LEFT}}, 0, 0},
      {{{Press, GLUT_KEY_UP}, {Press, GLUT_KEY_F1}, {Release, GLUT_KEY_PAGE_UP}}, 1, 0},
  };
  for (const Case& c : cases) {
    World w;
    for (const Step& s : c.steps) {
      if (s.action == Press) {
        w.pressArrowKey(s.key);
      } else {
        w.releaseArrowKey(s.key);
      }
    }
    EXPECT_EQ(w.forward, c.forward);
    EXPECT_EQ(w.strafe, c.strafe);
  }
}

TEST_F(WorldTest, EachTickFliesTwoUnits) {
  const Camera fresh;
  const Vec3 d = fresh.direction();
  const Vec3 right = Vec3{-d.z, 0.0f, d.x} * (1.0f / std::sqrt(d.x * d.x + d.z * d.z));

  world.pressArrowKey(GLUT_KEY_UP);
  world.update();
  world.update();
  expectNear(world.camera.position, fresh.position + d * 4.0f);

  world.pressArrowKey(GLUT_KEY_DOWN);
  world.update();
  expectNear(world.camera.position, fresh.position + d * 2.0f);

  world.releaseArrowKey(GLUT_KEY_DOWN);
  world.pressArrowKey(GLUT_KEY_LEFT);
  world.update();
  expectNear(world.camera.position, fresh.position + d * 2.0f - right * 2.0f);

  world.releaseArrowKey(GLUT_KEY_LEFT);
  world.update();
  expectNear(world.camera.position, fresh.position + d * 2.0f - right * 2.0f);
}

}  // namespace

namespace {

TEST_F(WorldTest, SmoothShadingTogglesOnlyTheActiveScene) {
  ASSERT_EQ(world.activeTab(), Tab::Objects);
  EXPECT_FALSE(world.activeSceneSmooth());
  world.toggleSmoothShading();
  EXPECT_TRUE(world.objectEditScene.smoothShading);
  EXPECT_FALSE(world.revolutionScene.smoothShading);
  EXPECT_FALSE(world.coonsScene.smoothShading);
  EXPECT_FALSE(world.morphScene.smoothShading);
  // Another tab keeps its own setting; coming back finds the first one as it was.
  world.tabBar.select(Tab::Revolution);
  EXPECT_FALSE(world.activeSceneSmooth());
  world.toggleSmoothShading();
  world.toggleSmoothShading();
  EXPECT_FALSE(world.revolutionScene.smoothShading);
  world.tabBar.select(Tab::Objects);
  EXPECT_TRUE(world.activeSceneSmooth());
}

TEST_F(WorldTest, ExportWritesTheActiveScenesMeshBesideItsOffName) {
  const std::filesystem::path previous = std::filesystem::current_path();
  char pattern[] = "/tmp/world_export_test_XXXXXX";
  ASSERT_NE(mkdtemp(pattern), nullptr);
  std::filesystem::current_path(pattern);
  world.tabBar.select(Tab::Coons);
  testing::internal::CaptureStdout();
  const std::vector<std::string> written = world.exportActiveScene();
  const std::string out = testing::internal::GetCapturedStdout();
  std::filesystem::current_path(previous);
  std::filesystem::remove_all(pattern);
  EXPECT_EQ(written, (std::vector<std::string>{"prj1_part_c.glb", "prj1_part_c.obj",
                                               "prj1_part_c.stl"}));
  EXPECT_EQ(out, "Wrote prj1_part_c.glb\nWrote prj1_part_c.obj\nWrote prj1_part_c.stl\n");
}

}  // namespace
