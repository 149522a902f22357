// The arithmetic of the constrained drags, and what the drag requests record. Resolving
// them needs live matrices: see tests/gl/control_point_test.cpp.
#include "geometry/control_point.h"

#include "app/window_system.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

Camera cameraFacing(float yaw, float pitch) {
  Camera camera;
  camera.yaw = yaw;
  camera.pitch = pitch;
  camera.fov = 45.0f;
  camera.aspect = 4.0f / 3.0f;
  return camera;
}

TEST(PointerRayAngles, LinearInPixelsAboutTheIntegerCentre) {
  const Camera camera = cameraFacing(30.0f, -10.0f);
  const struct {
    int mx, my, width, height;
    float elevation, heading;
  } cases[] = {
      {512, 384, 1024, 768, -10.0f, 30.0f},          // centre: the view direction
      {512, 768, 1024, 768, 12.5f, 30.0f},           // top edge: half the field of view up
      {512, 0, 1024, 768, -32.5f, 30.0f},            // bottom edge
      {1024, 384, 1024, 768, -10.0f, 60.0f},         // right edge: half of aspect * fov
      {0, 384, 1024, 768, -10.0f, 0.0f},             // left edge
      {512, 300, 1025, 601, -10.0f, 30.0f},          // odd sizes: the halves are 512, 300
      {768, 576, 1024, 768, 1.25f, 45.0f},           // three quarters across and up
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mx << ", " << c.my << " in " << c.width << " x "
                                      << c.height);
    const RayAngles ray = pointerRayAngles(camera, c.mx, c.my, c.width, c.height);
    EXPECT_NEAR(ray.elevation, c.elevation, 1e-5);
    EXPECT_NEAR(ray.heading, c.heading, 1e-5);
  }
}

TEST(DragProbes, LieInTheDragPlane) {
  const Vec3 eye{1.0f, 2.0f, 3.0f};
  const Vec3 point{11.0f, 5.0f, 13.0f};
  const struct {
    float elevation, heading;
    Vec3 xy, zy;  // expected probes
  } cases[] = {
      // Heading 45, level: r = 10 for both planes.
      {0.0f, 45.0f, {11.0f, 2.0f, 13.0f}, {11.0f, 2.0f, 13.0f}},
      // Elevation 30: r = 10 / cos 30; the probe rises by r sin 30 = 10 tan 30.
      {30.0f, 45.0f, {1.0f + 10.0f, 2.0f + 5.7735027f, 13.0f},
       {11.0f, 2.0f + 5.7735027f, 3.0f + 10.0f}},
      // Heading 135: tan = -1, so r = -10.
      {0.0f, 135.0f, {-9.0f, 2.0f, 13.0f}, {11.0f, 2.0f, -7.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "elevation " << c.elevation << " heading " << c.heading);
    const RayAngles ray{c.elevation, c.heading};
    const Vec3 xy = probeXY(eye, point, ray);
    const Vec3 zy = probeZY(eye, point, ray);
    EXPECT_EQ(xy.z, point.z);
    EXPECT_EQ(zy.x, point.x);
    EXPECT_NEAR(xy.x, c.xy.x, 1e-4);
    EXPECT_NEAR(xy.y, c.xy.y, 1e-4);
    EXPECT_NEAR(zy.y, c.zy.y, 1e-4);
    EXPECT_NEAR(zy.z, c.zy.z, 1e-4);
  }
}

// At heading 0 tan is exactly 0. (At 180 degrees the rounded radians leave tan a tiny
// non-zero value: the probe is finite but far away.)
TEST(DragProbes, NotFiniteWithTheHeadingAlongTheXAxis) {
  const Vec3 eye{0.0f, 0.0f, 0.0f};
  for (float elevation : {10.0f, 0.0f, -30.0f}) {
    SCOPED_TRACE(elevation);
    const RayAngles ray{elevation, 0.0f};
    EXPECT_FALSE(isFinite(probeXY(eye, {3.0f, 1.0f, 5.0f}, ray)));
    EXPECT_FALSE(isFinite(probeZY(eye, {3.0f, 1.0f, 5.0f}, ray)));
    EXPECT_FALSE(isFinite(probeXY(eye, {3.0f, 1.0f, 0.0f}, ray)));  // 0 / 0
  }
}

TEST(DragProbes, XZProbeFollowsTheCameraHeading) {
  const Vec3 eye{1.0f, 10.0f, 2.0f};
  const struct {
    float elevation, yaw;
    Vec3 expected;
  } cases[] = {
      {-45.0f, 0.0f, {11.0f, 0.0f, 2.0f}},   // ten down over ten along +x
      {-45.0f, 90.0f, {1.0f, 0.0f, 12.0f}},  // along +z
      {-45.0f, 180.0f, {-9.0f, 0.0f, 2.0f}},
      {-60.0f, 0.0f, {1.0f + 10.0f / std::sqrt(3.0f), 0.0f, 2.0f}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "elevation " << c.elevation << " yaw " << c.yaw);
    const Vec3 probe = probeXZ(eye, {5.0f, 0.0f, 7.0f}, c.elevation, c.yaw);
    EXPECT_EQ(probe.y, 0.0f);
    EXPECT_NEAR(probe.x, c.expected.x, 1e-4);
    EXPECT_NEAR(probe.z, c.expected.z, 1e-4);
  }
}

TEST(DragProbes, XZGuard) {
  const struct {
    float eyeY, elevation;
    bool blocked;
  } cases[] = {
      {5.0f, 0.0f, true},   {5.0f, 10.0f, true},   {5.0f, -10.0f, false},
      {-5.0f, 10.0f, false}, {-5.0f, -10.0f, true}, {-5.0f, 0.0f, true},
      {0.0f, 10.0f, true},  {0.0f, -10.0f, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "eye y " << c.eyeY << " elevation " << c.elevation);
    EXPECT_EQ(xzDragBlocked(c.eyeY, c.elevation), c.blocked);
  }
}

TEST(VerticalDrag, HeightOfThePointerRayOverThePoint) {
  const struct {
    Vec3 eye;
    float yaw, elevation;
    Vec3 point;
    float height;
  } cases[] = {
      {{0, 10, 0}, 0.0f, 45.0f, {20, 0, 5}, 30.0f},     // D = 20 along +x; sideways 5 ignored
      {{0, 10, 0}, 0.0f, -45.0f, {20, 0, 5}, -10.0f},
      {{0, 10, 0}, 0.0f, 0.0f, {20, 3, 5}, 10.0f},      // a level ray stays at eye height
      {{0, 10, 0}, 90.0f, 45.0f, {20, 0, 5}, 15.0f},    // along +z: D = 5
      {{0, 10, 0}, 0.0f, 45.0f, {-20, 0, 5}, 30.0f},    // behind the eye: |D|
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " elevation " << c.elevation);
    EXPECT_NEAR(verticalDragHeight(c.eye, c.yaw, c.point, c.elevation), c.height, 1e-4);
  }
}

// Requests store the pointer with y from the bottom and the coordinates the drag moves.
TEST(ControlPoint, RequestsRecordPointerAndSavedCoordinates) {
  FakeWindow window;
  window.height = 600;
  useFakeWindow(&window);
  Camera camera;
  ControlPoint point({1.0f, 2.0f, 3.0f}, 4, camera);
  EXPECT_FALSE(point.selected);
  EXPECT_EQ(point.index, 4);
  EXPECT_EQ(point.camera, &camera);

  const struct {
    const char* name;
    void (ControlPoint::*begin)(int, int);
    void (ControlPoint::*step)(int, int);
    DragChannel ControlPoint::*channel;
    float saved0, saved1;
  } channels[] = {
      {"XY", &ControlPoint::beginDragXY, &ControlPoint::dragXY, &ControlPoint::channelXY, 1, 2},
      {"ZY", &ControlPoint::beginDragZY, &ControlPoint::dragZY, &ControlPoint::channelZY, 3, 2},
      {"XZ", &ControlPoint::beginDragXZ, &ControlPoint::dragXZ, &ControlPoint::channelXZ, 1, 3},
      {"Y", &ControlPoint::beginDragY, &ControlPoint::dragY, &ControlPoint::channelY, 2, 0},
  };
  for (const auto& c : channels) {
    SCOPED_TRACE(c.name);
    const DragChannel& ch = point.*c.channel;
    EXPECT_FALSE(ch.beginPending || ch.stepPending);
    (point.*c.begin)(100, 50);
    EXPECT_TRUE(ch.beginPending);
    EXPECT_FALSE(ch.stepPending);
    EXPECT_EQ(ch.beginMouse[0], 100);
    EXPECT_EQ(ch.beginMouse[1], 550);
    EXPECT_EQ(ch.saved[0], c.saved0);
    if (c.channel != &ControlPoint::channelY) {
      EXPECT_EQ(ch.saved[1], c.saved1);
    }
    (point.*c.step)(300, 20);
    (point.*c.step)(310, 25);  // only the last step before a draw counts
    EXPECT_TRUE(ch.stepPending);
    EXPECT_EQ(ch.stepMouse[0], 310);
    EXPECT_EQ(ch.stepMouse[1], 575);
  }
  useFakeWindow(nullptr);
}

}  // namespace
