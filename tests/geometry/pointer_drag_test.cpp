#include "geometry/pointer_drag.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kHeight = 768;

TEST(RayPitch, MiddleRowIsThePitchAndTheEdgesAddHalfTheFieldOfView) {
  const Camera camera;  // fov 45, pitch -15
  EXPECT_DOUBLE_EQ(rayPitch(kHeight / 2, kHeight, camera.fov, camera.pitch), camera.pitch);
  EXPECT_DOUBLE_EQ(rayPitch(kHeight, kHeight, camera.fov, camera.pitch), camera.pitch + 22.5);
  EXPECT_DOUBLE_EQ(rayPitch(0, kHeight, camera.fov, camera.pitch), camera.pitch - 22.5);
  // Odd heights: the half is rounded down before the subtraction.
  EXPECT_DOUBLE_EQ(rayPitch(3, 7, 70.0f, 0.0f), 0.0);
}

// The probe lies on the plane, straight ahead along the yaw, where the ray reaches it.
TEST(HorizontalDragProbe, LiesWhereTheRayMeetsThePlaneHeight) {
  Camera camera;
  camera.position = Vec3(1.0f, 10.0f, 2.0f);
  camera.yaw = 30.0f;
  camera.pitch = -45.0f;
  const auto probe = horizontalDragProbe(camera, 4.0f, kHeight / 2, kHeight);
  ASSERT_TRUE(probe.has_value());
  EXPECT_EQ(probe->y, 4.0f);
  const Vec3 flat = *probe - camera.position;
  EXPECT_NEAR(std::hypot(flat.x, flat.z), 6.0, 1e-5);  // 45 degrees down over a drop of 6
  EXPECT_NEAR(std::atan2(flat.z, flat.x) * 180.0 / M_PI, 30.0, 1e-4);
}

TEST(HorizontalDragProbe, SkipsRaysThatCannotReachThePlaneSide) {
  struct Case {
    float cameraY;
    float pitch;
    int row;
    int height;
    bool found;
  };
  const Case cases[] = {
      {10.0f, -20.0f, kHeight / 2, kHeight, true},   // above, looking down
      {10.0f, 0.0f, kHeight / 2, kHeight, false},    // above, level ray
      {10.0f, -10.0f, kHeight, kHeight, false},      // above, top row rises
      {0.0f, -20.0f, kHeight / 2, kHeight, false},   // on y = 0: never, falling ...
      {0.0f, 20.0f, kHeight / 2, kHeight, false},    // ... or rising
      {-5.0f, 20.0f, kHeight / 2, kHeight, true},    // below, looking up
      {-5.0f, -20.0f, kHeight / 2, kHeight, false},  // below, looking down
      {10.0f, -20.0f, 0, 0, false},                  // no window height
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "y " << c.cameraY << " pitch " << c.pitch << " row " << c.row);
    Camera camera;
    camera.position = Vec3(0.0f, c.cameraY, 0.0f);
    camera.pitch = c.pitch;
    EXPECT_EQ(horizontalDragProbe(camera, 0.0f, c.row, c.height).has_value(), c.found);
  }
}

TEST(HeightUnderPointer, RisesWithTheRowAndUsesTheDistanceAlongTheHeading) {
  Camera camera;
  camera.position = Vec3(0.0f, 5.0f, 0.0f);
  camera.yaw = 0.0f;    // looking along +x
  camera.pitch = 0.0f;
  // Ahead and behind give the same magnitude of distance; sideways offsets do not count.
  for (const Vec3& center : {Vec3(8.0f, 0.0f, 3.0f), Vec3(-8.0f, 1.0f, -4.0f)}) {
    const auto middle = heightUnderPointer(camera, center, kHeight / 2, kHeight);
    ASSERT_TRUE(middle.has_value());
    EXPECT_DOUBLE_EQ(*middle, 5.0);
    const auto top = heightUnderPointer(camera, center, kHeight, kHeight);
    ASSERT_TRUE(top.has_value());
    EXPECT_NEAR(*top, 5.0 + std::tan(22.5 * M_PI / 180.0) * 8.0, 1e-9);
  }
  EXPECT_FALSE(heightUnderPointer(camera, Vec3(8.0f, 0.0f, 0.0f), 100, 0).has_value());
}

TEST(HeightUnderPointer, RefusesHeightsBeyondTheFloatRange) {
  Camera camera;
  camera.position = Vec3(0.0f, 0.0f, 0.0f);
  camera.yaw = 0.0f;
  camera.pitch = 89.8f;  // with fov 0.4 the top row looks straight up: tan is about 1e7
  camera.fov = 0.4f;
  const auto h = heightUnderPointer(camera, Vec3(3.0e38f, 0.0f, 0.0f), kHeight, kHeight);
  EXPECT_FALSE(h.has_value());
}

}  // namespace
