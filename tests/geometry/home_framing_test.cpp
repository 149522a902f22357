/*
 * Checks that the eye position computed for a set of points shows the whole set from the fixed
 * home direction. Each position from framingPosition is fed back through projectForView with the
 * same angles, field of view and aspect, so the two functions have to agree on the camera. The
 * sets range from a single point to boxes far from the origin, and input that cannot be framed has
 * to give no position.
 */
#include "geometry/view/home_framing.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// The corners of the box from lo to hi.
std::vector<Vec3> boxCorners(const Vec3& lo, const Vec3& hi) {
  std::vector<Vec3> corners;
  // The bits of k pick the high or low side per axis; k = 5 gives (hi.x, lo.y, hi.z).
  for (int k = 0; k < 8; ++k)
    corners.push_back({(k & 4) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 1) ? hi.z : lo.z});
  return corners;
}

struct Case {
  std::string name;
  std::vector<Vec3> points;
};

std::vector<Case> cases() {
  std::vector<Case> all = {
      {"teapot-sized box at the origin", boxCorners({-40, 0, -25}, {40, 40, 25})},
      {"revolution surface", boxCorners({-70, -40, -70}, {70, 40, 70})},
      {"one point", {{5, 6, 7}}},
      {"flat row along x", {{-500, 0, 0}, {500, 0, 0}}},
      {"tall thin column", {{0, -300, 0}, {0, 300, 0}}},
      {"far away, behind the start camera", boxCorners({1000, 2000, -9000}, {1010, 2100, -8900})},
      {"deep along the view", {{0, 0, 0}, {17.4f, -26.5f, 98.5f}, {-17.4f, 26.5f, -98.5f}}},
  };
  // A scattered cloud, deterministic.
  std::vector<Vec3> cloud;
  // Whole numbers this small are exact in a float, so the cloud is the same on each run; i = 3
  // gives (-40, 25, 13).
  for (int i = 0; i < 200; ++i)
    cloud.push_back({std::fmod(i * 37.0f, 101.0f) - 50, std::fmod(i * 53.0f, 67.0f), std::fmod(i * 11.0f, 89.0f) - 20});
  all.push_back({"cloud", cloud});
  return all;
}

TEST(HomeFraming, EveryPointProjectsInsideTheMargin) {
  const float aspects[] = {4.0f / 3.0f, 0.5f, 2.5f};
  for (const Case& c : cases()) {
    for (float aspect : aspects) {
      SCOPED_TRACE(c.name + ", aspect " + std::to_string(aspect));
      const std::optional<Vec3> eye = framingPosition(c.points, kHomeYaw, kHomePitch, 45.0f, aspect, kHomeMargin, 1.0f);
      ASSERT_TRUE(eye.has_value());
      double widest = 0.0;
      for (const Vec3& p : c.points) {
        const Vec3 ndc = projectForView(p, *eye, kHomeYaw, kHomePitch, 45.0f, aspect);
        // The bounds on x and y are not enough by themselves, since a perspective divide can bring
        // a point behind the eye within them too.
        EXPECT_GT(ndc.z, 1.0f);
        EXPECT_LE(std::fabs(ndc.x), 1.0f - kHomeMargin);
        EXPECT_LE(std::fabs(ndc.y), 1.0f - kHomeMargin);
        widest = std::max({widest, std::fabs(double(ndc.x)), std::fabs(double(ndc.y))});
      }
      // The fit is snug: a set with any extent reaches well towards the margin on one axis.
      if (c.points.size() > 1) {
        // A lone point has no extent and may project to the very centre, so it is left out; for
        // the rest this catches an eye set needlessly far back.
        EXPECT_GT(widest, 0.3);
      }
    }
  }
}

TEST(HomeFraming, TheEyeLooksAtTheMiddleOfTheSet) {
  const std::vector<Vec3> points = boxCorners({-10, -10, -10}, {10, 10, 10});
  const std::optional<Vec3> eye = framingPosition(points, kHomeYaw, kHomePitch, 45.0f, 4.0f / 3.0f, kHomeMargin, 1.0f);
  ASSERT_TRUE(eye.has_value());
  const Vec3 middle = projectForView({0, 0, 0}, *eye, kHomeYaw, kHomePitch, 45.0f, 4.0f / 3.0f);
  EXPECT_NEAR(middle.x, 0.0f, 1e-4f);
  EXPECT_NEAR(middle.y, 0.0f, 1e-4f);
}

TEST(HomeFraming, NothingToFrame) {
  EXPECT_FALSE(framingPosition({}, kHomeYaw, kHomePitch, 45.0f, 1.0f, kHomeMargin, 1.0f).has_value());
  // A coordinate that is not a number refuses the set, as does a zero view angle below.
  EXPECT_FALSE(framingPosition({{NAN, 0, 0}}, kHomeYaw, kHomePitch, 45.0f, 1.0f, kHomeMargin, 1.0f).has_value());
  EXPECT_FALSE(framingPosition({{0, 0, 0}}, kHomeYaw, kHomePitch, 0.0f, 1.0f, kHomeMargin, 1.0f).has_value());
}

}  // namespace
