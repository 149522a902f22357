#include "geometry/editing/pointer_drag.h"

#include "geometry/view/camera.h"

#include "camera_at.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// The height is exact: a spot on the vertical line through the point, seen at its own pixel,
// gives back its own height, for level, lowered and raised views, ahead, aside and below.
TEST(HeightOnFacingPlane, GivesTheHeightOfTheSpotUnderThePointer) {
  const struct {
    const char* name;
    Camera camera;
    Vec3 point;
    float rise;  // height of the spot above the point
  } cases[] = {
      {"start view", cameraAt({30, 30, -100}, 80, -15), {0, 10, 0}, 25.0f},
      {"level view, spot below", cameraAt({0, 5, -80}, 90, 0), {12, 0, 3}, -9.0f},
      {"looking up", cameraAt({0, -20, -60}, 90, 35), {-8, 10, 10}, 14.0f},
      {"steeply down, point aside", cameraAt({50, 200, 50}, -135, -70), {30, 0, 20}, 40.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const ViewTransform transform = viewTransform(c.camera, kWidth, kHeight);
    const Vec3 spot = c.point + Vec3(0.0f, c.rise, 0.0f);
    const auto pixel = projectToWindow(transform, {spot.x, spot.y, spot.z});
    ASSERT_TRUE(pixel);
    // Whole pixels, as the pointer gives them: within the height of half a pixel at the spot.
    const int x = static_cast<int>(std::lround(pixel->x));
    const int yb = static_cast<int>(std::lround(pixel->y));
    const std::optional<float> h = heightOnFacingPlane(transform, c.camera.yaw, c.point, x, yb);
    ASSERT_TRUE(h);
    EXPECT_NEAR(*h, spot.y, 0.25);
    // Across a row the height does not change: the plane faces the heading.
    const std::optional<float> aside =
        heightOnFacingPlane(transform, c.camera.yaw, c.point, x + 200, yb);
    ASSERT_TRUE(aside);
    EXPECT_NEAR(*aside, *h, 1e-3);
  }
}

// The literal numbers of the fault: in a 400 x 200 window a Ctrl-drag 445 pixels upwards
// took the angle past 90 degrees and threw the teapot 7,100 units down. Rows past an edge
// keep the edge's height, and heights rise with the row.
TEST(HeightOnFacingPlane, RowsBeyondTheWindowKeepTheEdgeHeight) {
  const Camera camera = cameraAt({30, 30, -100}, 80, -15);
  const ViewTransform transform = viewTransform(camera, 400, 200);
  const Vec3 teapot{0, 0, 0};
  const auto at = [&](int yb) { return heightOnFacingPlane(transform, camera.yaw, teapot, 200, yb); };
  ASSERT_TRUE(at(100) && at(200) && at(200 + 445) && at(-5000));
  EXPECT_GT(*at(200), *at(100));
  EXPECT_EQ(*at(200 + 445), *at(200));
  EXPECT_EQ(*at(-5000), *at(0));
  float last = *at(0);
  for (int yb = 10; yb <= 200; yb += 10) {
    EXPECT_GT(*at(yb), last) << "row " << yb;
    last = *at(yb);
  }
}

// Refused: a ray running along the plane (pitch 60 with a 60-degree field of view: the top
// row's ray points straight up, parallel to every upright plane), a point behind the eye,
// and a window without pixels.
TEST(HeightOnFacingPlane, RefusesParallelRaysAndPointsBehindTheEye) {
  Camera camera = cameraAt({0, 0, 0}, 0, 60);
  camera.fov = 60.0f;
  const ViewTransform steep = viewTransform(camera, kWidth, kHeight);
  EXPECT_FALSE(heightOnFacingPlane(steep, camera.yaw, {50, 0, 0}, 512, kHeight));
  EXPECT_TRUE(heightOnFacingPlane(steep, camera.yaw, {50, 0, 0}, 512, kHeight / 2));

  const Camera level = cameraAt({0, 0, 0}, 0, 0);
  const ViewTransform transform = viewTransform(level, kWidth, kHeight);
  EXPECT_FALSE(heightOnFacingPlane(transform, level.yaw, {-30, 0, 0}, 512, 384));
  EXPECT_FALSE(heightOnFacingPlane(viewTransform(level, 0, 0), level.yaw, {30, 0, 0}, 0, 0));
}

TEST(DragRadians, FullPrecisionPi) {
  EXPECT_DOUBLE_EQ(dragRadians(180.0), 3.141592653589793);
  EXPECT_DOUBLE_EQ(dragRadians(-90.0), -3.141592653589793 / 2.0);
}

}  // namespace
