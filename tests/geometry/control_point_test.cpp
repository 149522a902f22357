// The constrained drags of a control point, settled on the CPU when each request arrives,
// and the CPU pick. The agreement with GL's own matrices and selection pass is checked in
// tests/gl/control_point_test.cpp.
#include "geometry/editing/control_point.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

// The window the pointer positions of a test refer to, in pixels.
struct WindowSize {
  int width = 1024;
  int height = 768;
};

// The vertical drag keeps the grabbed height under the pointer: dragged from the point's
// own pixel to the pixel of a spot straight above or below it, the point lands on that spot.
TEST(VerticalDrag, ThePointLandsOnTheSpotUnderThePointer) {
  const WindowSize window;
  const struct {
    Vec3 eye;
    float yaw, pitch;
    Vec3 point;
    float rise;
  } cases[] = {
      {{30, 30, -100}, 80, -15, {-40, 0, -40}, 30},  // a morph corner from the start view
      {{0, 10, -100}, 90, 0, {20, 0, 5}, -12},
      {{0, -40, -80}, 90, 30, {0, 5, 0}, 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
    Camera camera;
    camera.position = c.eye;
    camera.yaw = c.yaw;
    camera.pitch = c.pitch;
    const ViewTransform transform = viewTransform(camera, window.width, window.height);
    const auto from = projectToWindow(transform, {c.point.x, c.point.y, c.point.z});
    const auto to = projectToWindow(transform, {c.point.x, c.point.y + c.rise, c.point.z});
    ASSERT_TRUE(from && to);
    ControlPoint point(c.point, 0, camera);
    point.beginDragY(static_cast<int>(from->x), window.height - static_cast<int>(from->y),
                     window.width, window.height);
    point.dragY(static_cast<int>(to->x), window.height - static_cast<int>(to->y), window.width,
                window.height);
    EXPECT_NEAR(point.position.y, c.point.y + c.rise, 0.3);
    EXPECT_EQ(point.position.x, c.point.x);
    EXPECT_EQ(point.position.z, c.point.z);
  }
}

// Window pixel (x from the left, y from the top) of a world point under the camera.
std::array<double, 2> pixelOf(const Camera& camera, const Vec3& p, int width, int height) {
  const auto w = projectToWindow(viewTransform(camera, width, height), {p.x, p.y, p.z});
  return {w->x, height - w->y};
}

// Every plane drag keeps the grabbed spot under the pointer: after a drag from the point's
// own pixel to another pixel, the point projects onto that pixel. Plane heights above, at
// and below the eye, for the horizontal plane; the vertical planes from the editor views.
TEST(ControlPointDrag, PlaneDragsKeepThePointUnderThePointerOrRefuse) {
  WindowSize window;
  const struct {
    const char* name;
    Vec3 eye;
    float yaw, pitch;
    Vec3 point;
    void (ControlPoint::*begin)(int, int, int, int);
    void (ControlPoint::*step)(int, int, int, int);
    int axis;       // the coordinate the plane holds
    int dx, dy;     // pointer motion in pixels
    bool follows;   // false: the ray cannot reach the plane and nothing moves
  } cases[] = {
      {"XY, front view", {40, 20, -140}, 90, 0, {30, 36.7f, 1}, &ControlPoint::beginDragXY,
       &ControlPoint::dragXY, 2, 40, -25, true},
      {"ZY, side view", {-170, 50, 61}, 0, 0, {1, 60, 41}, &ControlPoint::beginDragZY,
       &ControlPoint::dragZY, 0, -30, 12, true},
      {"XZ, plane below the eye", {0, 50, -100}, 90, -20, {5, 10, 20}, &ControlPoint::beginDragXZ,
       &ControlPoint::dragXZ, 1, 35, 20, true},
      // The camera is below y = 0 but above the plane: refused by a guard on y = 0.
      {"XZ, plane below a low eye", {0, -5, -100}, 90, -10, {5, -30, 40},
       &ControlPoint::beginDragXZ, &ControlPoint::dragXZ, 1, -20, 15, true},
      // Above eye level, looked up at: the ray rises to the plane.
      {"XZ, plane above the eye", {0, 10, -100}, 90, 20, {0, 60, 30}, &ControlPoint::beginDragXZ,
       &ControlPoint::dragXZ, 1, 25, -10, true},
      // Above eye level, every ray of the view falling: none reaches the plane.
      {"XZ, plane above, looking down", {0, 10, -100}, 90, -30, {0, 30, -30},
       &ControlPoint::beginDragXZ, &ControlPoint::dragXZ, 1, 25, -10, false},
      // At eye level a ray meets the plane only at the eye.
      {"XZ, plane at eye level", {0, 10, -100}, 90, -10, {0, 10, -20},
       &ControlPoint::beginDragXZ, &ControlPoint::dragXZ, 1, 25, 30, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Camera camera;
    camera.position = c.eye;
    camera.yaw = c.yaw;
    camera.pitch = c.pitch;
    ControlPoint point(c.point, 0, camera);
    if (!c.follows) {
      // Whatever the pointer does in the window, nothing moves.
      for (int y : {0, 200, 384, 767}) {
        point.beginDragXZ(512, y, window.width, window.height);
        point.dragXZ(512 + c.dx, y + c.dy, window.width, window.height);
        EXPECT_EQ(point.position, c.point);
      }
      continue;
    }
    const auto start = pixelOf(camera, c.point, window.width, window.height);
    const int x0 = static_cast<int>(std::lround(start[0]));
    const int y0 = static_cast<int>(std::lround(start[1]));
    const float plane = c.axis == 0 ? c.point.x : c.axis == 1 ? c.point.y : c.point.z;
    const auto grabbed = pointerOnAxisPlane(viewTransform(camera, window.width, window.height), x0,
                                            window.height - y0, c.axis, plane);
    ASSERT_TRUE(grabbed.has_value());
    (point.*c.begin)(x0, y0, window.width, window.height);
    (point.*c.step)(x0 + c.dx, y0 + c.dy, window.width, window.height);
    // The grabbed spot moved with the point and lies under the new pointer.
    const Vec3 spot = *grabbed + (point.position - c.point);
    const auto now = pixelOf(camera, spot, window.width, window.height);
    EXPECT_NEAR(now[0], x0 + c.dx, 1e-2);
    EXPECT_NEAR(now[1], y0 + c.dy, 1e-2);
    EXPECT_NE(point.position, c.point);
  }
}

// The plane drags never change the coordinate their plane holds; the vertical drag only y.
TEST(ControlPointDrag, EachDragKeepsItsFixedCoordinates) {
  WindowSize window;
  Camera camera;
  camera.position = {10, 40, -120};
  camera.yaw = 80;
  camera.pitch = -15;
  const Vec3 start{12, 5, 3};
  const struct {
    const char* name;
    void (ControlPoint::*begin)(int, int, int, int);
    void (ControlPoint::*step)(int, int, int, int);
    bool keepX, keepY, keepZ;
  } cases[] = {
      {"XY", &ControlPoint::beginDragXY, &ControlPoint::dragXY, false, false, true},
      {"ZY", &ControlPoint::beginDragZY, &ControlPoint::dragZY, true, false, false},
      {"XZ", &ControlPoint::beginDragXZ, &ControlPoint::dragXZ, false, true, false},
      {"Y", &ControlPoint::beginDragY, &ControlPoint::dragY, true, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ControlPoint point(start, 0, camera);
    (point.*c.begin)(500, 420, window.width, window.height);
    (point.*c.step)(560, 380, window.width, window.height);
    EXPECT_NE(point.position, start);
    if (c.keepX) { EXPECT_EQ(point.position.x, start.x); }
    if (c.keepY) { EXPECT_EQ(point.position.y, start.y); }
    if (c.keepZ) { EXPECT_EQ(point.position.z, start.z); }
  }
}

// A step at the begin's own pointer leaves the point where it is; two steps land where the
// second one maps, whatever the first did.
TEST(ControlPointDrag, StepsAreRelativeToTheGrabAndOnlyTheLastCounts) {
  WindowSize window;
  Camera camera;
  camera.position = {40, 20, -140};
  camera.yaw = 90;
  camera.pitch = 0;
  ControlPoint still({30, 30, 1}, 0, camera);
  still.beginDragXY(600, 300, window.width, window.height);
  still.dragXY(600, 300, window.width, window.height);
  EXPECT_NEAR(still.position.x, 30.0f, 1e-4);
  EXPECT_NEAR(still.position.y, 30.0f, 1e-4);

  ControlPoint once({30, 30, 1}, 0, camera);
  ControlPoint twice({30, 30, 1}, 0, camera);
  once.beginDragXY(600, 300, window.width, window.height);
  twice.beginDragXY(600, 300, window.width, window.height);
  once.dragXY(650, 340, window.width, window.height);
  twice.dragXY(100, 700, window.width, window.height);
  twice.dragXY(650, 340, window.width, window.height);
  EXPECT_NEAR(once.position.x, twice.position.x, 1e-4);
  EXPECT_NEAR(once.position.y, twice.position.y, 1e-4);
}

// A drag refused at its begin keeps its grab empty; ending the drag and turning the camera
// so that the ray would now reach the plane must still move nothing: steps after the end
// belong to no gesture.
TEST(ControlPointDrag, RefusedDragStaysRefusedAfterItsEndAndACameraTurn) {
  WindowSize window;
  Camera camera;
  camera.position = {0, 10, -100};
  camera.yaw = 90;
  camera.pitch = 10;  // looking up: the plane y = 0 below the eye is out of reach
  const Vec3 start{0, 0, 0};
  ControlPoint point(start, 0, camera);
  point.beginDragXZ(512, 384, window.width, window.height);
  point.dragXZ(540, 400, window.width, window.height);
  EXPECT_EQ(point.position, start);
  EXPECT_FALSE(point.channelXZ.grabbed);

  point.endDrags();
  camera.pitch = -30;  // now the rays fall onto the plane
  point.dragXZ(540, 400, window.width, window.height);
  point.dragXZ(600, 500, window.width, window.height);
  EXPECT_EQ(point.position, start);
  EXPECT_FALSE(point.channelXZ.active);

  // Within one gesture a refused grab is tried again at each motion, from the press.
  ControlPoint retried(start, 0, camera);
  camera.pitch = 10;
  retried.beginDragXZ(512, 384, window.width, window.height);
  camera.pitch = -30;
  retried.dragXZ(512, 384, window.width, window.height);
  EXPECT_TRUE(retried.channelXZ.grabbed);
  EXPECT_NEAR(retried.position.x, 0.0f, 1e-3);
  EXPECT_NEAR(retried.position.z, 0.0f, 1e-3);
}

// A begin records the pointer with y from the bottom and the coordinates the drag moves.
TEST(ControlPoint, BeginRecordsPointerAndSavedCoordinates) {
  WindowSize window;
  window.height = 600;
  Camera camera;
  ControlPoint point({1.0f, 2.0f, 3.0f}, 4, camera);
  EXPECT_FALSE(point.selected);
  EXPECT_EQ(point.index, 4);
  EXPECT_EQ(point.camera, &camera);

  const struct {
    const char* name;
    void (ControlPoint::*begin)(int, int, int, int);
    DragChannel ControlPoint::*channel;
    float saved0, saved1;
  } channels[] = {
      {"XY", &ControlPoint::beginDragXY, &ControlPoint::channelXY, 1, 2},
      {"ZY", &ControlPoint::beginDragZY, &ControlPoint::channelZY, 3, 2},
      {"XZ", &ControlPoint::beginDragXZ, &ControlPoint::channelXZ, 1, 3},
      {"Y", &ControlPoint::beginDragY, &ControlPoint::channelY, 2, 0},
  };
  for (const auto& c : channels) {
    SCOPED_TRACE(c.name);
    const DragChannel& ch = point.*c.channel;
    EXPECT_FALSE(ch.active);
    (point.*c.begin)(100, 50, window.width, window.height);
    EXPECT_TRUE(ch.active);
    EXPECT_EQ(ch.beginMouse[0], 100);
    EXPECT_EQ(ch.beginMouse[1], 550);
    EXPECT_EQ(ch.saved[0], c.saved0);
    if (c.channel != &ControlPoint::channelY) {
      EXPECT_EQ(ch.saved[1], c.saved1);
    }
  }
  point.endDrags();
  for (const auto& c : channels) EXPECT_FALSE((point.*c.channel).active);
}

// The CPU pick: the nearest sphere the pointer ray meets, none over empty space.
TEST(PickControlPoint, NearestSphereUnderThePointer) {
  Camera camera;
  camera.position = {0, 0, -50};
  camera.yaw = 90;
  camera.pitch = 0;
  ControlPointList points;
  points.push_back(std::make_unique<ControlPoint>(Vec3(0, 0, 10), 0, camera));   // far
  points.push_back(std::make_unique<ControlPoint>(Vec3(0, 0, -10), 1, camera));  // near
  points.push_back(std::make_unique<ControlPoint>(Vec3(20, 5, 0), 2, camera));
  const auto far = pixelOf(camera, points[2]->position, 1024, 768);
  EXPECT_EQ(pickControlPoint(points, camera, 512, 384, 1024, 768), points[1].get());
  EXPECT_EQ(pickControlPoint(points, camera, static_cast<int>(far[0]), static_cast<int>(far[1]),
                             1024, 768),
            points[2].get());
  EXPECT_EQ(pickControlPoint(points, camera, 100, 100, 1024, 768), nullptr);
  EXPECT_EQ(pickControlPoint(points, camera, 512, 384, 1024, 0), nullptr);
}

}  // namespace
