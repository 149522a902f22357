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
