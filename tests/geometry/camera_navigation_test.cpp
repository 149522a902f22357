#include "geometry/view/camera_navigation.h"

#include "camera_at.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

Camera posed(const Camera& from, const CameraPose& pose) {
  Camera camera = from;
  camera.position = pose.position;
  camera.yaw = pose.yaw;
  camera.pitch = pose.pitch;
  return camera;
}

DVec3 windowPoint(const Camera& camera, const Vec3& p) {
  return *projectToWindow(viewTransform(camera, kWidth, kHeight), {p.x, p.y, p.z});
}

// The pivot keeps its window point through orbits of every size and direction, from views
// level, lowered and raised, and with pivots in the middle of the view and off to a side.
TEST(OrbitAbout, ThePivotStaysAtTheSameWindowPoint) {
  const struct {
    Camera camera;
    Vec3 pivot;
    float yaw, pitch;
  } cases[] = {
      {cameraAt({30, 30, -100}, 80, -15), {0, 10, 0}, 40, 0},
      {cameraAt({30, 30, -100}, 80, -15), {0, 10, 0}, -170, 30},
      {cameraAt({30, 30, -100}, 80, -15), {-20, 0, 15}, 25, -40},  // off the view's middle
      {cameraAt({0, 0, -50}, 90, 0), {10, -5, 0}, 300, 10},
      {cameraAt({100, 80, 100}, -135, -35), {0, 0, 0}, -60, 50},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "yaw " << c.yaw << " pitch " << c.pitch);
    const DVec3 before = windowPoint(c.camera, c.pivot);
    const Camera after = posed(c.camera, orbitAbout(c.camera, c.pivot, c.yaw, c.pitch));
    const DVec3 now = windowPoint(after, c.pivot);
    EXPECT_NEAR(now.x, before.x, 0.02);
    EXPECT_NEAR(now.y, before.y, 0.02);
    // And at the same distance from the eye.
    EXPECT_NEAR(length(after.position - c.pivot), length(c.camera.position - c.pivot), 1e-3);
    EXPECT_GT(after.yaw, -180.0f);
    EXPECT_LE(after.yaw, 180.0f);
  }
}

// The pitch stops at its limit, never past it; the pivot still keeps its place there.
TEST(OrbitAbout, ThePitchStopsAtItsLimit) {
  const Camera camera = cameraAt({0, 20, -80}, 90, -15);
  const Vec3 pivot{0, 0, 0};
  for (const float turn : {200.0f, -200.0f, 74.0f, -74.8f}) {
    SCOPED_TRACE(turn);
    const Camera after = posed(camera, orbitAbout(camera, pivot, 0.0f, turn));
    EXPECT_LE(std::fabs(static_cast<double>(after.pitch)), 89.8);
    EXPECT_NEAR(std::fabs(after.pitch), std::fmin(89.8f, std::fabs(-15.0f + turn)), 1e-3);
    const DVec3 before = windowPoint(camera, pivot);
    const DVec3 now = windowPoint(after, pivot);
    EXPECT_NEAR(now.x, before.x, 0.05);
    EXPECT_NEAR(now.y, before.y, 0.05);
  }
  EXPECT_LT(static_cast<double>(pitchLimit()), 89.8);
  EXPECT_GT(pitchLimit(), 89.79f);
}

// A step in covers the share of the distance along the line to the target, which so keeps
// its window point; however many steps, the eye never reaches or passes it; out undoes in.
TEST(ZoomTowards, NeverPassesTheTargetAndKeepsItsWindowPoint) {
  const Camera camera = cameraAt({30, 30, -100}, 80, -15);
  const Vec3 target{-12, 4, 9};
  const Vec3 in = zoomTowards(camera.position, target, 1, 0.2f, 1.0f);
  EXPECT_NEAR(length(target - in), 0.8f * length(target - camera.position), 1e-3);
  Camera zoomed = camera;
  zoomed.position = in;
  const DVec3 before = windowPoint(camera, target);
  const DVec3 now = windowPoint(zoomed, target);
  EXPECT_NEAR(now.x, before.x, 0.02);
  EXPECT_NEAR(now.y, before.y, 0.02);

  const Vec3 far = zoomTowards(camera.position, target, 1000, 0.2f, 2.0f);
  const float left = length(target - far);
  EXPECT_GE(left, 2.0f);         // a step that would come closer than 2 is not taken
  EXPECT_LT(left, 2.0f / 0.8f);  // and every step before it was
  // Still on the side it started from.
  EXPECT_GT(dot(target - far, target - camera.position), 0.0f);

  const Vec3 back = zoomTowards(in, target, -1, 0.2f, 1.0f);
  EXPECT_NEAR(back.x, camera.position.x, 1e-3);
  EXPECT_NEAR(back.y, camera.position.y, 1e-3);
  EXPECT_NEAR(back.z, camera.position.z, 1e-3);
}

// The grabbed spot follows the pointer: after the pan it lies at the pixel the ray came through.
TEST(PanToRay, TheGrabbedSpotLandsUnderThePointer) {
  const Camera camera = cameraAt({30, 30, -100}, 80, -15);
  const Vec3 grab{5, 8, -2};
  const DVec3 start = windowPoint(camera, grab);
  for (const auto& to : {std::pair<double, double>{start.x + 150, start.y - 60},
                         std::pair<double, double>{10, 700}}) {
    const Ray ray = pointerRay(viewTransform(camera, kWidth, kHeight), to.first, to.second);
    const std::optional<Vec3> eye = panToRay(camera, grab, ray);
    ASSERT_TRUE(eye);
    Camera panned = camera;
    panned.position = *eye;
    const DVec3 now = windowPoint(panned, grab);
    EXPECT_NEAR(now.x, to.first, 0.02);
    EXPECT_NEAR(now.y, to.second, 0.02);
    EXPECT_EQ(panned.yaw, camera.yaw);
  }
  // A spot behind the eye cannot be grabbed.
  const Ray ray = pointerRay(viewTransform(camera, kWidth, kHeight), 512, 384);
  EXPECT_FALSE(panToRay(camera, camera.position - camera.direction() * 10.0f, ray));
}

TEST(NearestMeshHit, TheNearestTriangleInFrontOfTheEye) {
  TriangleMesh mesh;
  for (const float z : {10.0f, 5.0f, -5.0f}) {  // two in front, one behind
    MeshVertex& a = mesh.addVertex({-1, -1, z});
    MeshVertex& b = mesh.addVertex({1, -1, z});
    MeshVertex& c = mesh.addVertex({0, 1, z});
    mesh.addFace(a, b, c);
  }
  const Ray ahead{{0, 0, 0}, {0, 0, 1}};
  const std::optional<Vec3> hit = nearestMeshHit(ahead, {&mesh});
  ASSERT_TRUE(hit);
  EXPECT_NEAR(hit->z, 5.0f, 1e-5);
  EXPECT_FALSE(nearestMeshHit(Ray{{5, 5, 0}, {0, 0, 1}}, {&mesh}));
  EXPECT_FALSE(nearestMeshHit(ahead, {}));
}

}  // namespace
