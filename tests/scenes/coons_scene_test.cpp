/*
 * Drives a scene that spans a surface between four editable boundary curves, feeding it synthetic
 * mouse events and ticks and then reading its state directly. Presses, motions and releases change
 * sliders, control points or the edited curve, and mark the work to be done; update() then
 * rebuilds curves and mesh and moves the camera along its flight. Several tests therefore check
 * the state both before and after a tick. Tests with tables of cases often build a fresh scene and
 * camera per case, so that no selection, flight or lock carries over.
 */
#include "geometry/view/view_transform.h"
#include "scene_fixture.h"
#include "scratch_directory.h"
#include "platform/window_system.h"
#include "scenes/coons_scene.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace {

const BoundaryCurve kCurves[] = {BoundaryCurve::Right, BoundaryCurve::Top, BoundaryCurve::Left,
                                 BoundaryCurve::Bottom};

const char* curveName(BoundaryCurve curve) {
  switch (curve) {
    case BoundaryCurve::Right:
      return "right";
    case BoundaryCurve::Top:
      return "top";
    case BoundaryCurve::Left:
      return "left";
    case BoundaryCurve::Bottom:
      return "bottom";
  }
  return "?";
}

// The window pixel (GLUT coordinates, y from the top, 1024 x 768) nearest to a world point.
std::pair<int, int> pixelOf(const Camera& camera, const Vec3& p) {
  // The projection result is dereferenced unchecked, so the point must be one the camera can
  // project. The projected y counts from the bottom and GLUT's from the top, hence 768 - y: a
  // point projected to y = 700 is pressed at row 68.
  const auto w = projectToWindow(viewTransform(camera, 1024, 768), {p.x, p.y, p.z});
  return {static_cast<int>(std::lround(w->x)), static_cast<int>(std::lround(768 - w->y))};
}

// The comparison is exact, without a tolerance. It holds after a flight because the last step puts
// the camera on the target pose itself, not merely near it.
void expectPose(const Camera& camera, const CameraPose& pose) {
  EXPECT_EQ(camera.position, pose.position);
  EXPECT_EQ(camera.yaw, pose.yaw);
  EXPECT_EQ(camera.pitch, pose.pitch);
}

// A scene on a fake 1024 x 768 window, driven as GLUT would drive it.
class CoonsSceneTest : public SceneFixture<CoonsScene> {
 protected:
  // Declared before the scene, which is constructed from it: members are initialised in the order
  // of declaration.
  Camera camera;
  CoonsScene scene{camera};

  CoonsScene& driven() override { return scene; }
  // Ticks until the running camera flight has ended (bounded).
  int finishFlight() {
    // The cap turns a flight that never arrives into a failed expectation instead of a hung test
    // run. Flights shrink the distance by a tenth per tick, so even some hundreds of units need
    // well under a hundred ticks.
    int ticks = 0;
    while (scene.cameraFlight && ticks < 1000) {
      scene.update();
      ++ticks;
    }
    EXPECT_FALSE(scene.cameraFlight);
    return ticks;
  }
  // Drags the pointer to `x` on a slider, pressing first in the slider's middle.
  void dragSliderTo(const Slider& slider, int x) {
    // The press has to land on the slider, because a slider follows only a drag that began on it.
    // The y stays at mid-height throughout, so only x decides the value.
    press(slider.left + slider.width / 2, glutY(slider.bottom + slider.height / 2));
    scene.onMotion(x, glutY(slider.bottom + slider.height / 2));
    release(x, glutY(slider.bottom + slider.height / 2));
  }
};

TEST_F(CoonsSceneTest, StartsWithTheThirtyByThirtySurfaceAndItsToggles) {
  // A grid of 30 x 30 samples has 900 vertices, and two triangles in each of its 29 x 29 cells
  // make 1682 faces.
  EXPECT_EQ(scene.mesh.vertexCount(), 900);
  EXPECT_EQ(scene.mesh.faceCount(), 1682);
  EXPECT_EQ(scene.buttonText(scene.facesButton), "Hide Faces");
  EXPECT_TRUE(scene.buttonPressed(scene.facesButton));
  EXPECT_EQ(scene.buttonText(scene.edgesButton), "Show Edges");
  EXPECT_FALSE(scene.buttonPressed(scene.edgesButton));
  EXPECT_FALSE(scene.editing());
  for (int i = 0; i < 24; ++i) EXPECT_EQ(scene.points[i]->index, i);
  for (BoundaryCurve c : kCurves) {
    for (const auto& segment : scene.curve(c).segments) EXPECT_EQ(segment->samples.size(), 26u);
  }
}

TEST_F(CoonsSceneTest, SlidersCoverFiveToHundredInStepsOfFive) {
  const struct {
    Slider* slider;
    int* setting;
  } sliders[] = {{&scene.uSlider, &scene.uSamples}, {&scene.vSlider, &scene.vSamples}};
  for (const auto& each : sliders) {
    Slider* slider = each.slider;
    SCOPED_TRACE(slider->label);
    // The fraction runs from 0 at the value 5 to 1 at the value 100, so the starting value 30 sits
    // at (30 - 5) / 95.
    EXPECT_FLOAT_EQ(slider->fraction, 25.0f / 95.0f);
    EXPECT_EQ(*each.setting, 30);
    const int y = glutY(slider->bottom + slider->height / 2);
    // Both start outside the slider's range, so the first value read replaces them.
    int lowest = 1000;
    int highest = -1;
    // Visits each pixel column strictly inside the slider, with a full press, motion and release
    // at each, so that a value off the steps of five shows up wherever it occurs and both ends are
    // seen to be reachable.
    for (int x = slider->left + 1; x < slider->left + slider->width; ++x) {
      press(x, y);
      scene.onMotion(x, y);
      release(x, y);
      EXPECT_EQ(*each.setting % 5, 0) << "at x = " << x;
      lowest = std::min(lowest, *each.setting);
      highest = std::max(highest, *each.setting);
    }
    EXPECT_EQ(lowest, 5);
    EXPECT_EQ(highest, 100);
  }
}

TEST_F(CoonsSceneTest, SliderDragsRebuildAtTheNextTick) {
  dragSliderTo(scene.uSlider, scene.uSlider.left + 1);
  dragSliderTo(scene.vSlider, scene.vSlider.left + scene.vSlider.width - 1);
  EXPECT_EQ(scene.uSamples, 5);
  EXPECT_EQ(scene.vSamples, 100);
  // The settings change at once but the mesh waits for the tick, so several motions between two
  // ticks cost one rebuild. Afterwards 5 x 100 samples give 500 vertices and 2 * 4 * 99 = 792
  // faces.
  EXPECT_EQ(scene.mesh.vertexCount(), 900) << "rebuilt before the tick";
  scene.update();
  EXPECT_EQ(scene.mesh.vertexCount(), 500);
  EXPECT_EQ(scene.mesh.faceCount(), 792);
}

// A slider follows only a drag that began on it, not one that began on a point. The fault as
// it was met: in the right-curve editor corner 6 is drawn under the V slider, and a 22-pixel
// drag of it set V from 30 to 75.
TEST_F(CoonsSceneTest, APointDraggedUnderASliderLeavesItsValue) {
  scene.showEdited(BoundaryCurve::Right);
  const CameraPose pose = editPose(BoundaryCurve::Right);
  // Placing the camera straight at the edit pose spares the test a flight; the pixel computed
  // below depends on this exact view.
  camera.position = pose.position;
  camera.yaw = pose.yaw;
  camera.pitch = pose.pitch;
  const auto [px, py] = pixelOf(camera, scene.points[6]->position);
  // Guards the premise: if the point were not drawn inside the slider's rectangle, the rest would
  // pass without testing the overlap.
  ASSERT_TRUE(insideRect(scene.vSlider.left, scene.vSlider.bottom, scene.vSlider.width,
                         scene.vSlider.height, px, py, window.height));
  press(px, py);
  // Where a point and a slider overlap, the press goes to the point, and the gesture keeps it for
  // the motion that follows.
  ASSERT_EQ(scene.gesture.point, scene.points[6].get());
  scene.onMotion(px + 22, py);
  release(px + 22, py);
  EXPECT_EQ(scene.vSamples, 30);
  EXPECT_EQ(scene.uSamples, 30);
  // Pressed beside the point, on the slider: the slider follows.
  dragSliderTo(scene.vSlider, scene.vSlider.left + 1);
  EXPECT_EQ(scene.vSamples, 5);
}

TEST_F(CoonsSceneTest, MotionWithoutTheLeftButtonLeavesSlidersAlone) {
  scene.onMotion(scene.uSlider.left + 1, glutY(scene.uSlider.bottom + 10));
  EXPECT_EQ(scene.uSamples, 30);
  EXPECT_FALSE(scene.rebuildRequested);
}

TEST_F(CoonsSceneTest, EditingWithTheSurfaceHiddenDefersTheRebuildToTheEnd) {
  click(scene.editRightButton);
  finishFlight();
  dragSliderTo(scene.uSlider, scene.uSlider.left + 1);
  scene.update();
  // While a curve is edited with the surface hidden, the tick leaves the mesh alone, although U is
  // already 5. Leaving the editor brings the mesh up to date: 5 x 30 = 150 vertices.
  EXPECT_EQ(scene.mesh.vertexCount(), 900);
  click(scene.editRightButton);
  scene.update();
  EXPECT_EQ(scene.mesh.vertexCount(), 150);
}

TEST_F(CoonsSceneTest, PointMovesReachCurvesAndSurfaceOnlyAtTheTick) {
  struct Case {
    bool editing;
    bool showSurface;
    bool surfaceFollows;
  };
  // The surface is held back in just one of these combinations, when a curve is edited and the
  // surface is not shown. The curves follow in all three.
  const Case cases[] = {{false, false, true}, {true, false, false}, {true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "editing " << c.editing << ", shown " << c.showSurface);
    Camera freshCamera;
    CoonsScene fresh(freshCamera);
    fresh.setShowSurfaceWhenEditing(c.showSurface);
    if (c.editing) fresh.showEdited(BoundaryCurve::Right);
    const Vec3 moved(5, 70, 1);
    fresh.points[0]->position = moved;
    // Writing a position directly tells the scene nothing, so the request that a drag would make
    // is set by hand.
    fresh.rebuildRequested = true;
    // The curves hold their own control points apart from the scene's, and update() carries the
    // move over. Until then they keep the old shape.
    EXPECT_NE(fresh.rightCurve.segments[0]->controlPoints[0], moved);
    fresh.update();
    // Point 0 starts both the right and the bottom curve.
    EXPECT_EQ(fresh.rightCurve.segments[0]->controlPoints[0], moved);
    EXPECT_EQ(fresh.bottomCurve.segments[0]->controlPoints[0], moved);
    EXPECT_EQ(fresh.rightCurve.segments[0]->samples.front(), moved);
    EXPECT_EQ(fresh.mesh.vertices[0].position == moved, c.surfaceFollows);
    // The request is cleared even when the surface was skipped. A skipped surface therefore
    // depends on a new request, which leaving the editor makes.
    EXPECT_FALSE(fresh.rebuildRequested);
  }
}

TEST_F(CoonsSceneTest, EditPosesFaceTheirCurves) {
  struct Case {
    BoundaryCurve curve;
    Vec3 position;
    Vec3 look;
  };
  // Right and left are seen along z and top and bottom along x, each from outside the surface
  // looking in. This is why the first two are dragged in the xy plane and the others in the zy
  // plane.
  const Case cases[] = {{BoundaryCurve::Right, {61, 50, -170}, {0, 0, 1}},
                        {BoundaryCurve::Left, {61, 50, 290}, {0, 0, -1}},
                        {BoundaryCurve::Top, {290, 50, 61}, {-1, 0, 0}},
                        {BoundaryCurve::Bottom, {-170, 50, 61}, {1, 0, 0}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(curveName(c.curve));
    const CameraPose pose = editPose(c.curve);
    EXPECT_EQ(pose.position, c.position);
    Camera posed;
    posed.yaw = pose.yaw;
    posed.pitch = pose.pitch;
    const Vec3 look = posed.direction();
    EXPECT_NEAR(look.x, c.look.x, 1e-6f);
    EXPECT_NEAR(look.y, c.look.y, 1e-6f);
    EXPECT_NEAR(look.z, c.look.z, 1e-6f);
  }
}

TEST_F(CoonsSceneTest, EditToggleFliesToTheCurveAndBack) {
  for (BoundaryCurve c : kCurves) {
    SCOPED_TRACE(curveName(c));
    Camera freshCamera;
    // A start pose chosen by the test, so that the flight back is checked against the pose saved
    // on entering the editor.
    freshCamera.position = Vec3(10, 20, -30);
    freshCamera.yaw = 45;
    const CameraPose start{freshCamera.position, freshCamera.yaw, freshCamera.pitch};
    CoonsScene fresh(freshCamera);

    const Button& button = fresh.editButton(c);
    const int x = button.left + button.width / 2;
    const int y = glutY(button.bottom + button.height / 2);
    // The events go to the fresh scene directly, since the fixture's helpers drive the fixture's
    // own scene.
    fresh.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    fresh.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
    ASSERT_TRUE(fresh.editedCurve().has_value());
    EXPECT_EQ(*fresh.editedCurve(), c);
    for (BoundaryCurve other : kCurves) {
      EXPECT_EQ(fresh.buttonPressed(fresh.editButton(other)), other == c);
      // Thin marks the curves that are not being edited. With no curve edited, none is thin, as
      // checked after the second click.
      EXPECT_EQ(fresh.curve(other).thin, other != c);
    }
    EXPECT_TRUE(fresh.cameraFlight);

    int ticks = 0;
    while (fresh.cameraFlight && ticks < 1000) {
      EXPECT_FALSE(freshCamera.locked) << "locked during the flight";
      fresh.update();
      ++ticks;
    }
    expectPose(freshCamera, editPose(c));
    // The lock is in place as soon as the update that ended the flight returns, with no further
    // tick. A locked camera refuses a turn and reports it by returning false.
    EXPECT_TRUE(freshCamera.locked);
    EXPECT_FALSE(freshCamera.addYaw(10));

    fresh.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
    fresh.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y);
    EXPECT_FALSE(fresh.editing());
    // Leaving the editor always asks for a rebuild here, though nothing was moved, because ticks
    // in the editor may have skipped the surface.
    EXPECT_TRUE(fresh.rebuildRequested);
    for (BoundaryCurve other : kCurves) EXPECT_FALSE(fresh.curve(other).thin);
    ticks = 0;
    while (fresh.cameraFlight && ticks < 1000) {
      fresh.update();
      ++ticks;
    }
    expectPose(freshCamera, start);
    EXPECT_FALSE(freshCamera.locked);
  }
}

TEST_F(CoonsSceneTest, SwitchingCurvesKeepsThePoseSavedFirst) {
  const CameraPose start{camera.position, camera.yaw, camera.pitch};
  click(scene.editRightButton);
  // Five steps of a tenth leave 0.9^5, about 59 percent, of the distance, so the second click
  // comes in mid-flight.
  for (int i = 0; i < 5; ++i) scene.update();  // part of the way to the right curve's view
  ASSERT_NE(camera.position, start.position);

  click(scene.editTopButton);
  EXPECT_FALSE(scene.buttonPressed(scene.editRightButton));
  EXPECT_TRUE(scene.buttonPressed(scene.editTopButton));
  EXPECT_TRUE(scene.rightCurve.thin);
  EXPECT_FALSE(scene.topCurve.thin);
  // The running flight is turned towards the new curve. The pose in mid-flight must not be saved
  // as the one to return to, or the last check would end somewhere between the start and the right
  // curve.
  EXPECT_EQ(scene.flightTarget.position, editPose(BoundaryCurve::Top).position);
  finishFlight();
  expectPose(camera, editPose(BoundaryCurve::Top));

  click(scene.editTopButton);
  finishFlight();
  expectPose(camera, start);
}

TEST_F(CoonsSceneTest, ReturningToTheTabRelocksTheCamera) {
  click(scene.editLeftButton);
  finishFlight();
  scene.update();
  ASSERT_TRUE(camera.locked);
  camera.locked = false;  // what a tab switch does
  // The lock is renewed by the tick while a curve is edited and no flight runs. Setting it once on
  // arrival would leave the camera free after a tab switch.
  scene.update();
  EXPECT_TRUE(camera.locked);
}

TEST(CoonsMovableTest, EachCurveMovesOnlyItsOwnPoints) {
  struct Case {
    BoundaryCurve curve;
    int first;
    int last;
  };
  // Two segments per curve with shared joints give seven points each, six steps from end to end.
  // Corners 6, 12 and 18 appear in two ranges, since both adjoining curves may move them.
  const Case cases[] = {{BoundaryCurve::Right, 0, 6},
                        {BoundaryCurve::Top, 6, 12},
                        {BoundaryCurve::Left, 12, 18},
                        {BoundaryCurve::Bottom, 18, 23}};
  for (const Case& c : cases) {
    for (int i = 0; i < 24; ++i) {
      // The bottom curve closes the loop: its points run from 18 to 23 and then wrap round to 0,
      // which a plain range cannot express.
      const bool expected = (c.first <= i && i <= c.last) || (c.curve == BoundaryCurve::Bottom && i == 0);
      EXPECT_EQ(movableWhileEditing(BoundarySegments{2, 2, 2, 2}, c.curve, i), expected) << curveName(c.curve) << " " << i;
    }
  }
}

// A press on point `index` while a curve is edited from its own view picks it at once; one
// motion drags it in that curve's plane, or drops a point of another curve.
TEST_F(CoonsSceneTest, DragsUseTheEditedCurvesPlaneAndDropForeignPoints) {
  struct Case {
    BoundaryCurve curve;
    int index;
    bool drags;
    bool xyChannel;
  };
  // Point 6 is a corner of the right and top curves, so it can be dragged from either view, in a
  // different plane each time. Points 15, 13 and 17 belong to the left curve alone and are dropped
  // in the other views.
  const Case cases[] = {{BoundaryCurve::Right, 15, false, true}, {BoundaryCurve::Right, 0, true, true},
                        {BoundaryCurve::Right, 6, true, true},   {BoundaryCurve::Top, 6, true, false},
                        {BoundaryCurve::Top, 13, false, false},  {BoundaryCurve::Left, 18, true, true},
                        {BoundaryCurve::Bottom, 0, true, false}, {BoundaryCurve::Bottom, 17, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << curveName(c.curve) << " " << c.index);
    Camera freshCamera;
    CoonsScene fresh(freshCamera);
    fresh.showEdited(c.curve);
    const CameraPose pose = editPose(c.curve);
    freshCamera.position = pose.position;
    freshCamera.yaw = pose.yaw;
    freshCamera.pitch = pose.pitch;
    ControlPoint& point = *fresh.points[c.index];
    const Vec3 before = point.position;
    const auto [px, py] = pixelOf(freshCamera, before);
    fresh.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, px, py);
    // The pick is complete when the mouse handler returns, without waiting for a tick. Whether the
    // curve may move the point is not decided here: a foreign point is picked too and let go at
    // the first motion.
    ASSERT_EQ(fresh.gesture.point, &point);
    EXPECT_EQ(window.cursor, GLUT_CURSOR_NONE);
    fresh.update();
    EXPECT_TRUE(point.selected);

    fresh.onMotion(px + 20, py + 10);
    // Exactly one channel may be active during a drag, chosen by the edited curve and not by the
    // point.
    const DragChannel& used = c.xyChannel ? point.channelXY : point.channelZY;
    const DragChannel& unused = c.xyChannel ? point.channelZY : point.channelXY;
    EXPECT_EQ(used.active, c.drags);
    EXPECT_FALSE(unused.active);
    EXPECT_EQ(fresh.gesture.point != nullptr, c.drags);
    EXPECT_EQ(point.selected, c.drags);
    EXPECT_EQ(fresh.rebuildRequested, c.drags);
    EXPECT_EQ(point.position != before, c.drags);
    // The plane of the edited curve holds its coordinate.
    if (c.xyChannel) EXPECT_EQ(point.position.z, before.z);
    else EXPECT_EQ(point.position.x, before.x);
    if (c.drags) {
      EXPECT_EQ(used.beginMouse[0], px);
      // The channel stores the press with y counted from the bottom, whereas the event brought it
      // counted from the top. It is the press position, not that of the first motion, so the first
      // 20 pixels of movement are not lost.
      EXPECT_EQ(used.beginMouse[1], window.height - py);
      // Later motion only steps: the drag began once, from the press.
      const Vec3 once = point.position;
      fresh.onMotion(px + 30, py + 20);
      EXPECT_EQ(used.beginMouse[0], px);
      EXPECT_NE(point.position, once);
    }

    // The release follows a dropped point as well as a dragged one, and must leave the same idle
    // state in both cases, with the cursor visible again.
    fresh.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, px + 30, py + 20);
    EXPECT_EQ(fresh.gesture.point, nullptr);
    EXPECT_FALSE(point.selected);
    EXPECT_FALSE(used.active);
    EXPECT_EQ(window.cursor, GLUT_CURSOR_INHERIT);
  }
}

TEST_F(CoonsSceneTest, ViewingPressesNeverPick) {
  // Point 3 lies under this pixel from the right curve's pose, but no curve is edited.
  const CameraPose pose = editPose(BoundaryCurve::Right);
  camera.position = pose.position;
  camera.yaw = pose.yaw;
  camera.pitch = pose.pitch;
  const auto [px, py] = pixelOf(camera, scene.points[3]->position);
  press(px, py);
  EXPECT_EQ(scene.gesture.point, nullptr);
  scene.onMotion(px + 20, py + 10);
  // The position point 3 has at start-up.
  EXPECT_EQ(scene.points[3]->position, Vec3(91, 36, 1));
  for (const auto& point : scene.points) EXPECT_FALSE(point->channelXY.active);
}

// A one-motion drag is complete when the motion event returns: the tick that follows
// rebuilds the curves and the surface from the new position, whether or not a frame ran.
TEST_F(CoonsSceneTest, OneMotionDragReachesTheSurfaceAtTheNextTick) {
  click(scene.editRightButton);
  finishFlight();
  // Without this the tick would update the curves only, and the check of vertex 0 would fail.
  scene.setShowSurfaceWhenEditing(true);
  const auto [px, py] = pixelOf(camera, scene.points[0]->position);
  press(px, py);
  // Window y grows downwards, so this moves the pointer 40 pixels to the right and 30 up.
  scene.onMotion(px + 40, py - 30);
  const Vec3 moved = scene.points[0]->position;
  EXPECT_NE(moved, Vec3(1, 90, 1));
  scene.update();
  EXPECT_EQ(scene.rightCurve.segments[0]->controlPoints[0], moved);
  EXPECT_EQ(scene.bottomCurve.segments[0]->controlPoints[0], moved);
  EXPECT_EQ(scene.mesh.vertices[0].position, moved);
  // The release only ends the gesture; it must not move the point a second time.
  release(px + 40, py - 30);
  EXPECT_EQ(scene.points[0]->position, moved);
}

// later drag over empty space moves nothing.
TEST_F(CoonsSceneTest, FaceAndEdgeTogglesApplyNowAndToLaterRebuilds) {
  click(scene.edgesButton);
  EXPECT_EQ(scene.buttonText(scene.edgesButton), "Hide Edges");
  EXPECT_TRUE(scene.buttonPressed(scene.edgesButton));
  click(scene.facesButton);
  EXPECT_EQ(scene.buttonText(scene.facesButton), "Show Faces");
  EXPECT_FALSE(scene.buttonPressed(scene.facesButton));
  EXPECT_EQ(scene.display(), (SurfaceDisplay{false, true, false, false}));
  dragSliderTo(scene.vSlider, scene.vSlider.left + 60);
  scene.update();
  // Makes sure that the drag really led to a rebuild. Otherwise the next check would only compare
  // the display with itself.
  ASSERT_NE(scene.mesh.vertexCount(), 900);
  EXPECT_EQ(scene.display(), (SurfaceDisplay{false, true, false, false}));
  click(scene.edgesButton);
  click(scene.facesButton);
  EXPECT_EQ(scene.buttonText(scene.edgesButton), "Show Edges");
  EXPECT_EQ(scene.buttonText(scene.facesButton), "Hide Faces");
  EXPECT_EQ(scene.display(), SurfaceDisplay{});
}

TEST_F(CoonsSceneTest, ShowSurfaceToggleFlipsWithoutRebuild) {
  click(scene.showSurfaceButton);
  EXPECT_TRUE(scene.buttonPressed(scene.showSurfaceButton));
  EXPECT_FALSE(scene.rebuildRequested);
  click(scene.showSurfaceButton);
  EXPECT_FALSE(scene.buttonPressed(scene.showSurfaceButton));
}

TEST_F(CoonsSceneTest, HoverHighlightsTheButtonsCurveAndKeepsTheEditedOne) {
  struct Case {
    const Button* hovered;  // nullptr: a point away from every button
    BoundaryCurve expected;
  };
  const Case cases[] = {{&scene.editRightButton, BoundaryCurve::Right},
                        {&scene.editLeftButton, BoundaryCurve::Left},
                        {&scene.editTopButton, BoundaryCurve::Top},
                        {&scene.editBottomButton, BoundaryCurve::Bottom}};
  for (const Case& c : cases) {
    SCOPED_TRACE(curveName(c.expected));
    // Hovering is tested a few pixels inside the button's lower left corner, with y turned over
    // for GLUT.
    scene.onPassiveMotion(c.hovered->left + 5, glutY(c.hovered->bottom + 5));
    for (BoundaryCurve other : kCurves) {
      EXPECT_EQ(scene.curve(other).highlighted, other == c.expected) << curveName(other);
    }
  }
  scene.onPassiveMotion(600, 400);
  for (BoundaryCurve other : kCurves) EXPECT_FALSE(scene.curve(other).highlighted);

  // Editing keeps a curve highlighted with the pointer elsewhere. Hovering over another button
  // adds a second highlight and does not replace the first.
  click(scene.editBottomButton);
  scene.onPassiveMotion(600, 400);
  EXPECT_TRUE(scene.bottomCurve.highlighted);
  scene.onPassiveMotion(scene.editLeftButton.left + 5, glutY(scene.editLeftButton.bottom + 5));
  EXPECT_TRUE(scene.leftCurve.highlighted);
  EXPECT_TRUE(scene.bottomCurve.highlighted);
  EXPECT_FALSE(scene.rightCurve.highlighted);
}

TEST(CoonsFlightTest, StepsATenthOfTheWayUntilCloseEnough) {
  struct Case {
    Vec3 offset;  // camera minus target
    float yawOffset;
    float pitchOffset;
    bool arrives;
  };
  // The cases bracket the arrival limits: 0.5 units is close enough and 0.625 is not, a yaw of
  // 0.0625 degrees is and 0.125 is not. Position and both angles must all be close, whatever the
  // sign. The offsets are binary fractions, so rounding cannot tip a case over.
  const Case cases[] = {{{0.5f, 0, 0}, 0, 0, true},          {{0, 0.625f, 0}, 0, 0, false},
                        {{0.25f, 0.25f, 0.25f}, 0.0625f, -0.0625f, true},
                        {{0, 0, 0}, 0.125f, 0, false},       {{0, 0, 0}, 0, -0.125f, false},
                        {{0, 0, -40}, 170, 10, false}};
  const CameraPose target{{61, 50, -170}, 90, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.offset.x << " " << c.offset.y << " " << c.offset.z
                                      << " / " << c.yawOffset << " / " << c.pitchOffset);
    Camera camera;
    camera.position = target.position + c.offset;
    camera.yaw = target.yaw + c.yawOffset;
    camera.pitch = target.pitch + c.pitchOffset;
    // A copy, since stepFlight changes the camera in place.
    const Camera before = camera;
    EXPECT_EQ(stepFlight(camera, target), c.arrives);
    if (c.arrives) {
      expectPose(camera, target);
    } else {
      // One step takes away a tenth of each offset. In the last case z goes from -210 to -206, yaw
      // from 260 to 243 and pitch from 10 to 9.
      EXPECT_FLOAT_EQ(camera.position.x, before.position.x - c.offset.x / 10);
      EXPECT_FLOAT_EQ(camera.position.y, before.position.y - c.offset.y / 10);
      EXPECT_FLOAT_EQ(camera.position.z, before.position.z - c.offset.z / 10);
      EXPECT_FLOAT_EQ(camera.yaw, before.yaw - c.yawOffset / 10);
      EXPECT_FLOAT_EQ(camera.pitch, before.pitch - c.pitchOffset / 10);
    }
  }
}

TEST(CoonsFlightTest, YawIsInterpolatedAsAPlainNumber) {
  Camera camera;
  camera.yaw = 80;
  stepFlight(camera, {camera.position + Vec3(0, 0, 100), -90, 0});
  EXPECT_FLOAT_EQ(camera.yaw, 63);  // 80 + (-170) / 10, not across the +-180 seam
}

TEST(CoonsFlightTest, ArrivalUnlocksTheCameraAndEndsTheFlight) {
  Camera camera;
  CoonsScene scene(camera);
  camera.locked = true;
  // A quarter of a unit lies within the arrival distance, so a single step ends the flight.
  const CameraPose target{camera.position + Vec3(0, 0, 0.25f), camera.yaw, camera.pitch};
  scene.startCameraFlight(target);
  scene.stepCameraFlight();
  EXPECT_FALSE(scene.cameraFlight);
  EXPECT_FALSE(camera.locked);
  expectPose(camera, target);
}

TEST(CoonsFlightTest, FlightToAnEditPoseConvergesGeometrically) {
  Camera camera;  // the start-up pose
  const CameraPose target = editPose(BoundaryCurve::Left);
  float previous = length(target.position - camera.position);
  int ticks = 0;
  // The step that arrives jumps to the target and ends the loop, so it is not measured against the
  // factor of 0.9 below.
  while (!stepFlight(camera, target)) {
    const float remaining = length(target.position - camera.position);
    // The relative part of the tolerance covers long distances. The absolute part matters near the
    // end, where rounding in coordinates of about a hundred outweighs a tiny remaining distance.
    ASSERT_NEAR(remaining, previous * 0.9f, previous * 1e-4f + 1e-4f);
    previous = remaining;
    ASSERT_LT(++ticks, 500);
  }
  expectPose(camera, target);
}

// Runs in a scratch working directory, where the scene writes its file.
class CoonsWriteTest : public CoonsSceneTest {
 protected:
  ScratchDirectory directory{"coons_scene_test"};
  void SetUp() override {
    // This override replaces the base class's set-up, so it has to be called explicitly.
    CoonsSceneTest::SetUp();
    directory.enter();
  }
};

TEST_F(CoonsWriteTest, WriteButtonSavesTheCurrentSurface) {
  dragSliderTo(scene.uSlider, scene.uSlider.left + 1);
  // The button saves the mesh as it stands. Without this tick the file would still hold 900
  // vertices instead of 5 x 30 = 150, with 2 * 4 * 29 = 232 faces.
  scene.update();
  click(scene.writeButton);
  std::ifstream in("prj1_part_c.off");
  ASSERT_TRUE(in.good());
  std::string magic;
  int vertices = -1, faces = -1, edges = -1;
  in >> magic >> vertices >> faces >> edges;
  EXPECT_EQ(magic, "OFF");
  EXPECT_EQ(vertices, 150);
  EXPECT_EQ(faces, 232);
  float x, y, z;
  in >> x >> y >> z;
  // The vertices follow the header in mesh order, so the first is the corner at control point 0.
  EXPECT_EQ(Vec3(x, y, z), Vec3(1, 90, 1));
}

}  // namespace
