#include "geometry/analysis/continuity.h"
#include "geometry/objects/cube_builder.h"
#include "io/patch_object_file.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <cmath>
#include <memory>
#include <vector>

namespace {

// A patch owning its 16 points; point (r, c) from `at(r, c)`.
struct OwnedPatch {
  std::array<Vec3, 16> points;
  std::unique_ptr<BezierPatch> patch;

  template <typename At>
  explicit OwnedPatch(const At& at) {
    std::array<Vec3*, 16> refs{};
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        points[static_cast<std::size_t>(4 * r + c)] = at(r, c);
        refs[static_cast<std::size_t>(4 * r + c)] = &points[static_cast<std::size_t>(4 * r + c)];
      }
    patch = std::make_unique<BezierPatch>(refs);
  }
};

constexpr double kPi = 3.14159265358979323846;

// Two flat patches sharing the edge x = 0 (rows along y): the first in the plane z = 0 for
// x in [-3, 0], the second turned up by `degrees` about the shared edge. `gap` pushes the
// second patch's inner edge points away along z (its corners stay).
struct Hinge {
  OwnedPatch left, right;
  Hinge(double degrees, float gap)
      : left([](int r, int c) { return Vec3(static_cast<float>(c) - 3.0f, static_cast<float>(r), 0.0f); }),
        right([degrees, gap](int r, int c) {
          const double a = degrees * kPi / 180.0;
          const float along = static_cast<float>(c);  // distance from the shared edge
          const float lift = (c == 0 && (r == 1 || r == 2)) ? gap : 0.0f;
          return Vec3(static_cast<float>(along * std::cos(a)), static_cast<float>(r),
                      static_cast<float>(along * std::sin(a)) + lift);
        }) {}
  std::vector<const BezierPatch*> patches() const { return {left.patch.get(), right.patch.get()}; }
};

TEST(PatchSeamContinuity, HingesCreaseByTheirAngle) {
  for (double degrees : {0.0, 5.0, 30.0, 90.0, 135.0}) {
    const Hinge hinge(degrees, 0.0f);
    const ContinuityReport report = patchSeamContinuity(hinge.patches());
    EXPECT_EQ(report.seams, 1) << degrees;
    EXPECT_NEAR(report.largestGap, 0.0f, 1e-6f);
    // The normal lines meet at the hinge angle, folded into 0..90.
    EXPECT_NEAR(report.largestCrease, std::min(degrees, 180.0 - degrees), 1e-3) << degrees;
    ASSERT_EQ(report.worst.size(), 17u);
    for (const Vec3& p : report.worst) EXPECT_NEAR(p.x, 0.0f, 1e-6f);  // on the shared edge
  }
}

TEST(PatchSeamContinuity, GapIsTheLargestDistanceAlongTheSeam) {
  // The inner edge points of one side lifted by 0.02: the Bezier edges part by 3/4 of that
  // in the middle, while the corners meet.
  const Hinge hinge(0.0, 0.02f);
  const ContinuityReport report = patchSeamContinuity(hinge.patches());
  EXPECT_EQ(report.seams, 1);
  EXPECT_NEAR(report.largestGap, 0.015f, 1e-5f);
}

TEST(PatchSeamContinuity, CubeEdgesAreNinetyDegrees) {
  Camera camera;
  const auto cube = buildCube(camera);
  std::vector<const BezierPatch*> patches;
  for (const auto& patch : cube->patches) patches.push_back(patch.get());
  const ContinuityReport report = patchSeamContinuity(patches);
  EXPECT_EQ(report.seams, 12);
  EXPECT_NEAR(report.largestGap, 0.0f, 1e-6f);
  EXPECT_NEAR(report.largestCrease, 90.0f, 1e-3f);
  EXPECT_EQ(report.worst.size(), 17u);
}

TEST(PatchSeamContinuity, PolesAndSeparatePatchesAreNoSeams) {
  // Two patches whose first rows both collapse to one point: the shared pole is no seam;
  // their side edges v = 0 of one and v = 1 of the other are.
  const auto fan = [](double from) {
    return [from](int r, int c) {
      const double a = (from + 30.0 * c) * kPi / 180.0;
      const float radius = static_cast<float>(r);
      return Vec3(radius * static_cast<float>(std::cos(a)), 0.0f, radius * static_cast<float>(std::sin(a)));
    };
  };
  const OwnedPatch first(fan(0.0)), second(fan(90.0));
  const ContinuityReport report = patchSeamContinuity({first.patch.get(), second.patch.get()});
  EXPECT_EQ(report.seams, 1);
  EXPECT_NEAR(report.largestCrease, 0.0f, 1e-3f);

  // Far apart: nothing meets.
  const OwnedPatch far([](int r, int c) { return Vec3(100.0f + c, 0.0f, static_cast<float>(r)); });
  const ContinuityReport none = patchSeamContinuity({first.patch.get(), far.patch.get()});
  EXPECT_EQ(none.seams, 0);
  EXPECT_TRUE(none.worst.empty());
}

std::unique_ptr<CompositeCurve> twoSegments(const std::array<Vec3, 7>& p) {
  auto curve = std::make_unique<CompositeCurve>(std::make_unique<BezierSegment>(p[0], p[1], p[2], p[3], 4));
  curve->addSegment(std::make_unique<BezierSegment>(p[3], p[4], p[5], p[6], 4));
  return curve;
}

TEST(CurveJointContinuity, TangentAnglesAtTheJoints) {
  const struct {
    std::array<Vec3, 7> points;
    float crease;
  } cases[] = {
      {{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}, {6, 1, 0}, {7, 0, 0}}}, 0.0f},
      {{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 2, 0}, {6, 1, 0}, {7, 0, 0}}}, 90.0f},
      {{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 1, 0}, {6, 1, 0}, {7, 0, 0}}}, 45.0f},
      {{{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {2, 0, 0}, {6, 1, 0}, {7, 0, 0}}}, 180.0f},
      // The inner point on the joint: the tangent comes from the next one out.
      {{{{0, 0, 0}, {2, 1, 0}, {3, 0, 0}, {3, 0, 0}, {4, 0, 0}, {6, 1, 0}, {7, 0, 0}}}, 45.0f},
  };
  for (const auto& c : cases) {
    const auto curve = twoSegments(c.points);
    const ContinuityReport report = curveJointContinuity({curve.get()});
    EXPECT_EQ(report.seams, 1);
    EXPECT_EQ(report.largestGap, 0.0f);
    EXPECT_NEAR(report.largestCrease, c.crease, 1e-3f);
    ASSERT_EQ(report.worst.size(), 3u);
    EXPECT_EQ(report.worst[1], Vec3(3, 0, 0));
  }
}

// The curvature jump at each joint, against curvatures worked out by hand: a cubic ending
// with leg a and its far inner point h off the tangent line has curvature (2/3) h / a^2 there.
TEST(CurveJointContinuity, CurvatureJumpsAtTheJoints) {
  const struct {
    const char* name;
    std::array<Vec3, 7> points;
    double jump;
  } cases[] = {
      {"straight through", {{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}}}, 0.0},
      // Before: leg 1, h 1: 2/3. After: straight.
      {"bent before, straight after", {{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 0}}},
       2.0 / 3.0},
      // Before: leg 1, h 1: 2/3; after: leg 2, h 4: (2/3) 4 / 4, the same.
      {"equal curvature, legs 1 and 2", {{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}, {6, 4, 0}, {9, 0, 0}}}, 0.0},
      // After: leg 2, h 2: 1/3.
      {"half the curvature after", {{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}, {3, 0, 0}, {5, 0, 0}, {6, 2, 0}, {9, 0, 0}}},
       1.0 / 3.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto curve = twoSegments(c.points);
    const ContinuityReport report = curveJointContinuity({curve.get()});
    ASSERT_EQ(report.curvatureJumps.size(), 1u);
    EXPECT_NEAR(report.curvatureJumps[0], c.jump, 1e-6);
    EXPECT_EQ(report.largestCurvatureJump(), report.curvatureJumps[0]);
  }
  // Patch seams give none; merged, the curve joints' jumps are kept in order.
  ContinuityReport merged;
  const auto bent = twoSegments(cases[1].points), half = twoSegments(cases[3].points);
  mergeContinuity(merged, curveJointContinuity({bent.get()}));
  mergeContinuity(merged, curveJointContinuity({half.get()}));
  ASSERT_EQ(merged.curvatureJumps.size(), 2u);
  EXPECT_NEAR(merged.largestCurvatureJump(), 2.0 / 3.0, 1e-6);
}

TEST(CurveJointContinuity, WorstOfSeveralCurvesAndTheGap) {
  auto straight = twoSegments({{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}, {6, 0, 0}}});
  auto bent = twoSegments({{{0, 5, 0}, {1, 5, 0}, {2, 5, 0}, {3, 5, 0}, {3, 6, 0}, {5, 6, 0}, {6, 6, 0}}});
  // A joint whose second segment starts elsewhere.
  bent->segments[1]->controlPoints[0] = {3, 5, 0.5f};
  const ContinuityReport report = curveJointContinuity({straight.get(), bent.get()});
  EXPECT_EQ(report.seams, 2);
  EXPECT_NEAR(report.largestGap, 0.5f, 1e-6f);
  EXPECT_GT(report.largestCrease, 60.0f);
  ASSERT_EQ(report.worst.size(), 3u);
  EXPECT_EQ(report.worst[1], Vec3(3, 5, 0));

  ContinuityReport merged = curveJointContinuity({straight.get()});
  mergeContinuity(merged, report);
  EXPECT_EQ(merged.seams, 3);
  EXPECT_EQ(merged.worst, report.worst);
  EXPECT_EQ(merged.largestCrease, report.largestCrease);
}

}  // namespace

namespace {

ContinuityReport seamsOfFile(const char* name) {
  Camera camera;
  const auto object = loadPatchObject(std::string(WORKBENCH_DATA_DIR) + "/" + name, camera);
  std::vector<const BezierPatch*> patches;
  for (const auto& patch : object->patches) patches.push_back(patch.get());
  return patchSeamContinuity(patches);
}

// The teapot's patches meet exactly (their seams share control points) and smoothly: the
// largest crease of every part is far below a thousandth of a degree. The whole teapot has
// the seams of its four parts and none between them (the lid sits in the rim, the spout and
// the handle run into the body: no shared edges).
TEST(PatchSeamContinuity, TeapotSeamsMeetWithoutGapOrCrease) {
  const struct {
    const char* file;
    int seams;
  } cases[] = {{"new_teapot.bcbpf", 52},       {"new_teapot_body.bcbpf", 28},
               {"new_teapot_handle.bcbpf", 6}, {"new_teapot_cover.bcbpf", 12},
               {"new_teapot_sprout.bcbpf", 6}};
  for (const auto& c : cases) {
    const ContinuityReport report = seamsOfFile(c.file);
    EXPECT_EQ(report.seams, c.seams) << c.file;
    EXPECT_EQ(report.largestGap, 0.0f) << c.file;
    EXPECT_LT(report.largestCrease, 1e-3f) << c.file;
    EXPECT_EQ(report.worst.size(), 17u) << c.file;
  }
}

}  // namespace
