#include "app/workspace_capture.h"
#include "app/world.h"
#include "geometry/view/home_framing.h"
#include "geometry/objects/object_placement.h"
#include "io/off_writer.h"
#include "io/patch_object_file.h"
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
  void SetUp() override {
    scratch.enter();
    useFakeWindow(&window);
    writePatchFile("new_teapot_body.bcbpf", {bumpPatch({0, 0, 0}, 2.0f), flatPatch({3, 0, 0})});
    writePatchFile("new_teapot_handle.bcbpf", {bumpPatch({6, 1, 0}, -1.5f)});
    writePatchFile("new_teapot_cover.bcbpf", {flatPatch({0, 2, 3})});
    writePatchFile("new_teapot_sprout.bcbpf", flatRow({-3, 0, 1}, 3));
    writePatchFile("new_teapot.bcbpf", {bumpPatch({0, 0, 0}, 1.0f), bumpPatch({3, 0, 0}, -1.0f)});
  }
  void TearDown() override { useFakeWindow(nullptr); }

  ScratchDirectory scratch{"workspace_test"};
  FakeWindow window;
};

std::string offText(const std::vector<const TriangleMesh*>& meshes) {
  std::ostringstream out;
  OffWriter::write(out, meshes);
  return out.str();
}

// What each of the four write buttons would write, in tab order.
std::vector<std::string> writtenFiles(const World& world) {
  return {offText({&world.scene<RevolutionScene>().mesh}), offText({&world.scene<CoonsScene>().mesh}),
          offText(world.scene<ObjectEditScene>().meshes()), offText(world.scene<MorphScene>().exportMeshes())};
}

std::string sessionText(const World& world) { return workspaceText(world.scenes(), world.captureWorkspace()); }

// One edit of each scene as its gestures leave it (points moved, settings changed, objects
// transformed, added and deleted, a lattice corner dragged), applied without a window.
void editRevolution(World& world) {
  world.scene<RevolutionScene>().controlPoints[2]->position.y += 5.25f;
  world.scene<RevolutionScene>().axisEnd->position.x += 3.0f;
  world.scene<RevolutionScene>().sliceAngle = 25;
  world.scene<RevolutionScene>().sliceSlider.fraction = 0.37f;
  world.scene<RevolutionScene>().rebuildRequested = true;
  world.scene<RevolutionScene>().update();
}
void editCoons(World& world) {
  world.scene<CoonsScene>().points[3]->position.x += 4.5f;
  world.scene<CoonsScene>().points[12]->position.z -= 7.0f;
  world.scene<CoonsScene>().uSamples = 15;
  world.scene<CoonsScene>().rebuildRequested = true;
  world.scene<CoonsScene>().update();
}
void editObjects(World& world) {
  ObjectEditScene& scene = world.scene<ObjectEditScene>();
  scene.objects[1]->rotateY(33.0f);
  scene.objects[1]->scaleBy(1.02f, 1.0f, 0.98039216f);
  scene.objects[2]->translate(1.5f, -2.0f, 0.25f);
  scene.objects[2]->rotateX(-12.0f);
  for (auto& object : scene.objects) object->retessellate();
  scene.objects.pop_front();
  auto teapot = loadPatchObject("new_teapot.bcbpf", world.camera());
  teapot->rotateX(90.0f);
  scene.addObject(std::move(teapot));
  scene.vSamples = 6;
  scene.samplesChanged = true;
  scene.update();
}
void editMorph(World& world) {
  world.scene<MorphScene>().morphPoints[3]->position.x += 10.0f;
  world.scene<MorphScene>().captureMorphTargets();
  world.scene<MorphScene>().morphed.apply(*world.scene<MorphScene>().teapot);
  world.scene<MorphScene>().morphPoints[3]->position.y -= 2.0f;  // the teapot trails by one step
}
void editEverything(World& world) {
  editRevolution(world);
  editCoons(world);
  editObjects(world);
  editMorph(world);
  world.selectTab(tabOf<CoonsScene>());
  world.camera().position = {1.5f, -20.25f, 33.0f};
  world.camera().yaw = 12.5f;
  world.camera().pitch = -40.0f;
}

TEST_F(WorkspaceTest, ASavedAndReopenedSessionWritesTheSameFiles) {
  World saved;
  editEverything(saved);
  const std::vector<std::string> before = writtenFiles(saved);
  saved.saveSession("test.session");
  saved.finishWrites();
  EXPECT_EQ(saved.statusLine().visibleText(), "Saved test.session");

  World reopened;
  ASSERT_NE(writtenFiles(reopened), before);
  ASSERT_TRUE(reopened.openSession("test.session"));
  EXPECT_EQ(reopened.statusLine().visibleText(), "Opened test.session");
  EXPECT_EQ(writtenFiles(reopened), before);
  EXPECT_EQ(sessionText(reopened), sessionText(saved));
  EXPECT_EQ(reopened.activeTab(), tabOf<CoonsScene>());
  EXPECT_EQ(reopened.camera().position, saved.camera().position);

  // The same further edits keep both in step (the reopened objects transform alike).
  for (World* world : {&saved, &reopened}) {
    world->scene<ObjectEditScene>().objects[0]->rotateY(7.0f);
    world->scene<ObjectEditScene>().objects[0]->retessellate();
    world->scene<MorphScene>().captureMorphTargets();
    world->scene<MorphScene>().morphed.apply(*world->scene<MorphScene>().teapot);
  }
  EXPECT_EQ(writtenFiles(reopened), writtenFiles(saved));
}

TEST_F(WorkspaceTest, OpeningABadFileChangesNothing) {
  World world;
  editEverything(world);
  const std::string before = sessionText(world);
  {
    std::ofstream out("bad.session");
    out << sessionText(World()).substr(0, 300) << " nonsense";
  }
  EXPECT_FALSE(world.openSession("bad.session"));
  EXPECT_EQ(world.statusLine().visibleText().rfind("Failed to read file: bad.session: line ", 0), 0u)
      << world.statusLine().visibleText();
  EXPECT_FALSE(world.openSession("missing.session"));
  EXPECT_EQ(world.statusLine().visibleText(), "Failed to open file: missing.session");
  EXPECT_EQ(sessionText(world), before);
}

TEST_F(WorkspaceTest, AFailedSaveSaysWhy) {
  World world;
  world.saveSession("no/such/dir/workbench.session");
  world.finishWrites();
  EXPECT_EQ(world.statusLine().visibleText(),
            "Could not save no/such/dir/workbench.session: No such file or directory");
}

TEST_F(WorkspaceTest, WritesReportOnTheStatusLine) {
  World world;
  // While the background writer works on it, the line says so; then what came of it.
  world.scene<RevolutionScene>().writeMesh();
  EXPECT_EQ(world.statusLine().visibleText(), "Writing prj1_part_a.off ...");
  world.finishWrites();
  EXPECT_EQ(world.statusLine().visibleText(), "Wrote prj1_part_a.off: 1440 vertices, 2808 faces");
  world.scene<CoonsScene>().fileName = "no/such/dir/prj1_part_c.off";
  testing::internal::CaptureStdout();
  world.scene<CoonsScene>().writeMesh();
  world.finishWrites();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Could not write no/such/dir/prj1_part_c.off: No such file or directory\n");
  EXPECT_EQ(world.statusLine().visibleText(), "Could not write no/such/dir/prj1_part_c.off: No such file or directory");
}

TEST_F(WorkspaceTest, UndoRestoresEachSceneExactlyAndRedoBringsTheChangeBack) {
  World world;
  const struct {
    std::size_t tab;
    void (*edit)(World&);
  } scenes[] = {{tabOf<RevolutionScene>(), editRevolution}, {tabOf<CoonsScene>(), editCoons},
                {tabOf<ObjectEditScene>(), editObjects}, {tabOf<MorphScene>(), editMorph}};
  for (const auto& scene : scenes) {
    SCOPED_TRACE(static_cast<int>(scene.tab));
    world.selectTab(scene.tab);
    const std::vector<std::string> before = writtenFiles(world);
    scene.edit(world);
    world.recordSceneChange(scene.tab);
    const std::vector<std::string> changed = writtenFiles(world);
    ASSERT_NE(changed, before);
    ASSERT_TRUE(world.undoActiveScene());
    EXPECT_EQ(writtenFiles(world), before);
    ASSERT_TRUE(world.redoActiveScene());
    EXPECT_EQ(writtenFiles(world), changed);
  }
}

TEST_F(WorkspaceTest, EachSceneKeepsAtLeastTwoHundredSteps) {
  World world;
  world.selectTab(tabOf<MorphScene>());
  for (int k = 0; k < 300; ++k) {
    world.scene<MorphScene>().morphPoints[5]->position.z += 1.0f;
    world.showStatus("");
    world.recordSceneChange(tabOf<MorphScene>());
    // The status line says it once, at the first step dropped.
    EXPECT_EQ(world.statusLine().visibleText(),
              k == 256 ? "Undo keeps the last 256 changes of this scene: older ones are dropped" : "")
        << "step " << k;
  }
  int undone = 0;
  while (world.undoActiveScene()) ++undone;
  EXPECT_GE(undone, 200);
  EXPECT_LT(undone, 300);  // and not without bound
  EXPECT_EQ(world.statusLine().visibleText(), "Nothing to undo");
}

TEST_F(WorkspaceTest, UndoKeepsTheDisplayToggles) {
  World world;
  world.selectTab(tabOf<RevolutionScene>());
  editRevolution(world);
  world.recordSceneChange(tabOf<RevolutionScene>());
  WorldDriver drive(world, window);
  drive.click(drive.show<RevolutionScene>().edgesButton);
  ASSERT_TRUE(drive.state<RevolutionScene>().showEdges);
  ASSERT_TRUE(world.undoActiveScene());
  EXPECT_TRUE(drive.shownPressed(&RevolutionScene::edgesButton));
  EXPECT_TRUE(drive.state<RevolutionScene>().showEdges);
  EXPECT_TRUE(world.scene<RevolutionScene>().mesh.faces.front().showEdges);
}

TEST_F(WorkspaceTest, UndoWaitsForADragOrAFlightToEnd) {
  World world;
  world.selectTab(tabOf<RevolutionScene>());
  editRevolution(world);
  world.recordSceneChange(tabOf<RevolutionScene>());
  world.scene<RevolutionScene>().leftButtonHeld = true;
  EXPECT_FALSE(world.undoActiveScene());
  world.scene<RevolutionScene>().leftButtonHeld = false;
  world.scene<RevolutionScene>().cameraFlight = true;
  EXPECT_FALSE(world.undoActiveScene());
  EXPECT_EQ(world.statusLine().visibleText(), "Finish the flight first");
  world.scene<RevolutionScene>().cameraFlight = false;
  // Any scene's flight: the camera is shared.
  world.scene<CoonsScene>().cameraFlight = true;
  EXPECT_FALSE(world.undoActiveScene());
  EXPECT_FALSE(world.redoActiveScene());
  world.scene<CoonsScene>().cameraFlight = false;
  EXPECT_TRUE(world.undoActiveScene());
}

TEST_F(WorkspaceTest, PatchFileArgumentsAddPlacedObjectsAndSkipBadOnes) {
  writePatchFile("mine.bcbpf", flatRow({100, 0, 100}, 2));
  {
    std::ofstream out("broken.bcbpf");
    out << "16 1\n1 2 3\n";
  }
  World world;
  const std::size_t start = world.scene<ObjectEditScene>().objects.size();
  StartOptions options;
  options.patchFiles = {"mine.bcbpf", "broken.bcbpf", "absent.bcbpf", "mine.bcbpf"};
  testing::internal::CaptureStdout();
  world.startFrom(options);
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("Failed to read file: broken.bcbpf: point 1: file ends early\n"), std::string::npos) << console;
  EXPECT_NE(console.find("Failed to open file: absent.bcbpf\n"), std::string::npos) << console;
  ASSERT_EQ(world.scene<ObjectEditScene>().objects.size(), start + 2);
  const PatchObject& added = *world.scene<ObjectEditScene>().objects.back();
  EXPECT_EQ(added.center, kNewObjectCenter);
  EXPECT_EQ(added.patches.size(), 2u);
  EXPECT_EQ(world.historyOf(tabOf<ObjectEditScene>()).undoSteps(), 0u);  // the start state is where undo stops
}

TEST_F(WorkspaceTest, HomeFramesTheActiveSceneFromTheStartDirection) {
  World world;
  for (std::size_t tab : {tabOf<RevolutionScene>(), tabOf<CoonsScene>(), tabOf<ObjectEditScene>(), tabOf<MorphScene>()}) {
    SCOPED_TRACE(static_cast<int>(tab));
    world.selectTab(tab);
    world.camera().position = {500, -300, 20};
    world.camera().yaw = -120;
    world.camera().pitch = 30;
    world.goHome();
    EXPECT_EQ(world.camera().yaw, kHomeYaw);
    EXPECT_EQ(world.camera().pitch, kHomePitch);
    const std::vector<Vec3> points = world.activeScene().framingPoints();
    ASSERT_FALSE(points.empty());
    for (const Vec3& p : points) {
      const Vec3 ndc = projectForView(p, world.camera().position, kHomeYaw, kHomePitch, world.camera().fov, world.camera().aspect);
      ASSERT_LE(std::fabs(ndc.x), 1.0f - kHomeMargin);
      ASSERT_LE(std::fabs(ndc.y), 1.0f - kHomeMargin);
    }
  }
}

TEST_F(WorkspaceTest, HomeInACurveEditorReturnsToTheEditorsPose) {
  World world;
  world.selectTab(tabOf<CoonsScene>());
  world.scene<CoonsScene>().toggleEdit(BoundaryCurve::Top);
  world.camera().position = {1, 2, 3};
  world.goHome();
  EXPECT_EQ(world.camera().position, editPose(BoundaryCurve::Top).position);
  EXPECT_EQ(world.camera().yaw, editPose(BoundaryCurve::Top).yaw);
  EXPECT_FALSE(world.scene<CoonsScene>().cameraFlight);
  EXPECT_TRUE(world.camera().locked);

  world.selectTab(tabOf<RevolutionScene>());
  world.scene<RevolutionScene>().editing = true;
  world.goHome();
  EXPECT_EQ(world.camera().position, revolutionEditorPose().position);
  EXPECT_EQ(world.camera().yaw, 90.0f);
  EXPECT_EQ(world.camera().pitch, 0.0f);
}

}  // namespace
