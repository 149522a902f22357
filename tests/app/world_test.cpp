#include "app/world.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

#include "patch_scene_fixture.h"
#include "scratch_directory.h"
#include "world_driver.h"
#include "platform/window_system.h"
#include "app/workspace_capture.h"
#include "geometry/view/view_transform.h"
#include "geometry/view/camera_flight.h"
#include "geometry/view/camera_navigation.h"
#include "io/off_writer.h"
#include "platform/window_system.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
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
  EXPECT_TRUE(world.cameraControl().rotating());
  EXPECT_EQ(window.warpX, 512);
  EXPECT_EQ(window.warpY, 384);
  EXPECT_EQ(window.cursor, GLUT_CURSOR_NONE);
  EXPECT_EQ(world.cameraControl().anchorX(), 512);
  EXPECT_EQ(world.cameraControl().anchorY(), 384);

  world.onMotion(540, 384);
  world.onMouse(GLUT_RIGHT_BUTTON, GLUT_UP, 540, 384);
  EXPECT_FALSE(world.cameraControl().rotating());
  EXPECT_EQ(window.warpX, 300);
  EXPECT_EQ(window.warpY, 200);
  EXPECT_EQ(window.cursor, GLUT_CURSOR_INHERIT);
  EXPECT_EQ(world.cameraControl().accumDX(), 0);
  EXPECT_EQ(world.cameraControl().accumDY(), 0);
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
    const float yaw = w.camera().yaw;
    const float pitch = w.camera().pitch;
    const int warps = window.warpCount;
    for (int i = 0; i < c.count; ++i) w.onMotion(c.motions[i][0], c.motions[i][1]);
    w.update();
    EXPECT_NEAR(w.camera().yaw, yaw + c.yawStep, 1e-4f);
    EXPECT_NEAR(w.camera().pitch, pitch + c.pitchStep, 1e-4f);
    // Consumed, and the pointer goes back to the centre for the next tick.
    EXPECT_EQ(w.cameraControl().accumDX(), 0);
    EXPECT_EQ(w.cameraControl().accumDY(), 0);
    EXPECT_EQ(window.warpCount, warps + 1);
    EXPECT_EQ(window.warpX, 512);
    EXPECT_EQ(window.warpY, 384);
    // A tick without motion turns no further.
    w.update();
    EXPECT_NEAR(w.camera().yaw, yaw + c.yawStep, 1e-4f);
  }
}

TEST_F(WorldTest, MotionWithoutTheRightButtonDoesNotTurn) {
  world.onMotion(700, 100);
  world.update();
  EXPECT_EQ(world.camera().yaw, Camera().yaw);
  EXPECT_EQ(world.camera().pitch, Camera().pitch);
  EXPECT_EQ(window.warpCount, 0);
  // Left release re-anchors at the release point and drops what was gathered.
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 700, 100);
  EXPECT_EQ(world.cameraControl().anchorX(), 700);
  EXPECT_EQ(world.cameraControl().anchorY(), 100);
  EXPECT_EQ(world.cameraControl().accumDX(), 0);
  world.onMotion(710, 100);
  EXPECT_EQ(world.cameraControl().accumDX(), 10);
}

TEST_F(WorldTest, RightPressDuringADragStartsWithoutTheDragsMotion) {
  world.onMotion(900, 700);   // gathered while some other button is held
  world.onMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 900, 700);
  world.update();
  EXPECT_EQ(world.camera().yaw, Camera().yaw);
  EXPECT_EQ(world.camera().pitch, Camera().pitch);
}

TEST_F(WorldTest, LockedCameraIgnoresTurningAndFlying) {
  world.camera().locked = true;
  world.onMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 600, 500);
  world.onMotion(700, 300);
  world.pressArrowKey(GLUT_KEY_UP);
  world.pressArrowKey(GLUT_KEY_LEFT);
  world.update();
  const Camera fresh;
  EXPECT_EQ(world.camera().position, fresh.position);
  EXPECT_EQ(world.camera().yaw, fresh.yaw);
  EXPECT_EQ(world.camera().pitch, fresh.pitch);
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
    EXPECT_EQ(w.cameraControl().forward(), c.forward);
    EXPECT_EQ(w.cameraControl().strafe(), c.strafe);
  }
}

TEST_F(WorldTest, EachTickFliesAStepScaledToTheScene) {
  const Camera fresh;
  const Vec3 d = fresh.direction();
  const Vec3 right = Vec3{-d.z, 0.0f, d.x} * (1.0f / std::sqrt(d.x * d.x + d.z * d.z));
  const float step = flyStepPerTick(world.activeScene().framingPoints());
  // The start scene (about 60 units across) is crossed in a few seconds, not in half of one.
  EXPECT_GT(step, 0.1f);
  EXPECT_LT(step, 1.0f);

  world.pressArrowKey(GLUT_KEY_UP);
  EXPECT_EQ(world.cameraControl().flyStep(), step);
  world.update();
  world.update();
  expectNear(world.camera().position, fresh.position + d * (2.0f * step));

  world.pressArrowKey(GLUT_KEY_DOWN);
  world.update();
  expectNear(world.camera().position, fresh.position + d * step);

  world.releaseArrowKey(GLUT_KEY_DOWN);
  world.pressArrowKey(GLUT_KEY_LEFT);
  world.update();
  expectNear(world.camera().position, fresh.position + d * step - right * step);

  world.releaseArrowKey(GLUT_KEY_LEFT);
  world.update();
  expectNear(world.camera().position, fresh.position + d * step - right * step);

  // A tap released before the tick still moves one step, once.
  world.pressArrowKey(GLUT_KEY_RIGHT);
  world.releaseArrowKey(GLUT_KEY_RIGHT);
  world.update();
  world.update();
  expectNear(world.camera().position, fresh.position + d * step);
}

TEST(FlyStep, FollowsTheSizeOfTheWork) {
  struct Case {
    std::vector<Vec3> points;
    float across;  // the size the step is a share of
  };
  const Case cases[] = {
      {{}, kFlyEmptySize},
      {{{0, 0, 0}}, kFlyLeastSize},
      {{{0, 0, 0}, {3, 4, 0}}, 5.0f},
      {{{-10, 0, 0}, {10, 0, 0}, {0, 0, 0}}, 20.0f},
      {{{0, 0, 0}, {300, 400, 0}}, 500.0f},
  };
  for (const Case& c : cases) {
    // Crossed in kFlySecondsAcross seconds of 16 ms ticks.
    EXPECT_NEAR(flyStepPerTick(c.points) * kFlySecondsAcross * 1000.0f / 16.0f, c.across,
                c.across * 1e-5f);
  }
}

}  // namespace

namespace {

TEST_F(WorldTest, SmoothShadingTogglesOnlyTheActiveScene) {
  ASSERT_EQ(world.activeTab(), tabOf<ObjectEditScene>());
  EXPECT_FALSE(world.activeSceneSmooth());
  WorldDriver drive(world, window);
  drive.toggleSmoothShading();
  EXPECT_TRUE(drive.state<ObjectEditScene>().smoothShading);
  EXPECT_FALSE(drive.state<RevolutionScene>().smoothShading);
  EXPECT_FALSE(drive.state<CoonsScene>().smoothShading);
  EXPECT_FALSE(drive.state<MorphScene>().smoothShading);
  // Another tab keeps its own setting; coming back finds the first one as it was.
  world.selectTab(tabOf<RevolutionScene>());
  EXPECT_FALSE(world.activeSceneSmooth());
  drive.toggleSmoothShading();
  drive.toggleSmoothShading();
  EXPECT_FALSE(drive.state<RevolutionScene>().smoothShading);
  world.selectTab(tabOf<ObjectEditScene>());
  EXPECT_TRUE(world.activeSceneSmooth());
}

std::string offText(const std::vector<const TriangleMesh*>& meshes) {
  std::ostringstream out;
  OffWriter::write(out, meshes);
  return out.str();
}

TEST_F(WorldTest, ExportWritesTheActiveScenesMeshBesideItsOffName) {
  ScratchDirectory scratch("world_export_test");
  scratch.enter();
  world.selectTab(tabOf<CoonsScene>());
  world.exportActiveScene();
  EXPECT_EQ(world.statusLine().visibleText(), "Writing prj1_part_c.glb, prj1_part_c.obj, prj1_part_c.stl ...");
  testing::internal::CaptureStdout();
  world.finishWrites();
  const std::string out = testing::internal::GetCapturedStdout();
  for (const char* name : {"prj1_part_c.glb", "prj1_part_c.obj", "prj1_part_c.stl"}) {
    EXPECT_TRUE(std::filesystem::is_regular_file(name)) << name;
  }
  EXPECT_EQ(out, "Wrote prj1_part_c.glb\nWrote prj1_part_c.obj\nWrote prj1_part_c.stl\n");
  EXPECT_EQ(world.statusLine().visibleText(), "Wrote prj1_part_c.glb, prj1_part_c.obj, prj1_part_c.stl");
}

TEST_F(WorldTest, AFailedExportSaysWhyOnTheStatusLine) {
  world.selectTab(tabOf<RevolutionScene>());
  WorldDriver(world, window).pointWritesAt<RevolutionScene>("no/such/dir/prj1_part_a.off");
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  world.exportActiveScene();
  world.finishWrites();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Could not write no/such/dir/prj1_part_a.glb: No such file or directory\n");
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Failed to write file: no/such/dir/prj1_part_a.glb: No such file or directory\n");
  EXPECT_EQ(world.statusLine().visibleText(),
            "Could not write no/such/dir/prj1_part_a.glb: No such file or directory");
}

TEST_F(WorldTest, AnEmptySceneExportsNothing) {
  ScratchDirectory scratch("world_empty_export_test");
  scratch.enter();
  WorldDriver drive(world, window);
  drive.deleteEveryObject();
  world.exportActiveScene();
  EXPECT_FALSE(world.writing());
  world.finishWrites();
  EXPECT_EQ(world.statusLine().visibleText(), "Nothing to export: the scene is empty");
  EXPECT_TRUE(std::filesystem::is_empty(scratch.path()));
  // The write button still writes its empty OFF file.
  drive.click(&ObjectEditScene::writeButton);
  world.finishWrites();
  EXPECT_EQ(world.statusLine().visibleText(), "Wrote prj2.off: 0 vertices, 0 faces");
}

TEST_F(WorldTest, AWriteOfACoonsCurveEditedWithTheSurfaceHiddenHoldsTheEdit) {
  ScratchDirectory scratch("world_coons_write_test");
  scratch.enter();
  WorldDriver drive(world, window);
  const CoonsScene& coons = drive.read<CoonsScene>();
  drive.show<CoonsScene>();
  drive.click(&CoonsScene::editTopButton);
  ASSERT_FALSE(drive.shownPressed(&CoonsScene::showSurfaceButton));
  drive.tickUntilStill();
  const std::string before = offText({&coons.mesh});
  // A point of the edited curve moves; the hidden surface waits, a write does not.
  drive.dragPoint(*coons.points[9], 0, -30);  // a point of the top curve, up
  world.update();
  EXPECT_EQ(offText({&coons.mesh}), before);
  world.exportActiveScene();
  EXPECT_NE(offText({&coons.mesh}), before);
  const std::string now = offText({&coons.mesh});
  drive.click(&CoonsScene::editTopButton);
  world.update();
  EXPECT_EQ(offText({&coons.mesh}), now);  // what was written is what the closed editor shows
  world.finishWrites();
}

}  // namespace

// ---- Undo steps: one per finished gesture, driven through the World's events ----------------

namespace {

// A World over small patch files in a scratch directory, under the fake 1024 x 768 window.
class UndoStepTest : public ::testing::Test {
 public:
  void SetUp() override {
    scratch.enter();
    useFakeWindow(&window);
    for (const char* name : {"new_teapot_body.bcbpf", "new_teapot_handle.bcbpf", "new_teapot_cover.bcbpf",
                             "new_teapot_sprout.bcbpf", "new_teapot.bcbpf"}) {
      writePatchFile(name, {bumpPatch({0, 0, 0}, 2.0f), flatPatch({3, 0, 0})});
    }
    world.reset();  // before the next one: a World unhooks the status line reports as it goes
    world = std::make_unique<World>();
  }
  void TearDown() override {
    world.reset();
    useFakeWindow(nullptr);
  }

  // GLUT pixel (y from the top) where `p` shows under the world's camera.
  std::array<int, 2> pixelOf(const Vec3& p) const {
    const auto w = projectToWindow(viewTransform(world->camera(), 1024, 768), {p.x, p.y, p.z});
    return {static_cast<int>(std::lround(w->x)), static_cast<int>(std::lround(768 - w->y))};
  }
  // GLUT pixel of the middle of a control whose rectangle has its bottom edge `bottom` pixels
  // above the window's bottom edge.
  static int controlY(int bottom, int height) { return 768 - bottom - height / 2; }

  // Left press at `from`, one motion to each of `to`, release at the last place.
  void drag(std::array<int, 2> from, const std::vector<std::array<int, 2>>& to) {
    world->onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, from[0], from[1]);
    std::array<int, 2> last = from;
    for (const auto& p : to) {
      world->onMotion(p[0], p[1]);
      last = p;
    }
    world->onMouse(GLUT_LEFT_BUTTON, GLUT_UP, last[0], last[1]);
  }
  void tap(std::array<int, 2> at) { drag(at, {}); }

  // Opens the revolution scene's curve editor, its flight there ended.
  void openRevolutionEditor() {
    WorldDriver drive(*world, window);
    drive.show<RevolutionScene>();
    drive.click(&RevolutionScene::editCurveButton);
    drive.tickUntilStill();
  }

  ScratchDirectory scratch{"world_undo_test"};
  FakeWindow window;
  std::unique_ptr<World> world;
};

TEST_F(UndoStepTest, APointDragIsOneStepAndATapIsNone) {
  openRevolutionEditor();
  const RevolutionScene& scene = WorldDriver(*world, window).read<RevolutionScene>();
  const Vec3 start = scene.controlPoints[2]->position;
  const auto at = pixelOf(start);

  tap(at);
  EXPECT_EQ(world->historyOf(tabOf<RevolutionScene>()).undoSteps(), 0u);

  drag(at, {{at[0] + 10, at[1] - 5}, {at[0] + 20, at[1] - 15}, {at[0] + 30, at[1] - 20}});
  const Vec3 moved = scene.controlPoints[2]->position;
  ASSERT_NE(moved, start);
  EXPECT_EQ(world->historyOf(tabOf<RevolutionScene>()).undoSteps(), 1u);
  EXPECT_TRUE(world->pressCommandKey(26));
  EXPECT_EQ(scene.controlPoints[2]->position, start);
  EXPECT_EQ(world->statusLine().visibleText(), "Undid the last change");
  EXPECT_TRUE(world->pressCommandKey(25));
  EXPECT_EQ(scene.controlPoints[2]->position, moved);
  EXPECT_EQ(world->statusLine().visibleText(), "Redid the change");
}

TEST_F(UndoStepTest, EachFinishedGestureIsOneStepAndATapIsNone) {
  struct Case {
    const char* name;
    std::size_t tab;
    std::function<void(UndoStepTest&)> gesture;
    std::size_t steps;
  };
  // The mode's button pressed; every press picks the second object.
  auto objectsInMode = [](UndoStepTest& t, Button ObjectEditScene::*modeButton) {
    WorldDriver drive(*t.world, t.window);
    const ObjectEditScene& scene = drive.show<ObjectEditScene>();
    drive.click(modeButton);
    drive.pickObjectsWith([&scene](int, int) { return scene.objects.empty() ? nullptr : scene.objects[1].get(); });
  };
  const Case cases[] = {
      {"revolution slider drag", tabOf<RevolutionScene>(),
       [](UndoStepTest& t) {
         t.world->selectTab(tabOf<RevolutionScene>());
         const int y = controlY(200, 20);  // "Rotation Angle"
         t.drag({20, y}, {{40, y}, {60, y}, {80, y}, {100, y}});
       },
       1},
      {"coons slider drag", tabOf<CoonsScene>(),
       [](UndoStepTest& t) {
         t.world->selectTab(tabOf<CoonsScene>());
         const int y = controlY(290, 20);  // "#U samples"
         t.drag({20, y}, {{50, y}, {90, y}, {120, y}});
       },
       1},
      {"coons press on a button", tabOf<CoonsScene>(),
       [](UndoStepTest& t) {
         t.world->selectTab(tabOf<CoonsScene>());
         t.tap({40, controlY(230, 20)});  // "Hide Faces": a toggle, not an edit
       },
       0},
      {"objects slider drag", tabOf<ObjectEditScene>(),
       [](UndoStepTest& t) {
         t.world->selectTab(tabOf<ObjectEditScene>());
         const int y = controlY(470, 20);  // "#U Samples"
         t.drag({20, y}, {{50, y}, {90, y}, {110, y}});
         t.world->update();  // the samples apply at the tick
       },
       1},
      {"objects add", tabOf<ObjectEditScene>(),
       [](UndoStepTest& t) {
         t.world->selectTab(tabOf<ObjectEditScene>());
         t.tap({40, controlY(440, 20)});  // "Add Cube"
       },
       1},
      {"objects delete", tabOf<ObjectEditScene>(),
       [&](UndoStepTest& t) {
         objectsInMode(t, &ObjectEditScene::deleteButton);
         t.tap({600, 400});
         t.world->update();
       },
       1},
      {"objects rotate drag", tabOf<ObjectEditScene>(),
       [&](UndoStepTest& t) {
         objectsInMode(t, &ObjectEditScene::rotateButton);
         t.drag({600, 400}, {{610, 400}, {625, 400}, {640, 400}});
       },
       1},
      {"objects scale drag", tabOf<ObjectEditScene>(),
       [&](UndoStepTest& t) {
         objectsInMode(t, &ObjectEditScene::scaleButton);
         t.drag({600, 400}, {{600, 390}, {600, 380}, {600, 370}});
       },
       1},
      {"objects tap on an object", tabOf<ObjectEditScene>(),
       [&](UndoStepTest& t) {
         objectsInMode(t, &ObjectEditScene::rotateButton);
         t.tap({600, 400});
       },
       0},
      {"morph corner drag", tabOf<MorphScene>(),
       [](UndoStepTest& t) {
         t.world->selectTab(tabOf<MorphScene>());
         const auto at = t.pixelOf(WorldDriver(*t.world, t.window).state<MorphScene>().corners[7]);
         t.drag(at, {{at[0] + 5, at[1] + 5}, {at[0] + 15, at[1] + 10}});
       },
       1},
      {"morph tap on a corner", tabOf<MorphScene>(),
       [](UndoStepTest& t) {
         t.world->selectTab(tabOf<MorphScene>());
         t.tap(t.pixelOf(WorldDriver(*t.world, t.window).state<MorphScene>().corners[7]));
       },
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    const WorkspaceSnapshot before = world->captureWorkspace();
    c.gesture(*this);
    const std::size_t steps = world->historyOf(tabOf<RevolutionScene>()).undoSteps() + world->historyOf(tabOf<CoonsScene>()).undoSteps() +
            world->historyOf(tabOf<ObjectEditScene>()).undoSteps() + world->historyOf(tabOf<MorphScene>()).undoSteps();
    EXPECT_EQ(steps, c.steps);
    if (c.steps == 0) continue;
    // One undo brings back the scene's edits as they were before the gesture.
    ASSERT_EQ(world->activeTab(), c.tab);
    EXPECT_TRUE(world->undoActiveScene());
    const WorkspaceSnapshot after = world->captureWorkspace();
    for (std::size_t k = 0; k < world->scenes().size(); ++k)
      EXPECT_TRUE(world->scenes()[k].scene->sameEdits(*after.scenes[k], *before.scenes[k])) << "scene " << k;
    EXPECT_FALSE(world->undoActiveScene());
  }
}

TEST_F(UndoStepTest, UndoAndRedoWaitWhileAPointIsHeld) {
  openRevolutionEditor();
  const RevolutionScene& scene = WorldDriver(*world, window).read<RevolutionScene>();
  const auto at = pixelOf(scene.controlPoints[4]->position);
  drag(at, {{at[0] + 20, at[1]}});
  const Vec3 afterFirst = scene.controlPoints[4]->position;

  world->onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, at[0] + 20, at[1]);
  world->onMotion(at[0] + 40, at[1] + 10);
  const Vec3 held = scene.controlPoints[4]->position;
  EXPECT_TRUE(world->pressCommandKey(26));
  EXPECT_TRUE(world->pressCommandKey(25));
  EXPECT_EQ(scene.controlPoints[4]->position, held);
  EXPECT_TRUE(scene.gesture.holding());
  world->onMouse(GLUT_LEFT_BUTTON, GLUT_UP, at[0] + 40, at[1] + 10);
  EXPECT_EQ(world->historyOf(tabOf<RevolutionScene>()).undoSteps(), 2u);
  EXPECT_TRUE(world->undoActiveScene());
  EXPECT_EQ(scene.controlPoints[4]->position, afterFirst);
}

TEST_F(UndoStepTest, KeysForUndoAndRedo) {
  struct Case {
    unsigned char key;
    int modifiers;
    bool taken;
    int undos;  // undo steps after the key: one before it, and one to redo
  };
  const Case cases[] = {
      {26, GLUT_ACTIVE_CTRL, true, 0},                      // Ctrl+Z
      {'z', GLUT_ACTIVE_CTRL, true, 0},                     // the letter with Ctrl
      {26, GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT, true, 2},  // Ctrl+Shift+Z
      {'Z', GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT, true, 2},
      {25, GLUT_ACTIVE_CTRL, true, 2},                      // Ctrl+Y
      {'y', GLUT_ACTIVE_CTRL, true, 2},
      {'z', 0, false, 1},
      {'Z', GLUT_ACTIVE_SHIFT, false, 1},
      {'y', 0, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.key));
    SetUp();
    WorldDriver drive(*world, window);
    drive.show<MorphScene>();
    // Two drags of a lattice corner: two steps.
    for (int k = 0; k < 2; ++k) drive.dragPoint(*drive.read<MorphScene>().morphPoints[1], 10, 0);
    ASSERT_TRUE(world->undoActiveScene());  // one to redo
    window.modifiers = c.modifiers;
    EXPECT_EQ(world->pressCommandKey(c.key), c.taken);
    EXPECT_EQ(world->historyOf(tabOf<MorphScene>()).undoSteps(), static_cast<std::size_t>(c.undos));
    window.modifiers = 0;
  }
}

}  // namespace

namespace {

// Presses on the chrome go no further. The faults as they were met: at 800 x 500 each click
// on "Help/About" also pressed "Add Teapot Handle" under it; with Delete mode on and the help
// page shown, a click on the help text deleted the teapot's spout, unseen.
TEST_F(WorldTest, PressesOnTheTabBarAndTheHelpPanelReachNoScene) {
  window.width = 800;
  window.height = 500;
  world.layoutTabBar();
  WorldDriver drive(world, window);
  const ObjectEditScene& scene = drive.read<ObjectEditScene>();
  const std::size_t objects = scene.objects.size();
  const Button& help = world.tabBar().helpButton;
  const int helpY = window.height - (help.bottom + help.height / 2);
  ASSERT_TRUE(scene.addHandleButton.hitTest(50, helpY, window.height));
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 50, helpY);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 50, helpY);
  EXPECT_TRUE(world.tabBar().helpShown());
  EXPECT_EQ(scene.objects.size(), objects);

  // The active tab too: a press on it, dragged away, moves nothing.
  const Button& tab = world.tabBar().tabs[2];
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 100, window.height - (tab.bottom + 10));
  EXPECT_FALSE(scene.sliderDrag);
  world.onMotion(60, window.height - (scene.uSlider.bottom + 10));
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 60, window.height - (scene.uSlider.bottom + 10));
  EXPECT_EQ(scene.uSamples, 10);

  // Delete mode, a press on the help panel over whatever the pick would find there.
  drive.click(&ObjectEditScene::deleteButton);
  PatchObject* spout = scene.objects.back().get();
  drive.pickObjectsWith([spout](int, int) { return spout; });
  const HelpLayout& page = world.helpScreen().layout(WindowSize{800, 500});
  const int x = (page.left + page.right) / 2;
  const int y = window.height - (page.bottom + page.top) / 2;
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
  world.update();
  EXPECT_EQ(scene.objects.size(), objects);

  // With the page hidden the same press reaches the scene.
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 50, helpY);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 50, helpY);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
  world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
  world.update();
  EXPECT_EQ(scene.objects.size(), objects - 1);
}

}  // namespace

namespace {

// The middle button orbits (the pointer held at the press), Shift+middle pans, the wheel
// zooms; none reaches the scene, and none moves a locked camera.
TEST_F(WorldTest, MiddleButtonAndWheelNavigateTheCamera) {
  const Camera start = world.camera();
  world.onMouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 600, 300);
  EXPECT_EQ(world.cameraControl().navigation(), World::Navigation::Orbit);
  EXPECT_EQ(window.cursor, GLUT_CURSOR_NONE);
  const Vec3 pivot = world.cameraControl().navigationPoint();
  const auto pixel = [&](const Camera& c) {
    return *projectToWindow(viewTransform(c, 1024, 768), {pivot.x, pivot.y, pivot.z});
  };
  const DVec3 before = pixel(world.camera());
  world.onMotion(650, 280);
  EXPECT_EQ(window.warpX, 600);
  EXPECT_EQ(window.warpY, 300);
  EXPECT_NEAR(world.camera().yaw, start.yaw + 20.0f, 1e-3);
  EXPECT_NEAR(world.camera().pitch, start.pitch + 8.0f, 1e-3);
  const DVec3 after = pixel(world.camera());
  EXPECT_NEAR(after.x, before.x, 0.05);
  EXPECT_NEAR(after.y, before.y, 0.05);
  world.onMouse(GLUT_MIDDLE_BUTTON, GLUT_UP, 600, 300);
  EXPECT_EQ(world.cameraControl().navigation(), World::Navigation::None);
  EXPECT_EQ(window.cursor, GLUT_CURSOR_INHERIT);

  // Pan: the camera slides, its angles stay.
  const Camera orbited = world.camera();
  window.modifiers = GLUT_ACTIVE_SHIFT;
  world.onMouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 500, 400);
  window.modifiers = 0;
  world.onMotion(560, 380);
  world.onMouse(GLUT_MIDDLE_BUTTON, GLUT_UP, 560, 380);
  EXPECT_NE(world.camera().position, orbited.position);
  EXPECT_EQ(world.camera().yaw, orbited.yaw);
  EXPECT_EQ(world.camera().pitch, orbited.pitch);

  // The wheel: closer, then back.
  const Vec3 before_zoom = world.camera().position;
  world.onMouse(3, GLUT_DOWN, 512, 384);
  world.onMouse(3, GLUT_UP, 512, 384);
  EXPECT_LT(length(world.camera().position - world.sceneCentre()),
            length(before_zoom - world.sceneCentre()));
  world.onMouse(4, GLUT_DOWN, 512, 384);
  EXPECT_NEAR(world.camera().position.x, before_zoom.x, 1e-2);
  EXPECT_NEAR(world.camera().position.z, before_zoom.z, 1e-2);

  // Locked: nothing moves.
  world.camera().locked = true;
  const Camera locked = world.camera();
  world.onMouse(GLUT_MIDDLE_BUTTON, GLUT_DOWN, 600, 300);
  world.onMotion(700, 300);
  world.onMouse(GLUT_MIDDLE_BUTTON, GLUT_UP, 700, 300);
  world.onMouse(3, GLUT_DOWN, 512, 384);
  EXPECT_EQ(world.camera().position, locked.position);
  EXPECT_EQ(world.camera().yaw, locked.yaw);
}

TEST_F(WorldTest, WheelStepsOutRetraceTheStepsInHoweverFarTheyWent) {
  for (const int steps : {1, 10, 15, 20, 40}) {
    World w;
    const Vec3 start = w.camera().position;
    for (int k = 0; k < steps; ++k) w.onMouse(3, GLUT_DOWN, 512, 384);
    if (steps >= 20) {  // stopped at the point: the next step would end within 2 units
      EXPECT_LT(length(w.camera().position - w.cameraControl().wheelZoom().target), 2.5f) << steps;
    }
    for (int k = 0; k < steps; ++k) w.onMouse(4, GLUT_DOWN, 512, 384);
    EXPECT_NEAR(w.camera().position.x, start.x, 1e-4) << steps;
    EXPECT_NEAR(w.camera().position.y, start.y, 1e-4) << steps;
    EXPECT_NEAR(w.camera().position.z, start.z, 1e-4) << steps;
  }
  // A camera moved in between starts a new zoom from where it is.
  world.onMouse(3, GLUT_DOWN, 512, 384);
  world.camera().position = world.camera().position + Vec3(1.0f, 0.0f, 0.0f);
  const Vec3 moved = world.camera().position;
  world.onMouse(3, GLUT_DOWN, 512, 384);
  world.onMouse(4, GLUT_DOWN, 512, 384);
  EXPECT_NEAR(length(world.camera().position - moved), 0.0f, 1e-4f);
}

}  // namespace

namespace {

// S switches snapping for every scene's drags and says so on the status line.
TEST_F(WorldTest, SnappingIsOneSettingForEveryScene) {
  for (const SceneEntry& entry : world.scenes()) EXPECT_EQ(entry.scene->snapping, &world.snapping());
  EXPECT_FALSE(world.snapping().on);
  world.toggleSnapping();
  EXPECT_TRUE(world.snapping().on);
  EXPECT_EQ(world.statusLine().visibleText().rfind("Snapping on: grid ", 0), 0u) << world.statusLine().visibleText();
  world.toggleSnapping();
  EXPECT_FALSE(world.snapping().on);
  EXPECT_EQ(world.statusLine().visibleText(), "Snapping off");
}

}  // namespace

namespace {

// A control or tab as the layout test sees it.
struct Placed {
  ControlBox box;
  std::string name;
};

bool boxesOverlap(const ControlBox& a, const ControlBox& b) {
  return a.left < b.right() && b.left < a.right() && a.bottom < b.top() && b.bottom < a.top();
}

// In every window from 640 x 480 up, in every scene: each control lies inside the window,
// none overlaps another or the tab bar, a press at its middle reaches it and nothing else,
// and the help panel covers none of them nor the tip line. At 1024 x 768 and taller the
// controls stay where the scenes built them.
TEST_F(WorldTest, EveryControlLiesFreeAndTakesItsPressInEveryWindowFrom640x480) {
  const WindowSize windows[] = {{640, 480}, {800, 600}, {900, 560}, {1024, 768}, {1280, 1024}};
  World built;  // never laid out: the columns as the scenes built them
  for (const WindowSize& size : windows) {
    window.width = size.width;
    window.height = size.height;
    for (const std::size_t tab : {tabOf<RevolutionScene>(), tabOf<CoonsScene>(), tabOf<ObjectEditScene>(), tabOf<MorphScene>()}) {
      SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height << ", tab "
                                        << static_cast<int>(tab));
      world.selectTab(tab);
      world.layoutForWindow();
      std::vector<Placed> placed;
      for (const ControlBox& box : world.activeScene().controlBoxes()) placed.push_back({box, "control"});
      const std::size_t sceneControls = placed.size();
      for (const Button& b : world.tabBar().tabs) placed.push_back({{b.left, b.bottom, b.width, b.height}, b.label});
      const Button& h = world.tabBar().helpButton;
      placed.push_back({{h.left, h.bottom, h.width, h.height}, h.label});

      if (size.height >= 768) {
        const std::vector<ControlBox> asBuilt = built.sceneOf(tab).controlBoxes();
        ASSERT_EQ(asBuilt.size(), sceneControls);
        for (std::size_t k = 0; k < sceneControls; ++k) {
          EXPECT_EQ(placed[k].box.left, asBuilt[k].left) << k;
          EXPECT_EQ(placed[k].box.bottom, asBuilt[k].bottom) << k;
        }
      }
      for (std::size_t k = 0; k < placed.size(); ++k) {
        const ControlBox& box = placed[k].box;
        SCOPED_TRACE(::testing::Message() << placed[k].name << " " << k);
        EXPECT_GE(box.left, 0);
        EXPECT_GE(box.bottom, 0);
        EXPECT_LE(box.right(), size.width);
        EXPECT_LE(box.top(), size.height);
        for (std::size_t other = k + 1; other < placed.size(); ++other) {
          EXPECT_FALSE(boxesOverlap(box, placed[other].box)) << placed[other].name << " " << other;
        }
        // A press at the middle: inside this control only, and for a scene control not
        // taken by the chrome.
        const int x = box.left + box.width / 2;
        const int y = size.height - (box.bottom + box.height / 2);
        for (std::size_t other = 0; other < placed.size(); ++other) {
          const ControlBox& o = placed[other].box;
          EXPECT_EQ(insideRect(o.left, o.bottom, o.width, o.height, x, y, size.height), other == k)
              << placed[other].name << " " << other;
        }
        if (k < sceneControls) {
          EXPECT_FALSE(world.tabBar().contains(x, y));
        }
      }
      // The help panel: right of every control and above the tip line (baseline 30).
      const HelpLayout& page = world.helpScreen().layout(size, world.helpPanelLeft());
      EXPECT_GE(page.bottom, 42);
      EXPECT_LE(page.right, size.width);
      EXPECT_GE(page.spacing, HelpScreen::kMinimumSpacing - 1);
      const ControlBox panel{page.left, page.bottom, page.right - page.left, page.top - page.bottom};
      for (const Placed& p : placed) EXPECT_FALSE(boxesOverlap(panel, p.box)) << p.name;
    }
  }
  world.selectTab(tabOf<ObjectEditScene>());
}

// The fault as it was met: at 640 x 480 "Add Cube" lay under the tabs. Now a click on it
// adds a cube, in every window of the table.
TEST_F(WorldTest, AddCubeAddsACubeInEveryWindowFrom640x480) {
  for (const WindowSize size : {WindowSize{640, 480}, WindowSize{900, 560}, WindowSize{1024, 768}}) {
    window.width = size.width;
    window.height = size.height;
    world.layoutForWindow();
    const ObjectEditScene& scene = WorldDriver(world, window).read<ObjectEditScene>();
    const std::size_t before = scene.objects.size();
    const Button& cube = scene.addCubeButton;
    const int x = cube.left + cube.width / 2;
    const int y = size.height - (cube.bottom + cube.height / 2);
    world.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    world.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
    EXPECT_EQ(scene.objects.size(), before + 1) << size.width << " x " << size.height;
  }
}

}  // namespace

namespace {

// What the world says when nothing went wrong, as a newcomer meets it: each case a situation
// and the status line it leaves (and what it changed).
TEST(WorldMessages, SayWhatHappened) {
  ScratchDirectory scratch("world_messages");
  scratch.enter();
  FakeWindow fake;
  useFakeWindow(&fake);
  struct Case {
    const char* what;
    std::function<void(World&)> act;
    std::string status;
    std::function<void(const World&)> check;
  };
  // A left press on the U samples slider, dragged along it and held.
  const auto holdSlider = [&fake](World& w) {
    const Slider& u = WorldDriver(w, fake).read<ObjectEditScene>().uSlider;
    const int y = 768 - (u.bottom + u.height / 2);
    w.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, u.left + 5, y);
    w.onMotion(u.left + 60, y);
    return y;
  };
  const Case cases[] = {
      {"Ctrl+Shift+O with no autosave file",
       [](World& w) { EXPECT_FALSE(w.openAutosave()); }, "No work kept from an earlier run",
       [](const World&) {}},
      {"--session naming a file not there yet",
       [](World& w) {
         StartOptions options;
         options.sessionFile = "new.session";
         w.startFrom(options);
       },
       "new.session will be created on Ctrl+S",
       [](const World& w) {
         EXPECT_EQ(w.sessionFile(), "new.session");
         EXPECT_FALSE(std::filesystem::exists("new.session"));
       }},
      {"Ctrl+Z while the left button holds a slider",
       [&](World& w) {
         holdSlider(w);
         EXPECT_FALSE(w.undoActiveScene());
         EXPECT_FALSE(w.redoActiveScene());
       },
       "Release the mouse button first", [](const World&) {}},
      {"Ctrl+Z after the release",
       [&](World& w) {
         const int y = holdSlider(w);
         w.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, WorldDriver(w, fake).read<ObjectEditScene>().uSlider.left + 60, y);
         w.update();
         EXPECT_TRUE(w.undoActiveScene());
       },
       "Undid the last change", [](const World&) {}},
      {"J to aligned in a curve scene: named on the analysis line only",
       [](World& w) {
         w.selectTab(tabOf<RevolutionScene>());
         w.cycleJointRule();
       },
       "", [](const World& w) { EXPECT_EQ(w.scene<RevolutionScene>().state().jointRule, JointRule::Aligned); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    c.act(world);
    EXPECT_EQ(world.statusLine().visibleText(), c.status);
    c.check(world);
  }
  useFakeWindow(nullptr);
}

// Unknown arguments are reported whatever else is on the command line: also beside
// --version and --help, which answer before GLUT takes its own options out.
TEST(WorldMessages, UnknownArgumentsAreReportedBesideVersionAndHelp) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<std::string> problems;
  };
  const Case cases[] = {
      {{"--bogus", "--version"}, {"Unknown argument: --bogus"}},
      {{"--version", "--bogus"}, {"Unknown argument: --bogus"}},
      {{"--help", "x.txt"}, {"Unknown argument: x.txt"}},
      {{"-geometry", "640x480+0+0", "--version"}, {}},
      {{"-display", ":3", "-iconic", "-sync", "--help"}, {}},
      {{"-geometry"}, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parseStartOptions(withoutGlutOptions(c.arguments)).problems, c.problems)
        << c.arguments.front();
  }
}

}  // namespace
