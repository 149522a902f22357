#include "app/world.h"
#include "scenes/analysis_display.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"
#include "geometry/view/camera_flight.h"
#include "geometry/surfaces/surface_samples.h"
#include "geometry/view/view_transform.h"
#include "patch_scene_fixture.h"
#include "platform/window_system.h"
#include "scratch_directory.h"
#include "world_driver.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A World over small patch files in a scratch directory, under the fake 1024 x 768 window.
class WorldAnalysisTest : public ::testing::Test {
 public:
  void SetUp() override {
    scratch.enter();
    useFakeWindow(&window);
    for (const char* name : {"new_teapot_body.bcbpf", "new_teapot_handle.bcbpf", "new_teapot_cover.bcbpf",
                             "new_teapot_sprout.bcbpf", "new_teapot.bcbpf"}) {
      writePatchFile(name, {bumpPatch({0, 0, 0}, 2.0f), flatPatch({3, 0, 0})});
    }
    world = std::make_unique<World>();
  }
  void TearDown() override {
    world.reset();
    useFakeWindow(nullptr);
  }

  std::array<int, 2> pixelOf(const Vec3& p) const {
    const auto w = projectToWindow(viewTransform(world->camera(), 1024, 768), {p.x, p.y, p.z});
    return {static_cast<int>(std::lround(w->x)), static_cast<int>(std::lround(768 - w->y))};
  }

  // The world driven, for reading a scene's saved state.
  WorldDriver drive() { return WorldDriver(*world, window); }

  ScratchDirectory scratch{"world_analysis_test"};
  FakeWindow window;
  std::unique_ptr<World> world;
};

TEST_F(WorldAnalysisTest, CKeyCyclesTheActiveScenesViewOnly) {
  world->selectTab(tabOf<ObjectEditScene>());
  // Each view is named once: the analysis line names the views but shaded, the status line
  // only the return to shaded.
  const char* const names[] = {"", "", "", "View: Shaded"};
  const AnalysisView views[] = {AnalysisView::Zebra, AnalysisView::MeanCurvature,
                                AnalysisView::GaussianCurvature, AnalysisView::Shaded};
  for (int k = 0; k < 4; ++k) {
    world->cycleAnalysisView();
    EXPECT_EQ(drive().state<ObjectEditScene>().analysisView, views[k]);
    EXPECT_EQ(world->statusLine().visibleText(), names[k]);
  }
  world->cycleAnalysisView();
  EXPECT_EQ(drive().state<RevolutionScene>().analysisView, AnalysisView::Shaded);
  EXPECT_EQ(drive().state<CoonsScene>().analysisView, AnalysisView::Shaded);
  EXPECT_EQ(drive().state<MorphScene>().analysisView, AnalysisView::Shaded);
  // A view is no edit: nothing to undo.
  EXPECT_EQ(world->historyOf(tabOf<ObjectEditScene>()).undoSteps(), 0u);
}

TEST_F(WorldAnalysisTest, JKeyCyclesTheCurveScenesRuleAndSaysWhereThereIsNone) {
  world->selectTab(tabOf<ObjectEditScene>());
  world->cycleJointRule();
  EXPECT_EQ(world->statusLine().visibleText(), "Joint rules apply to the curve scenes (Project 1)");
  EXPECT_EQ(drive().state<RevolutionScene>().jointRule, JointRule::Free);
  EXPECT_EQ(drive().state<CoonsScene>().jointRule, JointRule::Free);

  world->selectTab(tabOf<CoonsScene>());
  world->cycleJointRule();
  // Named once: on the analysis line while not free, on the status line on the way back.
  EXPECT_EQ(drive().state<CoonsScene>().jointRule, JointRule::Aligned);
  EXPECT_EQ(world->statusLine().visibleText(), "");
  EXPECT_EQ(analysisOverlayLine(AnalysisView::Shaded, {}, JointRule::Aligned), "Joints: aligned (G1)");
  // The readouts on that line rounded: a crease of a few millionths of a degree is 0.
  ContinuityReport nearlySmooth;
  nearlySmooth.seams = 3;
  nearlySmooth.largestGap = 4e-7f;
  nearlySmooth.largestCrease = 2.25887e-06f;
  EXPECT_EQ(analysisOverlayLine(AnalysisView::Zebra, nearlySmooth, JointRule::Mirrored),
            "Zebra stripes - largest gap (G0): 0, largest crease (G1): 0 degrees (marked cyan)"
            "   Joints: mirrored (C1)");
  // Curve joints give their curvature jumps on a line of their own, to six places, joint by
  // joint up to six of them, the largest beyond; none while shaded or for patch seams.
  nearlySmooth.curvatureJumps = {0.0125, 3e-7};
  EXPECT_EQ(curvatureJumpLine(AnalysisView::Zebra, nearlySmooth), "Curvature jump (G2) at each joint: 0.0125, 0");
  EXPECT_EQ(curvatureJumpLine(AnalysisView::Shaded, nearlySmooth), "");
  nearlySmooth.curvatureJumps = {0.0125, 3e-7, 0.5, 0.25, 0.125, 0.0, 1e-3};
  EXPECT_EQ(curvatureJumpLine(AnalysisView::MeanCurvature, nearlySmooth), "Curvature jumps (G2) at 7 joints: largest 0.5");
  nearlySmooth.curvatureJumps.clear();
  EXPECT_EQ(curvatureJumpLine(AnalysisView::Zebra, nearlySmooth), "");
  world->cycleJointRule();
  EXPECT_EQ(drive().state<CoonsScene>().jointRule, JointRule::Mirrored);
  EXPECT_EQ(world->statusLine().visibleText(), "");
  world->cycleJointRule();
  EXPECT_EQ(drive().state<CoonsScene>().jointRule, JointRule::Curvature);
  EXPECT_EQ(world->statusLine().visibleText(), "");
  world->cycleJointRule();
  EXPECT_EQ(world->statusLine().visibleText(), "Joints: free");
  EXPECT_EQ(drive().state<RevolutionScene>().jointRule, JointRule::Free);
}

// [ and ] halve and double the range of the curvature view shown, starting from the range
// in use (the automatic one until a range is set); \ goes back to automatic. Each view of
// each scene keeps its own; the other views have no range.
TEST_F(WorldAnalysisTest, BracketsHalveAndDoubleTheCurvatureRangeAndBackslashMakesItAutomatic) {
  world->selectTab(tabOf<ObjectEditScene>());
  ObjectEditScene& scene = world->scene<ObjectEditScene>();
  world->scaleCurvatureRange(2.0f);
  EXPECT_EQ(world->statusLine().visibleText(), "The colour range belongs to the curvature views (C)");
  EXPECT_EQ(scene.curvatureRanges, CurvatureRanges{});

  // The automatic range as the view last drew it.
  scene.analysisView = AnalysisView::MeanCurvature;
  std::vector<const BezierPatch*> patches;
  std::vector<const TriangleMesh*> meshes;
  for (const auto& object : scene.objects) {
    for (const auto& patch : object->patches) {
      patches.push_back(patch.get());
      meshes.push_back(&patch->mesh);
    }
  }
  scene.analysisDisplay.surface.refresh(meshes, [&](std::size_t k, std::vector<SurfaceSample>& out) {
    patchSurfaceSamples(*patches[k], out);
  }, AnalysisView::MeanCurvature, false);
  const float automatic = scene.automaticCurvatureRange();
  ASSERT_GT(automatic, 0.0f);

  world->scaleCurvatureRange(0.5f);
  EXPECT_FLOAT_EQ(scene.curvatureRanges.mean, automatic / 2);
  EXPECT_EQ(world->statusLine().visibleText(), "Colour range halved");
  world->scaleCurvatureRange(2.0f);
  world->scaleCurvatureRange(2.0f);
  EXPECT_FLOAT_EQ(scene.curvatureRanges.mean, automatic * 2);
  EXPECT_EQ(world->statusLine().visibleText(), "Colour range doubled");
  EXPECT_EQ(scene.curvatureRanges.gaussian, 0.0f);
  // The surface is coloured on it at the next draw.
  scene.analysisDisplay.surface.refresh(meshes, nullptr, AnalysisView::MeanCurvature, false,
                                        scene.curvatureRanges.of(AnalysisView::MeanCurvature));
  EXPECT_FLOAT_EQ(scene.analysisDisplay.surface.range(), automatic * 2);

  // Another scene keeps its own.
  EXPECT_EQ(drive().state<MorphScene>().curvatureRanges, CurvatureRanges{});
  world->automaticCurvatureRange();
  EXPECT_EQ(scene.curvatureRanges, CurvatureRanges{});
  EXPECT_EQ(world->statusLine().visibleText(), "Colour range automatic again");
  // None of it is an edit.
  EXPECT_EQ(world->historyOf(tabOf<ObjectEditScene>()).undoSteps(), 0u);
}

TEST_F(WorldAnalysisTest, TheNeighbourAJointRuleMovesIsUndoneWithTheDrag) {
  world->selectTab(tabOf<RevolutionScene>());
  RevolutionScene& scene = world->scene<RevolutionScene>();
  scene.editing = true;
  placeCamera(world->camera(), revolutionEditorPose());
  world->cycleJointRule();  // aligned
  const Vec3 dragged = scene.controlPoints[2]->position;
  const Vec3 other = scene.controlPoints[4]->position;
  const auto at = pixelOf(dragged);
  world->onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, at[0], at[1]);
  for (int step = 1; step <= 3; ++step) world->onMotion(at[0] + 10 * step, at[1] - 8 * step);
  world->onMouse(GLUT_LEFT_BUTTON, GLUT_UP, at[0] + 30, at[1] - 24);
  ASSERT_NE(scene.controlPoints[2]->position, dragged);
  ASSERT_NE(scene.controlPoints[4]->position, other);
  EXPECT_EQ(world->historyOf(tabOf<RevolutionScene>()).undoSteps(), 1u);

  EXPECT_TRUE(world->undoActiveScene());
  EXPECT_EQ(scene.controlPoints[2]->position, dragged);
  EXPECT_EQ(scene.controlPoints[4]->position, other);
}

}  // namespace
