// The control net a patch draws over its mesh.
#include "geometry/surfaces/bezier_patch.h"
#include "render/patch_drawing.h"

#include "gl_test_window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

namespace {

class PatchDrawGL : public ::testing::Test {
 protected:
  void SetUp() override {
    gltest::resetState();
    gltest::clearFrame();
    // Above the patch, looking down at it.
    camera.position = {1.5f, 25.0f, -12.0f};
    camera.yaw = 90.0f;
    camera.pitch = -60.0f;
    gltest::loadProjection(camera);
    gltest::loadCameraModelview(camera);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) points[4 * r + c] = {float(c), 0.3f * float((r + c) % 2), float(r)};
    std::array<Vec3*, 16> refs;
    for (int k = 0; k < 16; ++k) refs[k] = &points[k];
    patch = std::make_unique<BezierPatch>(refs);
    shown.showFaces = false;  // only the net goes to the rasteriser
  }

  // The control point (row, column) whose window position is nearest to `p`.
  std::pair<int, int> nearestPoint(const Vec3& p) const {
    double best = 1e30;
    std::pair<int, int> found{-1, -1};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        double x, y, depth;
        gltest::projectToWindow(points[4 * r + c], x, y, depth);
        const double d = std::hypot(x - p.x, y - p.y);
        if (d < best) {
          best = d;
          found = {r, c};
        }
      }
    EXPECT_LT(best, 1e-2);
    return found;
  }

  Camera camera;
  Vec3 points[16];
  std::unique_ptr<BezierPatch> patch;
  SurfaceDisplay shown;
};

TEST_F(PatchDrawGL, ControlNetDrawsEachOfItsEdgesOnce) {
  shown.showControlPoints = true;
  const gltest::Feedback drawn = gltest::captureFeedback([this] { drawPatch(*patch, shown); });
  ASSERT_FALSE(drawn.overflow);
  ASSERT_EQ(drawn.lines.size(), 24u);
  std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> edges;
  for (const auto& line : drawn.lines) {
    auto a = nearestPoint(line[0]);
    auto b = nearestPoint(line[1]);
    if (b < a) std::swap(a, b);
    // Net edges join neighbours in a row or a column.
    EXPECT_EQ(std::abs(a.first - b.first) + std::abs(a.second - b.second), 1);
    edges.insert({a, b});
  }
  EXPECT_EQ(edges.size(), 24u);
  EXPECT_GT(drawn.polygons, 0);  // the sixteen spheres
}

TEST_F(PatchDrawGL, ControlNetShowsMovedPointsBeforeTheRebuild) {
  shown.showControlPoints = true;
  points[5] = {1.0f, 2.0f, 1.0f};  // row 1, column 1; no tessellate
  const gltest::Feedback drawn = gltest::captureFeedback([this] { drawPatch(*patch, shown); });
  double x, y, depth;
  ASSERT_TRUE(gltest::projectToWindow(points[5], x, y, depth));
  const int ending = static_cast<int>(std::count_if(
      drawn.lines.begin(), drawn.lines.end(), [&](const std::array<Vec3, 2>& line) {
        return std::hypot(line[0].x - x, line[0].y - y) < 1e-2 ||
               std::hypot(line[1].x - x, line[1].y - y) < 1e-2;
      }));
  EXPECT_EQ(ending, 4);  // an inner point has four net edges
}

TEST_F(PatchDrawGL, NoNetUnlessAsked) {
  const gltest::Feedback drawn = gltest::captureFeedback([this] { drawPatch(*patch, shown); });
  EXPECT_TRUE(drawn.lines.empty());
  EXPECT_EQ(drawn.polygons, 0);
}

}  // namespace
