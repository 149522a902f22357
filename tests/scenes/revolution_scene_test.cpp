#include "geometry/meshes/finite_meshes.h"
#include "geometry/view/view_transform.h"
#include "io/number_token.h"
#include "scene_fixture.h"
#include "scratch_directory.h"
#include "platform/window_system.h"
#include "scenes/revolution_scene.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <new>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

// Window coordinates (y from the top, 768-pixel window) of the middle of a control whose
// rectangle starts at `bottom`, 20 pixels high, counted from the bottom edge.
int rowY(int bottom) { return 768 - (bottom + 10); }
constexpr int kWriteY = 768 - 60;
constexpr int kEditY = 768 - 90;
constexpr int kFacesY = 768 - 120;
constexpr int kEdgesY = 768 - 150;

// The window pixel (GLUT coordinates, y from the top, 1024 x 768) nearest to a world point.
std::pair<int, int> pixelOf(const Camera& camera, const Vec3& p) {
  const auto w = projectToWindow(viewTransform(camera, 1024, 768), {p.x, p.y, p.z});
  return {static_cast<int>(std::lround(w->x)), static_cast<int>(std::lround(768 - w->y))};
}

class RevolutionSceneTest : public SceneFixture<RevolutionScene> {
 protected:
  RevolutionScene& driven() override { return scene; }

  // Ticks until the flight ends (bounded, so a flight that never arrives fails the test).
  int flyToEnd() {
    int ticks = 0;
    while (scene.cameraFlight && ticks < 1000) {
      scene.update();
      ++ticks;
    }
    EXPECT_FALSE(scene.cameraFlight);
    return ticks;
  }
  void expectPose(const CameraPose& pose) {
    EXPECT_EQ(camera.position, pose.position);
    EXPECT_EQ(camera.yaw, pose.yaw);
    EXPECT_EQ(camera.pitch, pose.pitch);
  }

  Camera camera;
  RevolutionScene scene{camera};
};

TEST_F(RevolutionSceneTest, StartsWithTheDefaultProfileAndSurface) {
  const Vec3 expected[] = {{10, 33.1397f, 1}, {20, 39.8121f, 1}, {30, 36.7331f, 1},
                           {40, 25.4181f, 1}, {50, 1.8884f, 1},  {60, 25.4181f, 1},
                           {70, 31.0285f, 1}, {1, 1, 1},         {1, 30, 1}};
  ASSERT_EQ(scene.controlPoints.size(), 9u);
  for (int i = 0; i < 9; ++i) {
    const Vec3& p = scene.controlPoints[i]->position;
    EXPECT_NEAR(p.x, expected[i].x, 1e-4f) << i;
    EXPECT_NEAR(p.y, expected[i].y, 1e-4f) << i;
    EXPECT_EQ(p.z, expected[i].z) << i;
  }
  EXPECT_EQ(scene.axisStart, scene.controlPoints[7].get());
  EXPECT_EQ(scene.axisEnd, scene.controlPoints[8].get());
  // The joint: point 3 ends segment 0 and starts segment 1.
  EXPECT_EQ(scene.curve->segments[0]->controlPoints[3], scene.controlPoints[3]->position);
  EXPECT_EQ(scene.curve->segments[1]->controlPoints[0], scene.controlPoints[3]->position);
  EXPECT_EQ(scene.mesh.vertexCount(), 1440);
  EXPECT_EQ(scene.mesh.faceCount(), 2808);
  EXPECT_EQ(scene.display(), SurfaceDisplay{});
  EXPECT_TRUE(scene.buttonPressed(scene.facesButton));
  EXPECT_EQ(scene.buttonText(scene.facesButton), "Hide Faces");
  EXPECT_FALSE(scene.buttonPressed(scene.edgesButton));
  EXPECT_EQ(scene.buttonText(scene.edgesButton), "Show Edges");
}

TEST(RevolutionSceneSliders, MarkersStartAtTheSettingsWhateverTheMemoryHeld) {
  // The scene in storage full of junk: the markers must not depend on it.
  Camera camera;
  alignas(RevolutionScene) unsigned char storage[sizeof(RevolutionScene)];
  std::fill(std::begin(storage), std::end(storage), static_cast<unsigned char>(0x7b));
  RevolutionScene* scene = new (storage) RevolutionScene(camera);
  EXPECT_FLOAT_EQ(scene->samplesSlider.fraction, (40.0f - 6.0f) / 74.0f);
  EXPECT_FLOAT_EQ(scene->rotationSlider.fraction, 1.0f);
  EXPECT_FLOAT_EQ(scene->sliceSlider.fraction, (10.0f - 5.0f) / 55.0f);
  scene->~RevolutionScene();
}

TEST_F(RevolutionSceneTest, EditCurveFliesToTheFrontViewAndBack) {
  const CameraPose before = currentPose(camera);
  scene.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 70, kEditY);
  EXPECT_TRUE(scene.editing);
  EXPECT_TRUE(scene.buttonPressed(scene.editCurveButton));
  EXPECT_TRUE(camera.locked);
  EXPECT_TRUE(scene.cameraFlight);
  // The opening click also picks at its own position (no point lies under the button) and
  // hides the pointer.
  EXPECT_EQ(scene.gesture.point, nullptr);
  EXPECT_EQ(window.cursor, GLUT_CURSOR_NONE);
  scene.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 70, kEditY);
  EXPECT_EQ(window.cursor, GLUT_CURSOR_INHERIT);

  flyToEnd();
  expectPose({{40, 20, -140}, 90, 0});
  EXPECT_TRUE(camera.locked);  // the arrival unlocks, the same tick locks again
  // Locked: user moves do nothing, a key press does not end the editor.
  EXPECT_FALSE(camera.move(2));

  click(70, kEditY);
  EXPECT_FALSE(scene.editing);
  EXPECT_FALSE(scene.buttonPressed(scene.editCurveButton));
  EXPECT_FALSE(camera.locked);
  EXPECT_TRUE(scene.cameraFlight);
  flyToEnd();
  expectPose(before);
  EXPECT_FALSE(camera.locked);
}

TEST_F(RevolutionSceneTest, PressesCancelTheFlightBackButNotTheFlightIn) {
  click(70, kEditY);  // open: flying in
  for (const int button : {GLUT_RIGHT_BUTTON, GLUT_LEFT_BUTTON, GLUT_MIDDLE_BUTTON}) {
    scene.onMouse(button, GLUT_DOWN, 500, 300);
    scene.onMouse(button, GLUT_UP, 500, 300);
    EXPECT_TRUE(scene.cameraFlight) << button;
  }
  flyToEnd();
  click(70, kEditY);  // close: flying back
  scene.update();
  scene.update();
  const CameraPose midway = currentPose(camera);
  scene.onMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 500, 300);
  EXPECT_FALSE(scene.cameraFlight);
  scene.update();
  expectPose(midway);  // stopped where it was
  EXPECT_FALSE(camera.locked);

  // A key press reaches the scene as cancelCameraFlight.
  click(70, kEditY);
  click(70, kEditY);
  ASSERT_TRUE(scene.cameraFlight);
  scene.cancelCameraFlight();
  EXPECT_FALSE(scene.cameraFlight);
}

TEST_F(RevolutionSceneTest, TabSwitchUnlockIsUndoneAtTheNextTick) {
  click(70, kEditY);
  flyToEnd();
  camera.locked = false;  // what a tab switch does
  scene.update();
  EXPECT_TRUE(camera.locked);
  EXPECT_TRUE(scene.editing);
}

// Opening the editor while the camera flies back saves the pose reached so far.
TEST_F(RevolutionSceneTest, ReopeningDuringTheFlightBackSavesThatPose) {
  click(70, kEditY);
  flyToEnd();
  click(70, kEditY);
  for (int i = 0; i < 5; ++i) scene.update();
  const CameraPose midway = currentPose(camera);
  click(70, kEditY);
  EXPECT_TRUE(scene.editing);
  flyToEnd();
  click(70, kEditY);
  flyToEnd();
  expectPose(midway);
}

struct FlightCase {
  const char* name;
  Vec3 offset;  // camera position minus target
  float yawOffset, pitchOffset;
  bool arrives;
};

TEST(CameraFlight, ArrivalRuleAndStep) {
  const CameraPose target{{40, 20, -140}, 90, 0};
  const FlightCase cases[] = {
      {"on target", {0, 0, 0}, 0, 0, true},
      {"just inside every limit", {0.3f, 0.3f, 0.3f}, 0.09f, -0.09f, true},
      {"distance 0.56", {0.56f, 0, 0}, 0, 0, false},
      {"distance 0.56 spread over axes", {0.4f, 0.3f, 0.26f}, 0, 0, false},
      {"yaw 0.11 off", {0, 0, 0}, 0.11f, 0, false},
      {"pitch 0.1 off", {0, 0, 0}, 0, -0.1f, false},
      {"far away", {-10, 20, 30}, 170, -45, false},
  };
  for (const FlightCase& c : cases) {
    SCOPED_TRACE(c.name);
    Camera camera;
    camera.locked = true;  // the flight writes the members directly
    camera.position = target.position + c.offset;
    camera.yaw = target.yaw + c.yawOffset;
    camera.pitch = target.pitch + c.pitchOffset;
    const Vec3 before = camera.position;
    const float yawBefore = camera.yaw, pitchBefore = camera.pitch;
    EXPECT_EQ(stepFlight(camera, target), c.arrives);
    if (c.arrives) {
      EXPECT_EQ(camera.position, target.position);
      EXPECT_EQ(camera.yaw, target.yaw);
      EXPECT_EQ(camera.pitch, target.pitch);
    } else {
      // A tenth of the remaining way in each of the five values.
      EXPECT_NEAR(camera.position.x, before.x + (target.position.x - before.x) / 10, 1e-4f);
      EXPECT_NEAR(camera.position.y, before.y + (target.position.y - before.y) / 10, 1e-4f);
      EXPECT_NEAR(camera.position.z, before.z + (target.position.z - before.z) / 10, 1e-4f);
      EXPECT_NEAR(camera.yaw, yawBefore + (target.yaw - yawBefore) / 10, 1e-4f);
      EXPECT_NEAR(camera.pitch, pitchBefore + (target.pitch - pitchBefore) / 10, 1e-4f);
    }
  }
}

TEST(CameraFlight, YawIsInterpolatedWithoutWrapping) {
  Camera camera;
  camera.yaw = 170;
  stepFlight(camera, {camera.position, -170, 0});
  EXPECT_NEAR(camera.yaw, 136, 1e-4f);  // the long way round, not through 180
}

struct SliderCase {
  const char* name;
  int bottom;
  int RevolutionScene::*setting;
  int minValue, maxValue;
};

// The leftmost inner pixel of each slider gives its minimum, the rightmost its maximum, and
// the surface is rebuilt at the next tick.
TEST_F(RevolutionSceneTest, SliderRanges) {
  const SliderCase cases[] = {
      {"samples", 170, &RevolutionScene::curveSamples, 6, 80},
      {"rotation", 200, &RevolutionScene::rotationAngle, 10, 360},
      {"slice", 230, &RevolutionScene::sliceAngle, 5, 60},
  };
  for (const SliderCase& c : cases) {
    SCOPED_TRACE(c.name);
    const int saved = scene.*c.setting;
    drag(70, rowY(c.bottom), {11});
    EXPECT_EQ(scene.*c.setting, c.minValue);
    EXPECT_TRUE(scene.rebuildRequested);
    drag(70, rowY(c.bottom), {129});
    EXPECT_EQ(scene.*c.setting, c.maxValue);
    drag(70, rowY(c.bottom), {11});
    scene.update();
    EXPECT_FALSE(scene.rebuildRequested);
    // The rebuilt surface follows the settings.
    const int rings = scene.rotationAngle == 360 && 360 % scene.sliceAngle == 0
                          ? 360 / scene.sliceAngle
                          : scene.rotationAngle / scene.sliceAngle + 1;
    EXPECT_EQ(scene.mesh.vertexCount(), rings * scene.curveSamples);
    scene.*c.setting = saved;
  }
}

// A slider moves only when the press started on it. The fault as it was met: a drag of the
// joint point from (512, 348) to (70, 588) in the editor also set the rotation from 360 to
// 320 and the samples from 40 to 42.
TEST_F(RevolutionSceneTest, ASliderFollowsOnlyADragThatBeganOnIt) {
  // Pressed outside the slider, moved into it: the slider keeps its value.
  drag(500, rowY(230), {300, 55});
  EXPECT_EQ(scene.sliceAngle, 10);
  EXPECT_FALSE(scene.rebuildRequested);
  // Pressed on it: it follows, and the press itself already moves the marker there.
  press(100, rowY(230));
  EXPECT_EQ(scene.sliceAngle, 45);
  scene.onMotion(55, rowY(230));
  release(55, rowY(230));
  EXPECT_EQ(scene.sliceAngle, 25);
  scene.update();
  EXPECT_EQ(scene.mesh.vertexCount(), 600);
  EXPECT_EQ(scene.mesh.faceCount(), 1092);
  // Pressed on the slice slider and moved onto the rotation slider: only the slice follows.
  press(55, rowY(230));
  scene.onMotion(60, rowY(200));
  release(60, rowY(200));
  EXPECT_EQ(scene.rotationAngle, 360);
  // Motion without the left button held (the right button turns the camera) changes nothing.
  scene.update();
  scene.onMouse(GLUT_RIGHT_BUTTON, GLUT_DOWN, 55, rowY(230));
  scene.onMotion(129, rowY(230));
  EXPECT_EQ(scene.sliceAngle, 25);
  EXPECT_FALSE(scene.rebuildRequested);

  // In the editor, the joint point dragged across the sliders leaves them as they were.
  click(70, kEditY);
  flyToEnd();
  const auto [jx, jy] = pixelOf(camera, scene.controlPoints[3]->position);
  press(jx, jy);
  ASSERT_EQ(scene.gesture.point, scene.controlPoints[3].get());
  for (int step = 1; step <= 10; ++step) {
    scene.onMotion(jx + (70 - jx) * step / 10, jy + (588 - jy) * step / 10);
  }
  release(70, 588);
  EXPECT_EQ(scene.rotationAngle, 360);
  EXPECT_EQ(scene.curveSamples, 40);
  EXPECT_EQ(scene.sliceAngle, 25);
  EXPECT_NE(scene.controlPoints[3]->position.x, 40.0f);
}

TEST_F(RevolutionSceneTest, FaceAndEdgeTogglesSurviveRebuilds) {
  click(70, kEdgesY);
  click(70, kFacesY);
  EXPECT_EQ(scene.buttonText(scene.edgesButton), "Hide Edges");
  EXPECT_EQ(scene.buttonText(scene.facesButton), "Show Faces");
  EXPECT_EQ(scene.display(), (SurfaceDisplay{false, true, false, false}));
  drag(70, rowY(170), {20});  // fewer samples
  scene.update();
  ASSERT_LT(scene.mesh.vertexCount(), 1440);
  EXPECT_EQ(scene.display(), (SurfaceDisplay{false, true, false, false}));
  click(70, kEdgesY);
  click(70, kFacesY);
  EXPECT_EQ(scene.buttonText(scene.edgesButton), "Show Edges");
  EXPECT_EQ(scene.buttonText(scene.facesButton), "Hide Faces");
  EXPECT_EQ(scene.display(), SurfaceDisplay{});
}

// Press in the editor -> the pick runs at once -> the first motion begins an XY drag from
// the press and moves the point, every motion asks for a rebuild -> release ends it.
TEST_F(RevolutionSceneTest, PointDragsSettleAtEachEvent) {
  click(70, kEditY);
  flyToEnd();
  ControlPoint* point = scene.controlPoints[2].get();
  const Vec3 before = point->position;
  const auto [px, py] = pixelOf(camera, before);
  scene.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, px, py);
  EXPECT_EQ(scene.gesture.point, point);
  EXPECT_TRUE(point->selected);
  EXPECT_FALSE(scene.rebuildRequested);

  scene.onMotion(px + 10, py + 20);
  EXPECT_TRUE(point->channelXY.active);
  EXPECT_EQ(point->channelXY.beginMouse[0], px);
  EXPECT_EQ(point->channelXY.beginMouse[1], 768 - py);
  EXPECT_TRUE(scene.rebuildRequested);
  // Right and down on the screen (looking along +z, +x is to the left): x and y fall, z
  // stays in the curve's plane.
  EXPECT_LT(point->position.x, before.x);
  EXPECT_LT(point->position.y, before.y);
  EXPECT_EQ(point->position.z, before.z);
  EXPECT_FALSE(point->channelZY.active || point->channelXZ.active || point->channelY.active);

  scene.update();
  EXPECT_TRUE(point->selected);
  EXPECT_FALSE(scene.rebuildRequested);
  EXPECT_EQ(scene.curve->segments[0]->controlPoints[2], point->position);

  scene.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, px + 10, py + 20);
  EXPECT_FALSE(point->selected);
  EXPECT_FALSE(point->channelXY.active);
  EXPECT_EQ(scene.gesture.point, nullptr);
  EXPECT_EQ(window.cursor, GLUT_CURSOR_INHERIT);

  // A press over empty space selects nothing, and its motion moves nothing.
  const Vec3 placed = point->position;
  scene.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 900, 100);
  EXPECT_EQ(scene.gesture.point, nullptr);
  scene.onMotion(905, 100);
  EXPECT_FALSE(scene.rebuildRequested);
  EXPECT_EQ(point->position, placed);
}

// over empty space afterwards moves no point.
// The sliders are built after the settings they show, so their markers sit at the start
// values from the first frame on.
TEST_F(RevolutionSceneTest, SliderMarkersStartAtTheSettings) {
  EXPECT_FLOAT_EQ(scene.samplesSlider.fraction, (40.0f - 6.0f) / (80.0f - 6.0f));
  EXPECT_FLOAT_EQ(scene.rotationSlider.fraction, 1.0f);
  EXPECT_FLOAT_EQ(scene.sliceSlider.fraction, (10.0f - 5.0f) / (60.0f - 5.0f));
}

// A moved control point reaches the curve and the surface at the next tick.
TEST_F(RevolutionSceneTest, RebuildCopiesThePointsIntoTheCurve) {
  scene.controlPoints[0]->position = {12, 30, 1};
  scene.controlPoints[3]->position = {41, 22, 1};
  scene.rebuildRequested = true;
  scene.update();
  EXPECT_EQ(scene.curve->segments[0]->controlPoints[0], Vec3(12, 30, 1));
  EXPECT_EQ(scene.curve->segments[0]->controlPoints[3], Vec3(41, 22, 1));
  EXPECT_EQ(scene.curve->segments[1]->controlPoints[0], Vec3(41, 22, 1));
  EXPECT_EQ(scene.curve->segments[0]->samples.size(), 41u);
  const Vec3 first = scene.mesh.vertices[0].position;
  EXPECT_NEAR(first.x, 12, 1e-4f);
  EXPECT_NEAR(first.y, 30, 1e-4f);
  EXPECT_EQ(first.z, 1);
}

// Closing the editor rebuilds from the points as they are, even when the last drag step was
// resolved after the tick that served its rebuild request.
TEST_F(RevolutionSceneTest, ClosingTheEditorRebuildsFromThePoints) {
  click(70, kEditY);
  flyToEnd();
  scene.controlPoints[6]->position = {75, 12, 1};  // where a resolved drag step left it
  ASSERT_FALSE(scene.rebuildRequested);
  click(70, kEditY);
  const Vec3 last = scene.mesh.vertices[39].position;
  EXPECT_NEAR(last.x, 75, 1e-4f);
  EXPECT_NEAR(last.y, 12, 1e-4f);
  EXPECT_EQ(last.z, 1);
}

TEST_F(RevolutionSceneTest, WriteButtonWritesTheSurface) {
  ScratchDirectory directory("revolution_scene_test");
  directory.enter();
  drag(70, rowY(230), {55});  // slice 25
  scene.update();
  click(70, kWriteY);
  std::ifstream in("prj1_part_a.off");
  std::string header, counts;
  std::getline(in, header);
  std::getline(in, counts);
  EXPECT_EQ(header, "OFF");
  EXPECT_EQ(counts, "600\t1092\t0");
}

// A write pressed before the tick that rebuilds after a change still writes the change.
TEST_F(RevolutionSceneTest, AWriteRightAfterAChangeWritesTheChange) {
  ScratchDirectory directory("revolution_scene_write_test");
  directory.enter();
  drag(70, rowY(230), {55});  // slice 25, no tick before the write
  ASSERT_TRUE(scene.rebuildRequested);
  click(70, kWriteY);
  EXPECT_FALSE(scene.rebuildRequested);
  std::ifstream in("prj1_part_a.off");
  std::string header, counts;
  std::getline(in, header);
  std::getline(in, counts);
  EXPECT_EQ(counts, "600\t1092\t0");
}

// Two neighbouring curve points at +3.4e38 and -3.4e38 (beyond what a file may give, but
// reachable in memory) sweep into NaN vertices: the write is refused, naming the scene, and
// the earlier file stays as it was.
TEST_F(RevolutionSceneTest, ASurfaceWithNonFiniteVerticesIsNeverWritten) {
  ScratchDirectory directory("revolution_scene_nan_test");
  directory.enter();
  click(70, kWriteY);
  std::ifstream earlierFile("prj1_part_a.off", std::ios::binary);
  const std::string earlier((std::istreambuf_iterator<char>(earlierFile)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(earlier.empty());
  scene.controlPoints[1]->position.y = 3.4e38f;
  scene.controlPoints[2]->position.y = -3.4e38f;
  scene.rebuildCurve();
  scene.sweep();
  const auto nonFinite = std::count_if(scene.mesh.vertices.begin(), scene.mesh.vertices.end(), [](const MeshVertex& v) {
    return !std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z);
  });
  EXPECT_GT(nonFinite, 0);
  testing::internal::CaptureStderr();
  click(70, kWriteY);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "Failed to write file: prj1_part_a.off: the surface of Project 1 Part A has a vertex that is "
            "not a finite number\n");
  std::ifstream after("prj1_part_a.off", std::ios::binary);
  EXPECT_EQ(std::string((std::istreambuf_iterator<char>(after)), std::istreambuf_iterator<char>()), earlier);
}

// The largest values a file may give (kModelRange), at their most awkward: curve points
// alternating between the far corners and the axis across the whole range, still sweep into
// finite vertices and normals.
TEST_F(RevolutionSceneTest, PointsAtTheEdgeOfTheModelRangeSweepToFiniteNumbers) {
  const float r = kModelRange;
  for (std::size_t k = 0; k < 7; ++k) {
    const float s = k % 2 == 0 ? r : -r;
    scene.controlPoints[k]->position = {s, -s, k % 3 == 0 ? r : -r};
  }
  scene.axisStart->position = {-r, -r, -r};
  scene.axisEnd->position = {r, r, r * 0.5f};
  scene.rebuildCurve();
  scene.sweep();
  ASSERT_GT(scene.mesh.vertices.size(), 0u);
  EXPECT_TRUE(meshesAreFinite({&scene.mesh}));
  for (const MeshFace& face : scene.mesh.faces) {
    ASSERT_TRUE(std::isfinite(face.normal.x) && std::isfinite(face.normal.y) && std::isfinite(face.normal.z));
  }
}

TEST(RevolutionAxisLine, ExtendsFiveHundredUnitsBeyondBothEnds) {
  // Vertical: along y.
  const Vec3 start{1, 1, 1}, end{1, 30, 1};
  const Vec3 e = axisLineExtension(start, end);
  EXPECT_EQ(start + e, Vec3(1, 501, 1));
  EXPECT_EQ(end - e, Vec3(1, -470, 1));
  // Slanted: 500 in x along the slope, each end keeping its own z.
  const Vec3 s2{0, 0, 1}, e2{10, 5, 3};
  const Vec3 x = axisLineExtension(s2, e2);
  EXPECT_EQ(s2 + x, Vec3(500, 250, 1));
  EXPECT_EQ(e2 - x, Vec3(-490, -245, 3));
  // Ends pointing towards -x give the same line.
  EXPECT_EQ(axisLineExtension(e2, s2), x);
}

}  // namespace
