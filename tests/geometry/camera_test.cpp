/*
 * Pins down how yaw and pitch, in degrees, set the view direction, and how steps change the
 * camera's position and angles. The locked flag gates the moving and turning calls, and their bool
 * reports that gate alone, not whether anything changed. The two angles treat their ends
 * differently: a pitch step is refused, a yaw step wraps. Tests write the angle fields directly to
 * choose a start, which goes past those checks.
 */
#include "geometry/view/camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST(Camera, LockedOperationsReportFalseAndChangeNothing) {
  // The -200 step is beyond the pitch limit too, but an unlocked camera answers true to such a
  // step, so false here must come from the lock.
  const std::function<bool(Camera&)> operations[] = {
      [](Camera& c) { return c.move(5.0f); },   [](Camera& c) { return c.move(-5.0f); },
      [](Camera& c) { return c.strafe(3.0f); }, [](Camera& c) { return c.addYaw(10.0f); },
      [](Camera& c) { return c.addPitch(5.0f); }, [](Camera& c) { return c.addPitch(-200.0f); },
  };
  for (const auto& operation : operations) {
    Camera camera;
    camera.locked = true;
    const Camera before = camera;
    EXPECT_FALSE(operation(camera));
    EXPECT_EQ(camera.position, before.position);
    EXPECT_EQ(camera.yaw, before.yaw);
    EXPECT_EQ(camera.pitch, before.pitch);
    EXPECT_TRUE(camera.locked);
  }
}

TEST(Camera, UnlockedOperationsReportTrue) {
  Camera camera;
  EXPECT_TRUE(camera.move(1.0f));
  EXPECT_TRUE(camera.strafe(1.0f));
  EXPECT_TRUE(camera.addYaw(1.0f));
  EXPECT_TRUE(camera.addPitch(1.0f));
  // A refused pitch step is still not a locked camera.
  EXPECT_TRUE(camera.addPitch(500.0f));
}

TEST(Camera, PitchStepsPastTheLimitAreDroppedWhole) {
  struct Case {
    float start;
    float step;
    float expected;
  };
  // A step counts only if the sum stays within 89.8 either way: 80 - 170 = -90 is outside, so the
  // pitch remains 80 rather than stopping at -89.8.
  const Case cases[] = {
      {89.0f, 1.0f, 89.0f},      // would reach 90: dropped, not clamped
      {89.0f, 0.5f, 89.5f},
      {-89.0f, -1.0f, -89.0f},
      {-89.0f, -0.5f, -89.5f},
      {0.0f, 89.79f, 89.79f},
      {0.0f, 89.8f, 0.0f},       // the float nearest 89.8 lies above 89.8
      {0.0f, -89.8f, 0.0f},
      {80.0f, -170.0f, 80.0f},
  };
  for (const Case& c : cases) {
    Camera camera;
    camera.pitch = c.start;
    camera.addPitch(c.step);
    EXPECT_FLOAT_EQ(camera.pitch, c.expected) << "start " << c.start << " step " << c.step;
  }
  // The float just above 89.8 is refused, the one just below accepted.
  ASSERT_GT(static_cast<double>(89.8f), 89.8);
  Camera below;
  // From 0 the sum is exact, so the result can be compared with the very float passed in.
  below.pitch = 0.0f;
  below.addPitch(std::nextafter(89.8f, 0.0f));
  EXPECT_EQ(below.pitch, std::nextafter(89.8f, 0.0f));
}

TEST(Camera, YawWrapsFromTheOppositeEndPlusTheStep) {
  struct Case {
    float start;
    float step;
    float expected;
  };
  // A step that reaches or crosses an end restarts at the opposite end and adds the whole step,
  // whatever the start was: 179 + 2 gives -180 + 2 = -178, not -179. Landing exactly on the end
  // wraps too: 170 + 10 gives -170.
  const Case cases[] = {
      {179.0f, 2.0f, -178.0f},  {-179.0f, -2.0f, 178.0f}, {170.0f, 10.0f, -170.0f},
      {-170.0f, -10.0f, 170.0f}, {80.0f, 45.0f, 125.0f},   {100.0f, 79.5f, 179.5f},
      {-100.0f, -79.5f, -179.5f}, {0.0f, -30.0f, -30.0f},
  };
  for (const Case& c : cases) {
    Camera camera;
    camera.yaw = c.start;
    camera.addYaw(c.step);
    EXPECT_FLOAT_EQ(camera.yaw, c.expected) << "start " << c.start << " step " << c.step;
  }
}

TEST(Camera, DirectionFollowsYawAndPitch) {
  struct Case {
    float yaw;
    float pitch;
    Vec3 expected;
  };
  const float h = std::sqrt(0.5f);
  // Yaw 0 looks along +x and yaw 90 along +z; positive pitch raises y. Yaw 90 with pitch -45 gives
  // y = sin(-45) = -h and z = cos(-45) = h.
  const Case cases[] = {
      {0.0f, 0.0f, {1.0f, 0.0f, 0.0f}},   {90.0f, 0.0f, {0.0f, 0.0f, 1.0f}},
      {-90.0f, 0.0f, {0.0f, 0.0f, -1.0f}}, {0.0f, 45.0f, {h, h, 0.0f}},
      {90.0f, -45.0f, {0.0f, -h, h}},      {45.0f, 0.0f, {h, 0.0f, h}},
  };
  for (const Case& c : cases) {
    Camera camera;
    camera.yaw = c.yaw;
    camera.pitch = c.pitch;
    expectNear(camera.direction(), c.expected);
    expectNear(camera.lookTarget(), camera.position + c.expected);
  }
}

TEST(Camera, MoveGoesAlongTheViewDirection) {
  const float angles[][2] = {{80.0f, -15.0f}, {0.0f, 0.0f}, {-135.0f, 60.0f}, {33.0f, -89.0f}};
  for (const auto& a : angles) {
    Camera camera;
    camera.yaw = a[0];
    camera.pitch = a[1];
    const Vec3 start = camera.position;
    camera.move(2.0f);
    const Vec3 step = camera.position - start;
    EXPECT_NEAR(length(step), 2.0f, 1e-4f);
    expectNear(step, camera.direction() * 2.0f, 1e-4f);
    camera.move(-2.0f);
    expectNear(camera.position, start, 1e-4f);
  }
}

TEST(Camera, StrafeMovesRightAndKeepsHeight) {
  const float pitches[] = {-60.0f, -15.0f, 0.0f, 45.0f, 89.5f};
  const float yaws[] = {0.0f, 90.0f, 80.0f, -120.0f};
  for (const float pitch : pitches) {
    for (const float yaw : yaws) {
      Camera camera;
      camera.yaw = yaw;
      camera.pitch = pitch;
      const Vec3 start = camera.position;
      camera.strafe(2.0f);
      EXPECT_EQ(camera.position.y, start.y);
      // Right of the view, parallel to the ground: the view direction crossed with +y.
      const Vec3 d = camera.direction();
      Vec3 right = cross(d, Vec3{0.0f, 1.0f, 0.0f});
      // The cross product is cos(pitch) long, 0.5 at pitch -60, so it needs scaling to unit length
      // before the comparison.
      right = right * (1.0f / length(right));
      expectNear(camera.position - start, right * 2.0f, 1e-4f);
      EXPECT_EQ(camera.yaw, yaw);
      EXPECT_EQ(camera.pitch, pitch);
    }
  }
}

TEST(Camera, AspectFollowsTheWindowExceptAtZeroHeight) {
  Camera camera;
  camera.setAspect(1280, 1024);
  EXPECT_FLOAT_EQ(camera.aspect, 1.25f);
  // A zero height keeps the previous ratio, where dividing by it would give infinity. A zero width
  // is an ordinary division: 0 / 600 = 0.
  camera.setAspect(800, 0);  // minimised window
  EXPECT_FLOAT_EQ(camera.aspect, 1.25f);
  EXPECT_TRUE(std::isfinite(camera.aspect));
  camera.setAspect(0, 600);
  EXPECT_FLOAT_EQ(camera.aspect, 0.0f);
}

}  // namespace
