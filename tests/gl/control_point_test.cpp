// Picking and constrained dragging of control points, settled on the CPU, checked against
// GL's own matrices (gluPerspective, gluLookAt) and its selection pass.
#include "geometry/editing/control_point.h"
#include "platform/window_system.h"
#include "render/control_point_drawing.h"
#include "render/selection_pass.h"

#include "camera_at.h"
#include "gl_test_window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

namespace {

enum class Channel { XY, ZY, XZ, Y };

const char* name(Channel c) {
  switch (c) {
    case Channel::XY: return "XY";
    case Channel::ZY: return "ZY";
    case Channel::XZ: return "XZ";
    case Channel::Y: return "Y";
  }
  return "?";
}

void begin(ControlPoint& p, Channel c, int mx, int my) {
  switch (c) {
    case Channel::XY: p.beginDragXY(mx, my, windowWidth(), windowHeight()); break;
    case Channel::ZY: p.beginDragZY(mx, my, windowWidth(), windowHeight()); break;
    case Channel::XZ: p.beginDragXZ(mx, my, windowWidth(), windowHeight()); break;
    case Channel::Y: p.beginDragY(mx, my, windowWidth(), windowHeight()); break;
  }
}

void step(ControlPoint& p, Channel c, int mx, int my) {
  switch (c) {
    case Channel::XY: p.dragXY(mx, my, windowWidth(), windowHeight()); break;
    case Channel::ZY: p.dragZY(mx, my, windowWidth(), windowHeight()); break;
    case Channel::XZ: p.dragXZ(mx, my, windowWidth(), windowHeight()); break;
    case Channel::Y: p.dragY(mx, my, windowWidth(), windowHeight()); break;
  }
}

// The CPU pick, checked against GL's selection pass over the same points at the same pixel.
ControlPoint* pick(const ControlPointList& points, const Camera& camera, int mx, int my) {
  ControlPoint* cpu = pickControlPoint(points, camera, mx, my, gltest::kWindowWidth,
                                       gltest::kWindowHeight);
  const std::optional<unsigned> name =
      selectNearest(camera, points.size(), mx, my, [&points] { drawForPick(points); });
  ControlPoint* selected = name && *name < points.size() ? points[*name].get() : nullptr;
  EXPECT_EQ(cpu, selected) << "at " << mx << ", " << my;
  return cpu;
}

class ControlPointGL : public ::testing::Test {
 protected:
  void SetUp() override {
    gltest::resetState();
    gltest::clearFrame();
  }

  // Loads the camera's matrices as the frame does before the scene's draw3D.
  void frame(const Camera& camera) {
    gltest::loadProjection(camera);
    gltest::loadCameraModelview(camera);
  }

  // The pointer position (GLUT convention, y from the top) over a world point.
  static void pointerOver(const Vec3& p, int& mx, int& my) {
    double x, y, depth;
    ASSERT_TRUE(gltest::projectToWindow(p, x, y, depth));
    mx = static_cast<int>(std::lround(x));
    my = gltest::kWindowHeight - static_cast<int>(std::lround(y));
  }
};

// Camera views under which each channel's plane or line is seen well: XY and ZY squarely,
// XZ and Y from above at an angle.
struct ChannelView {
  Channel channel;
  Vec3 eye;
  float yaw, pitch;
};

const ChannelView kViews[] = {
    {Channel::XY, {3, 2, -60}, 90.0f, 0.0f},
    {Channel::ZY, {-60, 2, 5}, 0.0f, 0.0f},
    {Channel::XZ, {3, 40, -40}, 90.0f, -40.0f},
    {Channel::Y, {3, 10, -50}, 90.0f, -10.0f},
};

TEST_F(ControlPointGL, EachChannelMovesOnlyItsOwnCoordinates) {
  for (const ChannelView& view : kViews) {
    SCOPED_TRACE(name(view.channel));
    Camera camera = cameraAt(view.eye, view.yaw, view.pitch);
    frame(camera);
    const Vec3 start{3.0f, 2.0f, 5.0f};
    ControlPoint point(start, 0, camera);
    int mx = 0, my = 0;
    pointerOver(start, mx, my);
    begin(point, view.channel, mx, my);
    step(point, view.channel, mx + 70, my + 45);
    const Vec3 p = point.position;
    drawControlPoint(point);
    EXPECT_EQ(point.position, p);  // drawing changes nothing
    ASSERT_TRUE(isFinite(p));
    switch (view.channel) {
      case Channel::XY:
        EXPECT_EQ(p.z, start.z);
        EXPECT_NE(p.x, start.x);
        EXPECT_NE(p.y, start.y);
        break;
      case Channel::ZY:
        EXPECT_EQ(p.x, start.x);
        EXPECT_NE(p.z, start.z);
        EXPECT_NE(p.y, start.y);
        break;
      case Channel::XZ:
        EXPECT_EQ(p.y, start.y);
        EXPECT_NE(p.x, start.x);
        EXPECT_NE(p.z, start.z);
        break;
      case Channel::Y:
        EXPECT_EQ(p.x, start.x);
        EXPECT_EQ(p.z, start.z);
        EXPECT_LT(p.y, start.y);  // the pointer went down the window
        break;
    }
  }
}

TEST_F(ControlPointGL, BeginAndStepAtTheSamePointerLeaveThePointInPlace) {
  for (const ChannelView& view : kViews) {
    SCOPED_TRACE(name(view.channel));
    Camera camera = cameraAt(view.eye, view.yaw, view.pitch);
    frame(camera);
    const Vec3 start{3.0f, 2.0f, 5.0f};
    ControlPoint point(start, 0, camera);
    int mx = 0, my = 0;
    pointerOver(start, mx, my);
    begin(point, view.channel, mx + 11, my - 7);
    step(point, view.channel, mx + 11, my - 7);
    drawControlPoint(point);
    EXPECT_EQ(point.position, start);
  }
}

TEST_F(ControlPointGL, OnlyTheLastStepCounts) {
  for (const ChannelView& view : kViews) {
    SCOPED_TRACE(name(view.channel));
    Camera camera = cameraAt(view.eye, view.yaw, view.pitch);
    frame(camera);
    const Vec3 start{3.0f, 2.0f, 5.0f};
    int mx = 0, my = 0;
    pointerOver(start, mx, my);
    ControlPoint twoSteps(start, 0, camera);
    ControlPoint oneStep(start, 1, camera);
    begin(twoSteps, view.channel, mx, my);
    begin(oneStep, view.channel, mx, my);
    step(twoSteps, view.channel, mx - 90, my + 20);
    step(twoSteps, view.channel, mx + 30, my + 60);
    step(oneStep, view.channel, mx + 30, my + 60);
    drawControlPoint(twoSteps);
    drawControlPoint(oneStep);
    EXPECT_EQ(twoSteps.position, oneStep.position);
    EXPECT_NE(oneStep.position, start);
  }
}

// Dragging in a plane that faces the camera squarely, the point stays under the pointer.
TEST_F(ControlPointGL, PlaneDragKeepsThePointUnderThePointer) {
  const struct {
    Channel channel;
    Vec3 eye;
    float yaw;
    int dx, dy;  // pointer motion, pixels
  } cases[] = {
      {Channel::XY, {3, 2, -60}, 90.0f, 150, -80},
      {Channel::XY, {3, 2, -60}, 90.0f, -300, 250},
      {Channel::ZY, {-60, 2, 5}, 0.0f, 120, 90},
      {Channel::ZY, {-60, 2, 5}, 0.0f, -200, -150},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(name(c.channel));
    Camera camera = cameraAt(c.eye, c.yaw, 0.0f);
    frame(camera);
    const Vec3 start{3.0f, 2.0f, 5.0f};
    ControlPoint point(start, 0, camera);
    int mx = 0, my = 0;
    pointerOver(start, mx, my);
    begin(point, c.channel, mx, my);
    step(point, c.channel, mx + c.dx, my + c.dy);
    drawControlPoint(point);

    double x, y, depth;
    ASSERT_TRUE(gltest::projectToWindow(point.position, x, y, depth));
    EXPECT_NEAR(x, mx + c.dx, 1.0);
    EXPECT_NEAR(gltest::kWindowHeight - y, my + c.dy, 1.0);
  }
}

TEST_F(ControlPointGL, XZDragIsRefusedWhileThePointerRayCannotReachThePlane) {
  // Eye above y = 0, looking level: the pointer above the centre row casts a rising ray.
  Camera camera = cameraAt({0, 10, -50}, 90.0f, 0.0f);
  frame(camera);
  const Vec3 start{0.0f, 0.0f, 0.0f};
  ControlPoint point(start, 0, camera);
  const int mx = gltest::kWindowWidth / 2 + 40;
  const int my = gltest::kWindowHeight / 2 - 100;  // y from the top: above the centre
  point.beginDragXZ(mx, my, windowWidth(), windowHeight());
  point.dragXZ(mx + 50, my - 20, windowWidth(), windowHeight());
  EXPECT_FALSE(point.channelXZ.grabbed);
  EXPECT_EQ(point.position, start);

  // Once the camera tilts down far enough, the next step of the same drag grabs from the
  // press and moves; the spot grabbed stays under the pointer.
  camera.pitch = -40.0f;
  frame(camera);
  point.dragXZ(mx + 50, my - 20, windowWidth(), windowHeight());
  EXPECT_TRUE(point.channelXZ.grabbed);
  EXPECT_EQ(point.position.y, start.y);
  EXPECT_NE(point.position, start);

  // After the drag has ended no step moves the point, whatever the camera does.
  const Vec3 placed = point.position;
  point.endDrags();
  camera.pitch = -60.0f;
  frame(camera);
  point.dragXZ(mx - 80, my + 40, windowWidth(), windowHeight());
  EXPECT_EQ(point.position, placed);
}

TEST_F(ControlPointGL, XZStepIsDroppedWhileOnlyItsOwnRayRises) {
  Camera camera = cameraAt({0, 10, -50}, 90.0f, 0.0f);
  frame(camera);
  ControlPoint point({0.0f, 0.0f, 0.0f}, 0, camera);
  const int mx = gltest::kWindowWidth / 2;
  // Pressed below the centre (a falling ray), dragged above it (a rising ray).
  point.beginDragXZ(mx, gltest::kWindowHeight / 2 + 200, windowWidth(), windowHeight());
  point.dragXZ(mx + 30, gltest::kWindowHeight / 2 - 200, windowWidth(), windowHeight());
  EXPECT_TRUE(point.channelXZ.grabbed);
  EXPECT_EQ(point.position, Vec3(0.0f, 0.0f, 0.0f));
}

// Horizontal drags of points above, at and below eye level, against GL's projection: the
// grabbed spot stays under the pointer within a pixel, or nothing moves.
TEST_F(ControlPointGL, XZDragAboveAtAndBelowEyeLevel) {
  const struct {
    const char* what;
    float eyeY, pitch, pointY;
    bool follows;
  } cases[] = {
      {"below the eye", 30, -25, 0, true},
      {"above the eye, eye above y = 0", 10, 25, 40, true},  // refused when compared with 0
      {"below the eye, eye below y = 0", -5, -30, -40, true},
      {"above the eye, looking down", 10, -30, 40, false},
      {"at eye level", 10, -20, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Camera camera = cameraAt({0, c.eyeY, -80}, 90.0f, c.pitch);
    frame(camera);
    const Vec3 start{4.0f, c.pointY, 10.0f};
    ControlPoint point(start, 0, camera);
    int mx = gltest::kWindowWidth / 2, my = gltest::kWindowHeight / 2;
    if (c.follows) pointerOver(start, mx, my);
    point.beginDragXZ(mx, my, windowWidth(), windowHeight());
    point.dragXZ(mx + 60, my + 30, windowWidth(), windowHeight());
    if (!c.follows) {
      EXPECT_EQ(point.position, start);
      continue;
    }
    ASSERT_TRUE(point.channelXZ.grabbed);
    double x, y, depth;
    ASSERT_TRUE(gltest::projectToWindow(point.position, x, y, depth));
    EXPECT_NEAR(x, mx + 60, 1.0);
    EXPECT_NEAR(gltest::kWindowHeight - y, my + 30, 1.0);
  }
}

// Pointer settings where the probe formulas divide by zero or by a vanishing cosine: the
// heading along an axis (yaw 0 or 180 with the pointer on the centre column) and the
// elevation at +-90 degrees. No drag may leave a non-finite coordinate behind.
TEST_F(ControlPointGL, NoDragProducesANonFiniteCoordinate) {
  const int centreX = gltest::kWindowWidth / 2;
  const int centreY = gltest::kWindowHeight / 2;
  const struct {
    Vec3 eye;
    float yaw, pitch;
    Vec3 point;
    int beginX, beginY, stepX, stepY;  // GLUT pointer positions, y from the top
  } cases[] = {
      {{-60, 2, 5}, 0.0f, 0.0f, {3, 2, 5}, centreX, centreY, centreX, centreY - 120},
      {{-60, 2, 5}, 0.0f, 0.0f, {3, 2, 5}, centreX + 40, centreY, centreX, centreY + 90},
      {{-60, 2, 5}, 0.0f, 0.0f, {3, 2, 40}, centreX, centreY - 50, centreX, centreY + 50},
      {{60, 2, 5}, 180.0f, 0.0f, {3, 2, 5}, centreX, centreY, centreX, centreY + 100},
      {{-60, 2, 5}, 0.0f, 0.0f, {3, 2, 5}, centreX, centreY, centreX, centreY},
      // Pitch 67.5 puts the top row of the window at an elevation of exactly 90 degrees.
      {{3, -40, 5}, 90.0f, 67.5f, {3, 2, 5}, centreX + 10, 0, centreX - 10, 0},
      {{3, 40, 5}, 90.0f, -67.5f, {3, 2, 5}, centreX + 10, gltest::kWindowHeight,
       centreX - 10, gltest::kWindowHeight},
  };
  for (const auto& c : cases) {
    for (Channel channel : {Channel::XY, Channel::ZY, Channel::XZ, Channel::Y}) {
      SCOPED_TRACE(::testing::Message() << name(channel) << " yaw " << c.yaw << " pitch "
                                        << c.pitch << " begin " << c.beginX << "," << c.beginY
                                        << " step " << c.stepX << "," << c.stepY);
      Camera camera = cameraAt(c.eye, c.yaw, c.pitch);
      frame(camera);
      ControlPoint point(c.point, 0, camera);
      begin(point, channel, c.beginX, c.beginY);
      step(point, channel, c.stepX, c.stepY);
      drawControlPoint(point);
      EXPECT_TRUE(isFinite(point.position));
      // A further ordinary step still works once the pointer leaves the bad spot.
      step(point, channel, c.stepX + 25, c.stepY + 25);
      drawControlPoint(point);
      EXPECT_TRUE(isFinite(point.position));
    }
  }
}

// A begin on the centre column with yaw 0 still takes its grab, so the drag that follows is
// not lost: the point tracks the pointer from the next step on.
TEST_F(ControlPointGL, DragBegunOnTheCentreColumnStillFollowsThePointer) {
  Camera camera = cameraAt({-60, 2, 0}, 0.0f, 0.0f);
  frame(camera);
  const Vec3 start{3.0f, 2.0f, 0.0f};  // on the view axis: the centre column
  ControlPoint point(start, 0, camera);
  int mx = 0, my = 0;
  pointerOver(start, mx, my);
  ASSERT_EQ(mx, gltest::kWindowWidth / 2);
  point.beginDragZY(mx, my, windowWidth(), windowHeight());
  point.dragZY(mx + 100, my - 60, windowWidth(), windowHeight());
  EXPECT_TRUE(point.channelZY.grabbed);
  double x, y, depth;
  ASSERT_TRUE(gltest::projectToWindow(point.position, x, y, depth));
  EXPECT_NEAR(x, mx + 100, 1.0);
  EXPECT_NEAR(gltest::kWindowHeight - y, my - 60, 1.0);
}

TEST_F(ControlPointGL, PickReturnsTheNearerOfTwoOverlappingPoints) {
  Camera camera = cameraAt({0, 0, -50}, 90.0f, 0.0f);
  frame(camera);
  const Vec3 nearPosition{0.0f, 0.0f, -20.0f};
  const Vec3 farPosition{0.0f, 0.0f, 20.0f};
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near point first in the list" : "far point first in the list");
    ControlPointList points;
    points.push_back(std::make_unique<ControlPoint>(nearFirst ? nearPosition : farPosition, 0, camera));
    points.push_back(std::make_unique<ControlPoint>(nearFirst ? farPosition : nearPosition, 1, camera));
    int mx = 0, my = 0;
    pointerOver(nearPosition, mx, my);
    ControlPoint* picked = pick(points, camera, mx, my);
    ASSERT_NE(picked, nullptr);
    EXPECT_EQ(picked->position, nearPosition);
  }
}

TEST_F(ControlPointGL, PickFindsAPointUnderThePointerAndNoneElsewhere) {
  Camera camera = cameraAt({0, 0, -50}, 90.0f, 0.0f);
  frame(camera);
  ControlPointList points;
  points.push_back(std::make_unique<ControlPoint>(Vec3{-8.0f, 3.0f, 0.0f}, 0, camera));
  points.push_back(std::make_unique<ControlPoint>(Vec3{8.0f, -3.0f, 0.0f}, 1, camera));
  double before[16];
  glGetDoublev(GL_PROJECTION_MATRIX, before);

  for (const auto& target : points) {
    int mx = 0, my = 0;
    pointerOver(target->position, mx, my);
    EXPECT_EQ(pick(points, camera, mx, my), target.get());
  }
  EXPECT_EQ(pick(points, camera, 5, 5), nullptr);
  EXPECT_EQ(pick(ControlPointList{}, camera, 512, 384), nullptr);

  // The selection pass leaves the frame's projection and the render mode as it found them.
  double after[16];
  glGetDoublev(GL_PROJECTION_MATRIX, after);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(before[i], after[i]);
  GLint mode = 0;
  glGetIntegerv(GL_RENDER_MODE, &mode);
  EXPECT_EQ(mode, GL_RENDER);
}

TEST_F(ControlPointGL, DrawShowsTheSelectionColour) {
  Camera camera = cameraAt({0, 0, -30}, 90.0f, 0.0f);
  frame(camera);
  ControlPoint point({0.0f, 0.0f, 0.0f}, 0, camera);
  point.colour[0] = 0.1f;
  point.colour[1] = 0.7f;
  point.colour[2] = 0.3f;
  GLfloat colour[4];
  drawControlPoint(point);
  glGetFloatv(GL_CURRENT_COLOR, colour);
  EXPECT_FLOAT_EQ(colour[1], 0.7f);
  EXPECT_FLOAT_EQ(colour[3], 0.4f);
  point.selected = true;
  drawControlPoint(point);
  glGetFloatv(GL_CURRENT_COLOR, colour);
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(colour[i], 0.8f);
  EXPECT_FLOAT_EQ(colour[3], 0.8f);
}

}  // namespace
