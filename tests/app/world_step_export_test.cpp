/*
 * Tests the STEP export of the objects tab, from the call that starts the write to the status
 * line, console output and file it leaves. Each test gets its own World, built over small patch
 * files in a scratch directory. The export runs in the background, so a test starts it, calls
 * finishWrites() and only then checks the results. The last test writes no file: it compares body
 * names before and after undo and redo.
 */
#include "app/world.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"
#include "geometry/objects/cube_builder.h"
#include "platform/window_system.h"

#include "patch_scene_fixture.h"
#include "scratch_directory.h"
#include "world_driver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

// The world over small patch files, on the objects tab, in a scratch working directory.
class WorldStepExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch.enter();
    useFakeWindow(&window);
    for (const char* name : {"new_teapot_body.bcbpf", "new_teapot_handle.bcbpf", "new_teapot_cover.bcbpf",
                             "new_teapot_sprout.bcbpf", "new_teapot.bcbpf"}) {
      // Two patches per file give the first test its 4 x 2 = 8 faces; the fifth file adds no body
      // to that count.
      writePatchFile(name, {bumpPatch({0, 0, 0}, 2.0f), flatPatch({3, 0, 0})});
    }
    world = std::make_unique<World>();
    world->selectTab(tabOf<ObjectEditScene>());
  }
  void TearDown() override {
    // The World goes first, while the fake window it was given is still in place.
    world.reset();
    useFakeWindow(nullptr);
  }

  // Names come in body order, so comparing the result with a list checks the order too.
  std::vector<std::string> bodyNames() {
    std::vector<std::string> names;
    const WorldDriver drive(*world, window);
    for (const ExactBody& body : drive.read<ObjectEditScene>().exactSurfaces().bodies) names.push_back(body.name);
    return names;
  }

  ScratchDirectory scratch{"world_step_export_test"};
  FakeWindow window;
  std::unique_ptr<World> world;
};

TEST_F(WorldStepExportTest, WritesTheActiveScenesSurfacesBesideItsOffName) {
  // Capturing starts before the write does, so that no line from the background is missed.
  testing::internal::CaptureStdout();
  world->writeStepOfActiveScene();
  // The write runs in the background: the status line says so until it has reported.
  EXPECT_EQ(world->statusLine().visibleText(), "Writing prj2.step ...");
  world->finishWrites();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Wrote prj2.step\n");
  EXPECT_TRUE(std::filesystem::exists("prj2.step"));
  // Four parts of two patches each.
  EXPECT_EQ(world->statusLine().visibleText(), "Wrote prj2.step: 4 bodies, 8 faces");
}

TEST_F(WorldStepExportTest, AFailedWriteNamesTheReason) {
  // The STEP path follows the scene's OFF path with the extension swapped, so a missing directory
  // here makes the export fail.
  WorldDriver(*world, window).pointWritesAt<ObjectEditScene>("no/such/dir/prj2.off");
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  world->writeStepOfActiveScene();
  world->finishWrites();
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Failed to write file: no/such/dir/prj2.step: No such file or directory\n");
  // On standard output too, as every other write says a failure there.
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Could not write no/such/dir/prj2.step: No such file or directory\n");
  EXPECT_EQ(world->statusLine().visibleText(),
            "Could not write no/such/dir/prj2.step: No such file or directory");
}

TEST_F(WorldStepExportTest, AnEmptySceneWritesNothingAndSaysSo) {
  WorldDriver(*world, window).deleteEveryObject();
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  world->writeStepOfActiveScene();
  // Even with nothing to write, this wait ensures that a write started by mistake would show up in
  // the checks below.
  world->finishWrites();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_FALSE(std::filesystem::exists("prj2.step"));
  EXPECT_EQ(world->statusLine().visibleText(), "Did not write prj2.step: the scene is empty");
}

TEST_F(WorldStepExportTest, BodiesKeepTheirNamesThroughUndoAndRedo) {
  const std::vector<std::string> parts = {"new_teapot_body", "new_teapot_handle", "new_teapot_cover",
                                          "new_teapot_sprout"};
  EXPECT_EQ(bodyNames(), parts);
  world->scene<ObjectEditScene>().addObject(buildCube(world->camera()));
  world->scene<ObjectEditScene>().addObject(buildCube(world->camera()));
  // The cubes were added directly, not by a mouse gesture, so the change is recorded here. Both
  // land in one step: a single undo removes the two.
  world->recordFinishedChanges();
  std::vector<std::string> withCubes = parts;
  withCubes.insert(withCubes.end(), {"Cube 1", "Cube 2"});
  EXPECT_EQ(bodyNames(), withCubes);
  // Undo rebuilds the objects from their stored state: the names come back with them.
  ASSERT_TRUE(world->undoActiveScene());
  EXPECT_EQ(bodyNames(), parts);
  ASSERT_TRUE(world->redoActiveScene());
  EXPECT_EQ(bodyNames(), withCubes);
}

}  // namespace
