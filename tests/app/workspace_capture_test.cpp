#include "app/workspace_capture.h"
#include "app/world.h"
#include "geometry/home_framing.h"
#include "geometry/object_placement.h"
#include "io/off_writer.h"
#include "io/patch_object_file.h"
#include "io/workspace_writer.h"
#include "platform/window_system.h"
#include "scenes/scene_bounds.h"

#include "patch_scene_fixture.h"
#include "scratch_directory.h"
#include "geometry/home_framing.h"
#include "scenes/scene_bounds.h"
#include "platform/window_system.h"
#include "app/world.h"
#include "io/off_writer.h"
#include "io/workspace_writer.h"
#include "geometry/object_placement.h"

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
  return {offText({&world.revolutionScene.mesh}), offText({&world.coonsScene.mesh}),
          offText(world.objectEditScene.meshes()), offText(world.morphScene.exportMeshes())};
}

std::string sessionText(const World& world) {
  std::ostringstream out;
  writeWorkspace(out, captureWorkspace(world));
  return out.str();
}

// One edit of each scene as its gestures leave it (points moved, settings changed, objects
// transformed, added and deleted, a lattice corner dragged), applied without a window.
void editRevolution(World& world) {
  world.revolutionScene.controlPoints[2]->position.y += 5.25f;
  world.revolutionScene.axisEnd->position.x += 3.0f;
  world.revolutionScene.sliceAngle = 25;
  world.revolutionScene.sliceSlider.fraction = 0.37f;
  world.revolutionScene.rebuildRequested = true;
  world.revolutionScene.update();
}
void editCoons(World& world) {
  world.coonsScene.points[3]->position.x += 4.5f;
  world.coonsScene.points[12]->position.z -= 7.0f;
  world.coonsScene.uSamples = 15;
  world.coonsScene.rebuildRequested = true;
  world.coonsScene.update();
}
void editObjects(World& world) {
  ObjectEditScene& scene = world.objectEditScene;
  scene.objects[1]->rotateY(33.0f);
  scene.objects[1]->scaleBy(1.02f, 1.0f, 0.98039216f);
  scene.objects[2]->translate(1.5f, -2.0f, 0.25f);
  scene.objects[2]->rotateX(-12.0f);
  for (auto& object : scene.objects) object->retessellate();
  scene.objects.pop_front();
  auto teapot = loadPatchObject("new_teapot.bcbpf", world.camera);
  teapot->rotateX(90.0f);
  scene.addObject(std::move(teapot));
  scene.vSamples = 6;
  scene.samplesChanged = true;
  scene.update();
}
void editMorph(World& world) {
  world.morphScene.morphPoints[3]->position.x += 10.0f;
  world.morphScene.captureMorphTargets();
  world.morphScene.morphed.apply(*world.morphScene.teapot);
  world.morphScene.morphPoints[3]->position.y -= 2.0f;  // the teapot trails by one step
}
void editEverything(World& world) {
  editRevolution(world);
  editCoons(world);
  editObjects(world);
  editMorph(world);
  world.tabBar.select(Tab::Coons);
  world.camera.position = {1.5f, -20.25f, 33.0f};
  world.camera.yaw = 12.5f;
  world.camera.pitch = -40.0f;
}

TEST_F(WorkspaceTest, ASavedAndReopenedSessionWritesTheSameFiles) {
  World saved;
  editEverything(saved);
  const std::vector<std::string> before = writtenFiles(saved);
  saved.saveSession("test.session");
  saved.finishWrites();
  EXPECT_EQ(saved.statusLine.visibleText(), "Saved test.session");

  World reopened;
  ASSERT_NE(writtenFiles(reopened), before);
  ASSERT_TRUE(reopened.openSession("test.session"));
  EXPECT_EQ(reopened.statusLine.visibleText(), "Opened test.session");
  EXPECT_EQ(writtenFiles(reopened), before);
  EXPECT_EQ(sessionText(reopened), sessionText(saved));
  EXPECT_EQ(reopened.activeTab(), Tab::Coons);
  EXPECT_EQ(reopened.camera.position, saved.camera.position);

  // The same further edits keep both in step (the reopened objects transform alike).
  for (World* world : {&saved, &reopened}) {
    world->objectEditScene.objects[0]->rotateY(7.0f);
    world->objectEditScene.objects[0]->retessellate();
    world->morphScene.captureMorphTargets();
    world->morphScene.morphed.apply(*world->morphScene.teapot);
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
  EXPECT_EQ(world.statusLine.visibleText().rfind("Failed to read file: bad.session: line ", 0), 0u)
      << world.statusLine.visibleText();
  EXPECT_FALSE(world.openSession("missing.session"));
  EXPECT_EQ(world.statusLine.visibleText(), "Failed to open file: missing.session");
  EXPECT_EQ(sessionText(world), before);
}

TEST_F(WorkspaceTest, AFailedSaveSaysWhy) {
  World world;
  world.saveSession("no/such/dir/workbench.session");
  world.finishWrites();
  EXPECT_EQ(world.statusLine.visibleText(),
            "Could not save no/such/dir/workbench.session: No such file or directory");
}

TEST_F(WorkspaceTest, WritesReportOnTheStatusLine) {
  World world;
  // While the background writer works on it, the line says so; then what came of it.
  world.revolutionScene.writeMesh();
  EXPECT_EQ(world.statusLine.visibleText(), "Writing prj1_part_a.off ...");
  world.finishWrites();
  EXPECT_EQ(world.statusLine.visibleText(), "Wrote prj1_part_a.off: 1440 vertices, 2808 faces");
  world.coonsScene.fileName = "no/such/dir/prj1_part_c.off";
  testing::internal::CaptureStdout();
  world.coonsScene.writeMesh();
  world.finishWrites();
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Could not write no/such/dir/prj1_part_c.off: No such file or directory\n");
  EXPECT_EQ(world.statusLine.visibleText(), "Could not write no/such/dir/prj1_part_c.off: No such file or directory");
}

TEST_F(WorkspaceTest, UndoRestoresEachSceneExactlyAndRedoBringsTheChangeBack) {
  World world;
  const struct {
    Tab tab;
    void (*edit)(World&);
  } scenes[] = {{Tab::Revolution, editRevolution}, {Tab::Coons, editCoons},
                {Tab::Objects, editObjects}, {Tab::Morph, editMorph}};
  for (const auto& scene : scenes) {
    SCOPED_TRACE(static_cast<int>(scene.tab));
    world.tabBar.select(scene.tab);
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
  world.tabBar.select(Tab::Morph);
  for (int k = 0; k < 300; ++k) {
    world.morphScene.morphPoints[5]->position.z += 1.0f;
    world.recordSceneChange(Tab::Morph);
  }
  int undone = 0;
  while (world.undoActiveScene()) ++undone;
  EXPECT_GE(undone, 200);
  EXPECT_LT(undone, 300);  // and not without bound
  EXPECT_EQ(world.statusLine.visibleText(), "Nothing to undo");
}

TEST_F(WorkspaceTest, UndoKeepsTheDisplayToggles) {
  World world;
  world.tabBar.select(Tab::Revolution);
  editRevolution(world);
  world.recordSceneChange(Tab::Revolution);
  world.revolutionScene.edgesButton.pressed = true;
  world.revolutionScene.edgesButton.label = "Hide Edges";
  ASSERT_TRUE(world.undoActiveScene());
  EXPECT_TRUE(world.revolutionScene.edgesButton.pressed);
  EXPECT_TRUE(world.revolutionScene.mesh.faces.front().showEdges);
}

TEST_F(WorkspaceTest, UndoWaitsForADragOrAFlightToEnd) {
  World world;
  world.tabBar.select(Tab::Revolution);
  editRevolution(world);
  world.recordSceneChange(Tab::Revolution);
  world.revolutionScene.leftButtonHeld = true;
  EXPECT_FALSE(world.undoActiveScene());
  world.revolutionScene.leftButtonHeld = false;
  world.revolutionScene.cameraFlight = true;
  EXPECT_FALSE(world.undoActiveScene());
  world.revolutionScene.cameraFlight = false;
  EXPECT_TRUE(world.undoActiveScene());
}

TEST_F(WorkspaceTest, PatchFileArgumentsAddPlacedObjectsAndSkipBadOnes) {
  writePatchFile("mine.bcbpf", flatRow({100, 0, 100}, 2));
  {
    std::ofstream out("broken.bcbpf");
    out << "16 1\n1 2 3\n";
  }
  World world;
  const std::size_t start = world.objectEditScene.objects.size();
  StartOptions options;
  options.patchFiles = {"mine.bcbpf", "broken.bcbpf", "absent.bcbpf", "mine.bcbpf"};
  testing::internal::CaptureStdout();
  world.startFrom(options);
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find("Failed to read file: broken.bcbpf: point 1: file ends early\n"), std::string::npos) << console;
  EXPECT_NE(console.find("Failed to open file: absent.bcbpf\n"), std::string::npos) << console;
  ASSERT_EQ(world.objectEditScene.objects.size(), start + 2);
  const PatchObject& added = *world.objectEditScene.objects.back();
  EXPECT_EQ(added.center, kNewObjectCenter);
  EXPECT_EQ(added.patches.size(), 2u);
  EXPECT_EQ(world.objectHistory.undoSteps(), 0u);  // the start state is where undo stops
}

TEST_F(WorkspaceTest, HomeFramesTheActiveSceneFromTheStartDirection) {
  World world;
  for (Tab tab : {Tab::Revolution, Tab::Coons, Tab::Objects, Tab::Morph}) {
    SCOPED_TRACE(static_cast<int>(tab));
    world.tabBar.select(tab);
    world.camera.position = {500, -300, 20};
    world.camera.yaw = -120;
    world.camera.pitch = 30;
    world.goHome();
    EXPECT_EQ(world.camera.yaw, kHomeYaw);
    EXPECT_EQ(world.camera.pitch, kHomePitch);
    std::vector<Vec3> points;
    switch (tab) {
      case Tab::Revolution: points = revolutionBounds(world.revolutionScene); break;
      case Tab::Coons: points = coonsBounds(world.coonsScene); break;
      case Tab::Objects: points = objectBounds(world.objectEditScene); break;
      case Tab::Morph: points = morphBounds(world.morphScene); break;
    }
    ASSERT_FALSE(points.empty());
    for (const Vec3& p : points) {
      const Vec3 ndc = projectForView(p, world.camera.position, kHomeYaw, kHomePitch, world.camera.fov, world.camera.aspect);
      ASSERT_LE(std::fabs(ndc.x), 1.0f - kHomeMargin);
      ASSERT_LE(std::fabs(ndc.y), 1.0f - kHomeMargin);
    }
  }
}

TEST_F(WorkspaceTest, HomeInACurveEditorReturnsToTheEditorsPose) {
  World world;
  world.tabBar.select(Tab::Coons);
  world.coonsScene.toggleEdit(BoundaryCurve::Top);
  world.camera.position = {1, 2, 3};
  world.goHome();
  EXPECT_EQ(world.camera.position, editPose(BoundaryCurve::Top).position);
  EXPECT_EQ(world.camera.yaw, editPose(BoundaryCurve::Top).yaw);
  EXPECT_FALSE(world.coonsScene.cameraFlight);
  EXPECT_TRUE(world.camera.locked);

  world.tabBar.select(Tab::Revolution);
  world.revolutionScene.editing = true;
  world.goHome();
  EXPECT_EQ(world.camera.position, revolutionEditorPose().position);
  EXPECT_EQ(world.camera.yaw, 90.0f);
  EXPECT_EQ(world.camera.pitch, 0.0f);
}

}  // namespace
