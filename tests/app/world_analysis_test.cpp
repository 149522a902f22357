#include "app/world.h"
#include "geometry/curves/bezier_segment.h"
#include "scenes/analysis_display.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"
#include "geometry/view/camera_flight.h"
#include "geometry/surfaces/surface_samples.h"
#include "geometry/view/view_transform.h"
#include "io/section_writer.h"
#include "patch_scene_fixture.h"
#include "platform/window_system.h"
#include "scratch_directory.h"
#include "world_driver.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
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
    // The World is destroyed while the fake window is still installed, the reverse of the order in
    // SetUp.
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

const char* const kNoJointsText =
    "Joint rules apply to the curve scenes (Project 1) and the patch seams (Project 2 Part A/C)";

TEST_F(WorldAnalysisTest, JKeyCyclesTheCurveScenesRuleAndSaysWhereThereIsNone) {
  world->selectTab(tabOf<MorphScene>());
  world->cycleJointRule();
  EXPECT_EQ(world->statusLine().visibleText(), kNoJointsText);
  EXPECT_EQ(drive().state<RevolutionScene>().jointRule, JointRule::Free);
  EXPECT_EQ(drive().state<CoonsScene>().jointRule, JointRule::Free);
  EXPECT_EQ(drive().state<ObjectEditScene>().jointRule, JointRule::Free);

  // The objects scene keeps its own, for the seams of its patches.
  world->selectTab(tabOf<ObjectEditScene>());
  world->cycleJointRule();
  EXPECT_EQ(drive().state<ObjectEditScene>().jointRule, JointRule::Aligned);
  EXPECT_EQ(world->statusLine().visibleText(), "");
  EXPECT_EQ(drive().state<CoonsScene>().jointRule, JointRule::Free);
  for (int k = 0; k < 4 && drive().state<ObjectEditScene>().jointRule != JointRule::Free; ++k) world->cycleJointRule();
  EXPECT_EQ(drive().state<ObjectEditScene>().jointRule, JointRule::Free);
  EXPECT_EQ(world->statusLine().visibleText(), "Joints: free");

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
  drive().showAnalysisView<ObjectEditScene>(AnalysisView::MeanCurvature);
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
  WorldDriver driver = drive();
  const RevolutionScene& scene = driver.read<RevolutionScene>();
  driver.show<RevolutionScene>();
  driver.click(&RevolutionScene::editCurveButton);
  driver.tickUntilStill();
  driver.useJointRule<RevolutionScene>(JointRule::Aligned);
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

// ---- The curvature comb (K , .) and typed coordinates (Enter) --------------------------------

constexpr unsigned char kEnter = 13;
constexpr unsigned char kEscape = 27;

// The revolution scene's curve editor open, the camera at its pose.
RevolutionScene& openRevolutionEditor(World& world) {
  world.selectTab(tabOf<RevolutionScene>());
  RevolutionScene& scene = world.scene<RevolutionScene>();
  scene.editing = true;
  placeCamera(world.camera(), revolutionEditorPose());
  return scene;
}

// Each key of `keys` typed.
void type(World& world, const std::string& keys) {
  for (char key : keys) world.typeIntoScene(static_cast<unsigned char>(key));
}

// Every key the entry holds dropped.
void clearEntry(World& world) {
  for (int k = 0; k < 80; ++k) world.typeIntoScene(8);
}

double quillLength(const CurvatureComb& comb, int quill) {
  return length(comb.lines[static_cast<std::size_t>(2 * quill + 1)] - comb.lines[static_cast<std::size_t>(2 * quill)]);
}

// The longest quill of a comb.
double longestQuill(const CurvatureComb& comb) {
  double longest = 0.0;
  for (int k = 0; k < comb.quills; ++k) longest = std::max(longest, quillLength(comb, k));
  return longest;
}

TEST_F(WorldAnalysisTest, KShowsTheCombOfEveryCurveAndCommaAndPeriodScaleItWithinBounds) {
  world->selectTab(tabOf<ObjectEditScene>());
  world->toggleCurvatureComb();
  EXPECT_EQ(world->statusLine().visibleText(), "Curvature combs run along the curves of the curve scenes (Project 1)");

  world->selectTab(tabOf<RevolutionScene>());
  const RevolutionScene& revolution = drive().read<RevolutionScene>();
  world->scaleCurvatureComb(1);
  EXPECT_EQ(world->statusLine().visibleText(), "The comb scale belongs to the curvature comb (K)");
  EXPECT_EQ(revolution.combScaleStep, 0);
  world->toggleCurvatureComb();
  ASSERT_TRUE(revolution.combShown);
  ASSERT_EQ(revolution.comb.combs().size(), 1u);
  EXPECT_EQ(revolution.comb.line().substr(0, 41), "Comb x1 (, .): largest curvature 0.18 at ");
  const double start = longestQuill(revolution.comb.combs()[0]);
  EXPECT_GT(start, 1.0);

  // Each . doubles the quills, each , halves them, until a bound, which is said.
  world->scaleCurvatureComb(1);
  EXPECT_EQ(world->statusLine().visibleText(), "Comb scale x2");
  EXPECT_NEAR(longestQuill(revolution.comb.combs()[0]), 2.0 * start, 1e-3 * start);
  for (int k = 0; k < 30; ++k) world->scaleCurvatureComb(-1);
  EXPECT_EQ(revolution.combScaleStep, kMinCombScaleStep);
  EXPECT_EQ(world->statusLine().visibleText(), "Comb scale x1/1024 is its smallest");
  for (int k = 0; k < 30; ++k) world->scaleCurvatureComb(1);
  EXPECT_EQ(revolution.combScaleStep, kMaxCombScaleStep);
  EXPECT_EQ(world->statusLine().visibleText(), "Comb scale x1024 is its largest");
  // View state: no undo step.
  EXPECT_EQ(world->historyOf(tabOf<RevolutionScene>()).undoSteps(), 0u);

  // Per scene: the Coons scene's comb is off until K there, then runs along all four curves.
  world->selectTab(tabOf<CoonsScene>());
  const CoonsScene& coons = drive().read<CoonsScene>();
  EXPECT_FALSE(coons.combShown);
  EXPECT_TRUE(coons.comb.combs().empty());
  world->toggleCurvatureComb();
  EXPECT_EQ(coons.comb.combs().size(), 4u);
  for (const char* name : {"right ", "top ", "left ", "bottom "}) EXPECT_NE(coons.comb.line().find(name), std::string::npos) << name;
  // While a curve is edited, the line is about that curve alone.
  drive().click(&CoonsScene::editTopButton);
  EXPECT_EQ(coons.comb.combs().size(), 4u);
  EXPECT_EQ(coons.comb.line().find("right"), std::string::npos) << coons.comb.line();
  EXPECT_NE(coons.comb.line().find(" top "), std::string::npos) << coons.comb.line();
  world->toggleCurvatureComb();
  EXPECT_TRUE(coons.comb.combs().empty());
  EXPECT_EQ(world->statusLine().visibleText(), "Curvature comb off");
}

TEST_F(WorldAnalysisTest, TheCombFollowsAMovedPointAndIsSavedWithTheView) {
  RevolutionScene& scene = openRevolutionEditor(*world);
  world->toggleCurvatureComb();
  world->scaleCurvatureComb(1);
  world->scaleCurvatureComb(1);
  const std::vector<Vec3> before = scene.comb.combs()[0].lines;
  scene.controlPoints[1]->position = scene.controlPoints[1]->position + Vec3{0.0f, 5.0f, 0.0f};
  scene.rebuildRequested = true;
  world->update();
  EXPECT_NE(scene.comb.combs()[0].lines, before);

  world->saveSession("comb.session");
  world->finishWrites();
  std::ifstream in("comb.session");
  std::stringstream text;
  text << in.rdbuf();
  EXPECT_NE(text.str().find("\ncomb 1\ncombscale 2\n"), std::string::npos);

  World reopened;
  ASSERT_TRUE(reopened.openSession("comb.session")) << reopened.statusLine().visibleText();
  const RevolutionScene& back = reopened.scene<RevolutionScene>();
  EXPECT_TRUE(back.combShown);
  EXPECT_EQ(back.combScaleStep, 2);
  ASSERT_EQ(back.comb.combs().size(), 1u);
  EXPECT_EQ(back.comb.line(), scene.comb.line());
  // The Coons scene kept its start: no comb.
  EXPECT_FALSE(reopened.scene<CoonsScene>().combShown);
}

TEST_F(WorldAnalysisTest, EnterOnAPointTypesItsCoordinatesAsOneUndoStep) {
  RevolutionScene& scene = openRevolutionEditor(*world);
  const Vec3 start = scene.controlPoints[0]->position;
  const auto at = pixelOf(start);
  world->onPassiveMotion(at[0], at[1]);
  ASSERT_TRUE(world->typeIntoScene(kEnter));
  ASSERT_TRUE(world->coordinateEntryOpen());
  EXPECT_EQ(parseCoordinates(scene.coordinateEntry.text()).point, start);

  // A bad entry says why and stays open; nothing moves.
  struct Bad {
    const char* text;
    const char* status;
  };
  for (const Bad& bad : {Bad{"1 2", "Cannot move the point: type three numbers: x y z"},
                         Bad{"1 2e7 3", "Cannot move the point: y: outside -1000000..1000000"},
                         Bad{"1 - 3", "Cannot move the point: y: expected a number"}}) {
    clearEntry(*world);
    type(*world, bad.text);
    world->typeIntoScene(kEnter);
    EXPECT_EQ(world->statusLine().visibleText(), bad.status);
    EXPECT_TRUE(world->coordinateEntryOpen());
    EXPECT_EQ(scene.controlPoints[0]->position, start);
  }
  // Keys the entry does not take change nothing else while it is open: no snapping, no
  // joint rule.
  type(*world, "sjgck");
  EXPECT_FALSE(world->snapping().on);
  EXPECT_EQ(scene.jointRule, JointRule::Free);
  EXPECT_FALSE(scene.combShown);

  clearEntry(*world);
  type(*world, "12.5 40 -0.1");
  world->typeIntoScene(kEnter);
  EXPECT_FALSE(world->coordinateEntryOpen());
  EXPECT_EQ(world->statusLine().visibleText(), "Point moved to (12.5, 40, -0.1)");
  EXPECT_EQ(scene.controlPoints[0]->position, Vec3(12.5f, 40.0f, -0.1f));
  world->update();
  EXPECT_EQ(scene.curve->segments[0]->controlPoints[0], Vec3(12.5f, 40.0f, -0.1f));
  EXPECT_EQ(world->historyOf(tabOf<RevolutionScene>()).undoSteps(), 1u);
  ASSERT_TRUE(world->undoActiveScene());
  EXPECT_EQ(scene.controlPoints[0]->position, start);

  // An axis end typed onto the other (in the xy plane) is refused, as a drag there stops.
  const Vec3 axisStart = scene.axisStart->position;
  const auto end = pixelOf(scene.axisEnd->position);
  world->onPassiveMotion(end[0], end[1]);
  world->typeIntoScene(kEnter);
  ASSERT_TRUE(world->coordinateEntryOpen());
  EXPECT_EQ(scene.coordinateEntry.pointIndex(), 8);
  clearEntry(*world);
  type(*world, "1 1 50");
  world->typeIntoScene(kEnter);
  EXPECT_EQ(world->statusLine().visibleText(), "Cannot move the point: the axis ends would be closer than 0.001 in the xy plane");
  EXPECT_TRUE(world->coordinateEntryOpen());
  EXPECT_EQ(scene.axisStart->position, axisStart);
  EXPECT_EQ(scene.axisEnd->position, Vec3(1.0f, 30.0f, 1.0f));
}

TEST_F(WorldAnalysisTest, EscapeCancelsTheEntryAndTheJointRuleMovesTheNeighbour) {
  RevolutionScene& scene = openRevolutionEditor(*world);
  world->cycleJointRule();
  world->cycleJointRule();  // mirrored
  const Vec3 joint = scene.controlPoints[3]->position;
  const Vec3 start = scene.controlPoints[2]->position;
  const auto at = pixelOf(start);
  world->onPassiveMotion(at[0], at[1]);
  world->typeIntoScene(kEnter);
  ASSERT_TRUE(world->coordinateEntryOpen());
  clearEntry(*world);
  type(*world, "1 2 3");
  EXPECT_TRUE(world->typeIntoScene(kEscape));
  EXPECT_FALSE(world->coordinateEntryOpen());
  EXPECT_EQ(world->statusLine().visibleText(), "Typed coordinates cancelled");
  EXPECT_EQ(scene.controlPoints[2]->position, start);
  // With the entry closed, Escape is not the entry's (the program quits on it).
  EXPECT_FALSE(world->typeIntoScene(kEscape));

  world->typeIntoScene(kEnter);
  clearEntry(*world);
  type(*world, "20 30 1");
  world->typeIntoScene(kEnter);
  EXPECT_EQ(scene.controlPoints[2]->position, Vec3(20.0f, 30.0f, 1.0f));
  // Mirrored: the point after the joint is the mirror image of the typed one.
  EXPECT_EQ(scene.controlPoints[4]->position, joint * 2.0f - Vec3(20.0f, 30.0f, 1.0f));
  EXPECT_EQ(world->historyOf(tabOf<RevolutionScene>()).undoSteps(), 1u);
}

TEST_F(WorldAnalysisTest, EnterTakesTheDraggedPointOnlyWhereADragCouldMoveIt) {
  // Outside the curve editor no point moves, so no entry opens.
  world->selectTab(tabOf<RevolutionScene>());
  world->onPassiveMotion(5, 400);
  world->typeIntoScene(kEnter);
  EXPECT_FALSE(world->coordinateEntryOpen());
  EXPECT_EQ(world->statusLine().visibleText(), "Enter types coordinates: point at a control point or corner a drag could move now");

  // Just after a drag, with the pointer off every point, Enter takes the dragged point.
  RevolutionScene& scene = openRevolutionEditor(*world);
  const auto at = pixelOf(scene.controlPoints[5]->position);
  world->onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, at[0], at[1]);
  for (int step = 1; step <= 3; ++step) world->onMotion(at[0] + 10 * step, at[1] - 8 * step);
  world->onMouse(GLUT_LEFT_BUTTON, GLUT_UP, at[0] + 30, at[1] - 24);
  world->onPassiveMotion(900, 700);
  world->typeIntoScene(kEnter);
  ASSERT_TRUE(world->coordinateEntryOpen());
  EXPECT_EQ(scene.coordinateEntry.pointIndex(), 5);
  // A press closes it: the point may be dragged instead.
  world->onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 900, 700);
  world->onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 900, 700);
  EXPECT_FALSE(world->coordinateEntryOpen());
  // That press dragged nothing: the next Enter away from the points opens nothing.
  world->typeIntoScene(kEnter);
  EXPECT_FALSE(world->coordinateEntryOpen());

  // In the Coons scene, the edited curve's points only.
  world->selectTab(tabOf<CoonsScene>());
  const CoonsScene& coons = drive().read<CoonsScene>();
  drive().click(&CoonsScene::editRightButton);
  drive().tickUntilStill();
  const auto corner = pixelOf(coons.points[6]->position);  // right and top share it
  world->onPassiveMotion(corner[0], corner[1]);
  world->typeIntoScene(kEnter);
  ASSERT_TRUE(world->coordinateEntryOpen());
  EXPECT_EQ(coons.coordinateEntry.pointIndex(), 6);
  clearEntry(*world);
  type(*world, "150 45 1");
  world->typeIntoScene(kEnter);
  EXPECT_EQ(coons.points[6]->position, Vec3(150.0f, 45.0f, 1.0f));
  world->update();
  // Both curves through the corner take it.
  EXPECT_EQ(coons.rightCurve.segments[1]->controlPoints[3], Vec3(150.0f, 45.0f, 1.0f));
  EXPECT_EQ(coons.topCurve.segments[0]->controlPoints[0], Vec3(150.0f, 45.0f, 1.0f));
}

// After a joint is inserted into a boundary curve, every point of that curve takes typed
// coordinates, the points past the old two segments too (the point list is numbered anew).
TEST_F(WorldAnalysisTest, TypedCoordinatesReachThePointsOfAnInsertedSegment) {
  world->selectTab(tabOf<CoonsScene>());
  const CoonsScene& coons = drive().read<CoonsScene>();
  drive().click(&CoonsScene::editRightButton);
  drive().tickUntilStill();
  const std::vector<Vec3> before = coons.curvePoints(BoundaryCurve::Right);
  const BezierSegment first(before[0], before[1], before[2], before[3], 10);
  const auto on = pixelOf(first.samples[5]);
  world->onPassiveMotion(on[0], on[1]);
  world->insertJointAtPointer();
  world->update();
  const std::vector<Vec3> right = coons.curvePoints(BoundaryCurve::Right);
  ASSERT_EQ(right.size(), 10u);
  // The right curve's last inner point is list position 8 now (top's first inner point at
  // two segments).
  const auto at = pixelOf(right[8]);
  world->onPassiveMotion(at[0], at[1]);
  world->typeIntoScene(kEnter);
  ASSERT_TRUE(world->coordinateEntryOpen());
  EXPECT_EQ(coons.coordinateEntry.pointIndex(), 8);
  clearEntry(*world);
  type(*world, "130 50 2");
  world->typeIntoScene(kEnter);
  world->update();
  EXPECT_EQ(coons.curvePoints(BoundaryCurve::Right)[8], Vec3(130.0f, 50.0f, 2.0f));
}

// The morph's corners take typed coordinates too, the teapot following at once.
TEST_F(WorldAnalysisTest, AMorphCornerTakesTypedCoordinatesAndTheTeapotFollows) {
  world->selectTab(tabOf<MorphScene>());
  const MorphScene& scene = drive().read<MorphScene>();
  placeCamera(world->camera(), CameraPose{scene.morphPoints[0]->position + Vec3{-30.0f, 20.0f, -30.0f}, 45.0f, -25.0f});
  const Vec3 start = scene.morphPoints[0]->position;
  const auto at = pixelOf(start);
  world->onPassiveMotion(at[0], at[1]);
  world->typeIntoScene(kEnter);
  ASSERT_TRUE(world->coordinateEntryOpen());
  EXPECT_EQ(scene.coordinateEntry.pointIndex(), 0);
  const Vec3 moved = start + Vec3{-4.0f, 3.0f, -2.0f};
  clearEntry(*world);
  type(*world, exactFloatText(moved.x) + " " + exactFloatText(moved.y) + " " + exactFloatText(moved.z));
  world->typeIntoScene(kEnter);
  EXPECT_EQ(scene.morphPoints[0]->position, moved);
  EXPECT_EQ(scene.morphed.target[0], moved);
  EXPECT_EQ(world->historyOf(tabOf<MorphScene>()).undoSteps(), 1u);
  ASSERT_TRUE(world->undoActiveScene());
  EXPECT_EQ(scene.morphPoints[0]->position, start);
}

}  // namespace

// P switches point editing in the objects scene (a view field: nothing to undo); the other
// scenes say where it applies.
TEST_F(WorldAnalysisTest, PKeySwitchesPointEditingInTheObjectsScene) {
  world->selectTab(tabOf<ObjectEditScene>());
  world->togglePointEditing();
  EXPECT_TRUE(drive().state<ObjectEditScene>().pointEditing);
  EXPECT_EQ(world->historyOf(tabOf<ObjectEditScene>()).undoSteps(), 0u);
  world->selectTab(tabOf<CoonsScene>());
  world->togglePointEditing();
  EXPECT_EQ(world->statusLine().visibleText(), "Point editing applies to the patch objects (Project 2 Part A/C)");
  world->selectTab(tabOf<ObjectEditScene>());
  world->togglePointEditing();
  EXPECT_FALSE(drive().state<ObjectEditScene>().pointEditing);
}
