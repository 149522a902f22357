/*
 * Drives whole `World` objects through user gestures under a fake window, then checks what they
 * would save, write, undo and show. A session's state is compared as text, in two forms: the
 * meshes as the OFF writer prints them and the captured workspace. The edit helpers put the scenes
 * into a state unlike the start, so a restore that did nothing would be noticed. Saves and mesh
 * writes finish in the background, so a test calls `finishWrites` before it reads their outcome.
 */
#include "app/workspace_capture.h"
#include "app/world.h"
#include "geometry/view/home_framing.h"
#include "geometry/objects/object_placement.h"
#include "io/off_writer.h"
#include "io/workspace_writer.h"
#include "platform/window_system.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

#include "patch_scene_fixture.h"
#include "world_driver.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

namespace {

// A working directory with small patch files under the five names the scenes read.
class WorkspaceTest : public ::testing::Test {
 protected:
  // Runs before a test body builds its first `World`, so the relative file names resolve in the
  // scratch directory and the fake window is already in place.
  void SetUp() override {
    scratch.enter();
    useFakeWindow(&window);
    writePatchFile("new_teapot_body.bcbpf", {bumpPatch({0, 0, 0}, 2.0f), flatPatch({3, 0, 0})});
    writePatchFile("new_teapot_handle.bcbpf", {bumpPatch({6, 1, 0}, -1.5f)});
    writePatchFile("new_teapot_cover.bcbpf", {flatPatch({0, 2, 3})});
    writePatchFile("new_teapot_sprout.bcbpf", flatRow({-3, 0, 1}, 3));
    writePatchFile("new_teapot.bcbpf", {bumpPatch({0, 0, 0}, 1.0f), bumpPatch({3, 0, 0}, -1.0f)});
  }
  // The fake window is a member of the fixture, so the global pointer to it is cleared here,
  // before the member is destroyed.
  void TearDown() override { useFakeWindow(nullptr); }

  ScratchDirectory scratch{"workspace_test"};
  FakeWindow window;
};

// Prints to memory, so two states can be compared without touching the disk. Equality is that of
// the printed text: a difference the writer's number format drops would not show.
std::string offText(const std::vector<const TriangleMesh*>& meshes) {
  std::ostringstream out;
  OffWriter::write(out, meshes);
  return out.str();
}

// What each of the four write buttons would write, in tab order.
std::vector<std::string> writtenFiles(const WorldDriver& drive) {
  // A braced list is evaluated left to right, so the index of a differing string in a failure
  // message names the scene: 0 revolution, 1 Coons, 2 objects, 3 morph.
  return {offText(drive.read<RevolutionScene>().exportMeshes()), offText(drive.read<CoonsScene>().exportMeshes()),
          offText(drive.read<ObjectEditScene>().meshes()), offText(drive.read<MorphScene>().exportMeshes())};
}

// Captures anew at each call, so a text kept from earlier stays a snapshot while the world goes on
// changing.
std::string sessionText(const World& world) { return workspaceText(world.scenes(), world.captureWorkspace()); }

// One change of each scene as a single gesture of the user leaves it: one undo step.
void setRevolutionSlice(WorldDriver& drive) {
  drive.setSlider(&RevolutionScene::sliceSlider, 25);
  drive.tick();
}
void setCoonsSamples(WorldDriver& drive) {
  drive.setSlider(&CoonsScene::uSlider, 15);
  drive.tick();
}
void setObjectSamples(WorldDriver& drive) {
  drive.setSlider(&ObjectEditScene::vSlider, 6);
  drive.tick();
}
void dragMorphCorner(WorldDriver& drive) {
  // The tab is shown first because the drag goes through the view. The corner's position is read
  // at the time of the call, so a second call takes hold of it where the first one left it.
  drive.show<MorphScene>();
  drive.dragPoint(*drive.read<MorphScene>().morphPoints[3], 40, 0);
  drive.tick();
}

// Edits of each scene as the user makes them (points dragged in the curve editors, settings
// changed, objects transformed, added and deleted, lattice corners dragged).
void editRevolution(WorldDriver& drive) {
  drive.show<RevolutionScene>();
  drive.click(&RevolutionScene::editCurveButton);
  // The flight has to end before a point is dragged: until then the camera moves and the point's
  // place in the window moves with it.
  drive.tickUntilStill();
  drive.dragPoint(*drive.read<RevolutionScene>().controlPoints[2], 0, -30);
  drive.dragPoint(*drive.read<RevolutionScene>().axisEnd, 20, 0);
  drive.click(&RevolutionScene::editCurveButton);
  drive.tickUntilStill();
  setRevolutionSlice(drive);
}
// The two curves are edited one after the other. The same button opens and closes an editor, and
// each flight is waited out before the next click.
void editCoons(WorldDriver& drive) {
  drive.show<CoonsScene>();
  drive.click(&CoonsScene::editRightButton);
  drive.tickUntilStill();
  drive.dragPoint(*drive.read<CoonsScene>().points[3], 35, 0);
  drive.click(&CoonsScene::editRightButton);
  drive.tickUntilStill();
  drive.click(&CoonsScene::editLeftButton);
  drive.tickUntilStill();
  drive.dragPoint(*drive.read<CoonsScene>().points[12], 0, 25);
  drive.click(&CoonsScene::editLeftButton);
  drive.tickUntilStill();
  setCoonsSamples(drive);
}
// The transforms come before the deletion, while indices 1 and 2 still count the list as loaded.
// Deleting one object and adding another means that a reopened session has to rebuild the list and
// not merely move the start objects.
void editObjects(WorldDriver& drive) {
  drive.dragObject(1, &ObjectEditScene::rotateButton, 33, 0);                    // turned about y
  drive.dragObject(1, &ObjectEditScene::scaleButton, 20, 0, GLUT_ACTIVE_CTRL);  // along x
  drive.dragObject(2, &ObjectEditScene::moveButton, 40, 25);                    // moved
  drive.dragObject(2, &ObjectEditScene::rotateButton, 0, -12, GLUT_ACTIVE_CTRL);  // about x
  drive.deleteObject(0);
  drive.click(&ObjectEditScene::addTeapotButton);
  setObjectSamples(drive);
}
void editMorph(WorldDriver& drive) {
  dragMorphCorner(drive);
  drive.show<MorphScene>();
  // Unlike the first corner, this one is dragged with Ctrl held, so the session holds the results
  // of both kinds of drag.
  drive.dragPoint(*drive.read<MorphScene>().morphPoints[6], 0, 30, GLUT_ACTIVE_CTRL);
  drive.tick();
}
void editEverything(WorldDriver& drive) {
  editRevolution(drive);
  editCoons(drive);
  editObjects(drive);
  editMorph(drive);
  World& world = drive.world();
  // Tab and camera come last: the edits above switch tabs and fly the camera, and would overwrite
  // them. The numbers are exact in binary floating point, so the position can later be compared
  // for equality.
  world.selectTab(tabOf<CoonsScene>());
  world.camera().position = {1.5f, -20.25f, 33.0f};
  world.camera().yaw = 12.5f;
  world.camera().pitch = -40.0f;
}

TEST_F(WorkspaceTest, ASavedAndReopenedSessionWritesTheSameFiles) {
  World saved;
  WorldDriver driveSaved(saved, window);
  editEverything(driveSaved);
  const std::vector<std::string> before = writtenFiles(driveSaved);
  saved.saveSession("test.session");
  // Waits for the background save. Without it the status line could still lack the result, and the
  // file might not be complete when it is opened below.
  saved.finishWrites();
  EXPECT_EQ(saved.statusLine().visibleText(), "Saved test.session");

  World reopened;
  WorldDriver driveReopened(reopened, window);
  // A fresh world must differ from the saved one, or the equalities after opening would prove
  // nothing.
  ASSERT_NE(writtenFiles(driveReopened), before);
  ASSERT_TRUE(reopened.openSession("test.session"));
  EXPECT_EQ(reopened.statusLine().visibleText(), "Opened test.session");
  EXPECT_EQ(writtenFiles(driveReopened), before);
  // Covers state the meshes do not carry, such as view settings.
  EXPECT_EQ(sessionText(reopened), sessionText(saved));
  EXPECT_EQ(reopened.activeTab(), tabOf<CoonsScene>());
  EXPECT_EQ(reopened.camera().position, saved.camera().position);

  // The same further edits keep both in step (the reopened objects transform alike).
  for (WorldDriver* drive : {&driveSaved, &driveReopened}) {
    // Index 0 is now the object that was 1 before the deletion, already turned and scaled. Turning
    // it again would reveal anything its later transforms depend on that the file failed to keep.
    drive->dragObject(0, &ObjectEditScene::rotateButton, 7, 0);
    drive->show<MorphScene>();
    // Frames the active scene, hence after `show`. The camera restored from the session may not
    // have the corner in the window.
    drive->world().goHome();  // the lattice in view
    dragMorphCorner(*drive);
  }
  EXPECT_EQ(writtenFiles(driveReopened), writtenFiles(driveSaved));
}

TEST_F(WorkspaceTest, OpeningABadFileChangesNothing) {
  World world;
  WorldDriver drive(world, window);
  // Edited first, so that even a partial load of the bad file, which begins with a fresh world's
  // session, would change the text compared at the end.
  editEverything(drive);
  const std::string before = sessionText(world);
  {
    // The enclosing block closes the stream, so the text is on disk before the open reads it.
    std::ofstream out("bad.session");
    out << sessionText(World()).substr(0, 300) << " nonsense";
  }
  EXPECT_FALSE(world.openSession("bad.session"));
  // `rfind` with position 0 tests for a prefix. The line number after it is left open, since it
  // depends on where the 300 characters end.
  EXPECT_EQ(world.statusLine().visibleText().rfind("Failed to read file: bad.session: line ", 0), 0u)
      << world.statusLine().visibleText();
  EXPECT_FALSE(world.openSession("missing.session"));
  EXPECT_EQ(world.statusLine().visibleText(), "Failed to open file: missing.session");
  // One comparison serves both failures: neither the malformed file nor the absent one may leave a
  // trace.
  EXPECT_EQ(sessionText(world), before);
}

TEST_F(WorkspaceTest, AFailedSaveSaysWhy) {
  World world;
  world.saveSession("no/such/dir/workbench.session");
  // `saveSession` is not asked for a result here: the failure is known only once the background
  // write has been waited for, and is then read from the status line.
  world.finishWrites();
  EXPECT_EQ(world.statusLine().visibleText(),
            "Could not save no/such/dir/workbench.session: No such file or directory");
}

TEST_F(WorkspaceTest, WritesReportOnTheStatusLine) {
  World world;
  WorldDriver drive(world, window);
  // While the background writer works on it, the line says so; then what came of it.
  drive.show<RevolutionScene>();
  drive.click(&RevolutionScene::writeButton);
  // Read before `finishWrites`: the outcome is not expected on the line yet, however quickly the
  // writer works.
  EXPECT_EQ(world.statusLine().visibleText(), "Writing prj1_part_a.off ...");
  world.finishWrites();
  // No edit precedes the click, so these are the counts of the scene's start state. A change to
  // its default sampling would change them.
  EXPECT_EQ(world.statusLine().visibleText(), "Wrote prj1_part_a.off: 1440 vertices, 2808 faces");
  drive.show<CoonsScene>();
  drive.pointWritesAt<CoonsScene>("no/such/dir/prj1_part_c.off");
  // Capturing starts before the click and ends after `finishWrites`, so the message is caught
  // whenever it is printed in between. The console text ends in a newline, the status text does
  // not.
  testing::internal::CaptureStdout();
  drive.click(&CoonsScene::writeButton);
  world.finishWrites();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Could not write no/such/dir/prj1_part_c.off: No such file or directory\n");
  EXPECT_EQ(world.statusLine().visibleText(), "Could not write no/such/dir/prj1_part_c.off: No such file or directory");
}

TEST_F(WorkspaceTest, UndoRestoresEachSceneExactlyAndRedoBringsTheChangeBack) {
  World world;
  WorldDriver drive(world, window);
  // Pairs each tab with an edit that makes one undo step there. A scene added to the program needs
  // a row here and an entry in `writtenFiles`.
  const struct {
    std::size_t tab;
    void (*edit)(WorldDriver&);
  } scenes[] = {{tabOf<RevolutionScene>(), setRevolutionSlice}, {tabOf<CoonsScene>(), setCoonsSamples},
                {tabOf<ObjectEditScene>(), setObjectSamples}, {tabOf<MorphScene>(), dragMorphCorner}};
  for (const auto& scene : scenes) {
    SCOPED_TRACE(static_cast<int>(scene.tab));
    world.selectTab(scene.tab);
    const std::vector<std::string> before = writtenFiles(drive);
    scene.edit(drive);  // one gesture: one step, recorded at its release
    const std::vector<std::string> changed = writtenFiles(drive);
    // An edit without effect would let the undo check below pass for nothing, so the test stops
    // here in that case.
    ASSERT_NE(changed, before);
    ASSERT_TRUE(world.undoActiveScene());
    // All four outputs are compared, so undoing in one scene must also leave the other three
    // alone.
    EXPECT_EQ(writtenFiles(drive), before);
    ASSERT_TRUE(world.redoActiveScene());
    EXPECT_EQ(writtenFiles(drive), changed);
  }
}

TEST_F(WorkspaceTest, EachSceneKeepsAtLeastTwoHundredSteps) {
  World world;
  WorldDriver drive(world, window);
  world.selectTab(tabOf<MorphScene>());
  // The status is cleared in each round, so a text found after the drag comes from that drag. With
  // 256 changes kept, steps k = 0 to 255 fit, and k = 256, the 257th drag, is the first to push
  // one out.
  for (int k = 0; k < 300; ++k) {
    // Each drag of the corner is one step, recorded at its release.
    world.showStatus("");
    // Alternates 3 pixels right and 2 left, a net 1 pixel per pair: the corner never returns to
    // where the previous drag began, and after 300 drags it has gone only about 150 pixels.
    drive.dragPoint(*drive.read<MorphScene>().morphPoints[5], k % 2 == 0 ? 3 : -2, 0, 0, 1);
    // The status line says it once, at the first step dropped.
    EXPECT_EQ(world.statusLine().visibleText(),
              k == 256 ? "Undo keeps the last 256 changes of this scene: older ones are dropped" : "")
        << "step " << k;
  }
  // Undoes until one is refused. That last refused call is also what puts "Nothing to undo" on the
  // status line.
  int undone = 0;
  while (world.undoActiveScene()) ++undone;
  EXPECT_GE(undone, 200);
  EXPECT_LT(undone, 300);  // and not without bound
  EXPECT_EQ(world.statusLine().visibleText(), "Nothing to undo");
}

TEST_F(WorkspaceTest, UndoKeepsTheDisplayToggles) {
  World world;
  WorldDriver drive(world, window);
  world.selectTab(tabOf<RevolutionScene>());
  editRevolution(drive);
  // Makes sure the edits are in the history before the edges are switched on, so the undo below
  // returns to a state captured with the edges off.
  world.recordSceneChange(tabOf<RevolutionScene>());
  drive.click(drive.show<RevolutionScene>().edgesButton);
  ASSERT_TRUE(drive.state<RevolutionScene>().showEdges);
  ASSERT_TRUE(world.undoActiveScene());
  // The setting is visible in three places, the button's pressed look, the saved state and the
  // display the scene draws with, and undo must leave them in agreement.
  EXPECT_TRUE(drive.shownPressed(&RevolutionScene::edgesButton));
  EXPECT_TRUE(drive.state<RevolutionScene>().showEdges);
  EXPECT_TRUE(drive.read<RevolutionScene>().display().showEdges);
}

TEST_F(WorkspaceTest, UndoWaitsForADragOrAFlightToEnd) {
  World world;
  WorldDriver drive(world, window);
  world.selectTab(tabOf<RevolutionScene>());
  editRevolution(drive);
  world.recordSceneChange(tabOf<RevolutionScene>());
  // The left button held down in the view.
  drive.press(600, 400);
  // The button is down but nothing has moved yet: holding it is enough to refuse the undo.
  EXPECT_FALSE(world.undoActiveScene());
  drive.release(600, 400);
  // The flight into the curve editor.
  drive.click(&RevolutionScene::editCurveButton);
  EXPECT_FALSE(world.undoActiveScene());
  EXPECT_EQ(world.statusLine().visibleText(), "Finish the flight first");
  drive.tickUntilStill();
  // Any scene's flight: the camera is shared.
  drive.show<CoonsScene>();
  drive.click(&CoonsScene::editTopButton);
  // Changes tab while the Coons flight is still under way. The revolution scene's undo has to be
  // refused although that scene itself is at rest.
  drive.show<RevolutionScene>();
  EXPECT_FALSE(world.undoActiveScene());
  EXPECT_FALSE(world.redoActiveScene());
  // The flight belongs to the Coons scene, so that tab is shown again while the ticks bring it to
  // its end.
  drive.show<CoonsScene>();
  drive.tickUntilStill();
  drive.show<RevolutionScene>();
  // The same undo now succeeds, which shows that the refusals above came from the drag and the
  // flights and not from an empty history.
  EXPECT_TRUE(world.undoActiveScene());
}

TEST_F(WorkspaceTest, PatchFileArgumentsAddPlacedObjectsAndSkipBadOnes) {
  // The patches lie far from the origin, so the center checked below can only come from placing
  // the object, not from the file's own coordinates.
  writePatchFile("mine.bcbpf", flatRow({100, 0, 100}, 2));
  {
    std::ofstream out("broken.bcbpf");
    // The data stops after one point. Points are counted from 0, so the missing one is reported as
    // point 1.
    out << "16 1\n1 2 3\n";
  }
  World world;
  WorldDriver drive(world, window);
  const std::size_t start = drive.read<ObjectEditScene>().objects.size();
  StartOptions options;
  // The good file stands before and after the bad ones, so a failure must not end the list, and
  // naming a file twice must add it twice: four arguments, two objects more.
  options.patchFiles = {"mine.bcbpf", "broken.bcbpf", "absent.bcbpf", "mine.bcbpf"};
  testing::internal::CaptureStdout();
  world.startFrom(options);
  const std::string console = testing::internal::GetCapturedStdout();
  // Searched for rather than compared whole, as the console may carry other lines too.
  EXPECT_NE(console.find("Failed to read file: broken.bcbpf: point 1: file ends early\n"), std::string::npos) << console;
  EXPECT_NE(console.find("Failed to open file: absent.bcbpf\n"), std::string::npos) << console;
  ASSERT_EQ(drive.read<ObjectEditScene>().objects.size(), start + 2);
  const PatchObject& added = *drive.read<ObjectEditScene>().objects.back();
  EXPECT_EQ(added.center, kNewObjectCenter);
  EXPECT_EQ(added.patches.size(), 2u);
  EXPECT_EQ(world.historyOf(tabOf<ObjectEditScene>()).undoSteps(), 0u);  // the start state is where undo stops
}

TEST_F(WorkspaceTest, HomeFramesTheActiveSceneFromTheStartDirection) {
  World world;
  for (std::size_t tab : {tabOf<RevolutionScene>(), tabOf<CoonsScene>(), tabOf<ObjectEditScene>(), tabOf<MorphScene>()}) {
    SCOPED_TRACE(static_cast<int>(tab));
    world.selectTab(tab);
    // A pose far from home in position and both angles, set anew for each tab, so nothing left
    // from the previous round can satisfy the checks.
    world.camera().position = {500, -300, 20};
    world.camera().yaw = -120;
    world.camera().pitch = 30;
    world.goHome();
    EXPECT_EQ(world.camera().yaw, kHomeYaw);
    EXPECT_EQ(world.camera().pitch, kHomePitch);
    const std::vector<Vec3> points = world.activeScene().framingPoints();
    // With no points the loop below would pass without checking anything.
    ASSERT_FALSE(points.empty());
    for (const Vec3& p : points) {
      // The view spans -1 to 1 on both axes, and the margin narrows that: a margin of 0.1, for
      // example, would allow up to 0.9 on either side.
      const Vec3 ndc = projectForView(p, world.camera().position, kHomeYaw, kHomePitch, world.camera().fov, world.camera().aspect);
      ASSERT_LE(std::fabs(ndc.x), 1.0f - kHomeMargin);
      ASSERT_LE(std::fabs(ndc.y), 1.0f - kHomeMargin);
    }
  }
}

TEST_F(WorkspaceTest, HomeInACurveEditorReturnsToTheEditorsPose) {
  World world;
  WorldDriver drive(world, window);
  drive.show<CoonsScene>();
  drive.click(&CoonsScene::editTopButton);
  // No tick has run since the click, so the flight is still under way. `goHome` must both end it
  // and put the camera at the editor's pose at once, leaving the camera locked.
  world.camera().position = {1, 2, 3};
  world.goHome();
  EXPECT_EQ(world.camera().position, editPose(BoundaryCurve::Top).position);
  EXPECT_EQ(world.camera().yaw, editPose(BoundaryCurve::Top).yaw);
  EXPECT_FALSE(drive.read<CoonsScene>().cameraFlying());
  EXPECT_TRUE(world.camera().locked);

  // The Coons editor is still open here, so the pose that follows must come from the active
  // scene's editor and not from the one opened first.
  drive.show<RevolutionScene>();
  drive.click(&RevolutionScene::editCurveButton);
  world.goHome();
  EXPECT_EQ(world.camera().position, revolutionEditorPose().position);
  EXPECT_EQ(world.camera().yaw, 90.0f);
  EXPECT_EQ(world.camera().pitch, 0.0f);
}

}  // namespace
