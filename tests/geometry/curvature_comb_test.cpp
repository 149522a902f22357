#include "geometry/curves/curvature_comb.h"
#include "geometry/curves/curvature_summary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The usual cubic through a quarter of a circle: handles k r long along the end tangents.
constexpr double kQuarter = 0.5522847498307936;

// A quarter circle of radius r about `centre` from angle `from` (radians) counter-clockwise
// through a quarter turn, in the xy plane.
CubicPoints quarterCircle(double r, const Vec3& centre, double from) {
  auto at = [&](double angle, double along) {
    const double c = std::cos(angle), s = std::sin(angle);
    // The point on the circle plus `along` times r along the counter-clockwise tangent.
    return Vec3{static_cast<float>(centre.x + r * c - along * r * s), static_cast<float>(centre.y + r * s + along * r * c),
                centre.z};
  };
  const double to = from + std::acos(-1.0) / 2.0;
  return {at(from, 0.0), at(from, kQuarter), at(to, -kQuarter), at(to, 0.0)};
}

// At an end of that cubic, B' = 3 k r and the bend 18 k (1 - k) r^2, so by hand the curvature
// there is 2 (1 - k) / (3 k^2 r).
double endCurvature(double r) { return 2.0 * (1.0 - kQuarter) / (3.0 * kQuarter * kQuarter * r); }

double distance(const Vec3& a, const Vec3& b) { return length(a - b); }

TEST(CurvatureComb, QuarterCircleBendsByOneOverItsRadius) {
  const double r = 25.0;
  const CubicPoints arc = quarterCircle(r, {0.0f, 0.0f, 1.0f}, 0.0);
  const Vec3 normal = curvePlaneNormal({arc});
  EXPECT_NEAR(normal.z, 1.0, 1e-6);
  EXPECT_NEAR(signedCurvature(arc, 0.0, normal), endCurvature(r), 1e-6);
  EXPECT_NEAR(signedCurvature(arc, 1.0, normal), endCurvature(r), 1e-6);
  for (int i = 0; i <= 20; ++i) {
    const double t = i / 20.0;
    const double k = signedCurvature(arc, t, normal);
    EXPECT_NEAR(k * r, 1.0, 0.025) << "t " << t;
    // The curvature vector points at the centre of the circle, as long as the curvature.
    const Vec3 towardCentre = Vec3{0.0f, 0.0f, 1.0f} - cubicPoint(arc, t);
    const Vec3 vector = curvatureVector(arc, t);
    EXPECT_NEAR(length(vector), k, 1e-6);
    EXPECT_NEAR(dot(vector, towardCentre) / (length(vector) * length(towardCentre)), 1.0, 1e-3) << "t " << t;
  }
  // Turned the other way round, the same arc turns clockwise about the same plane normal.
  const CubicPoints reversed{arc[3], arc[2], arc[1], arc[0]};
  EXPECT_NEAR(signedCurvature(reversed, 0.5, normal), -signedCurvature(arc, 0.5, normal), 1e-9);
}

TEST(CurvatureComb, QuillsStandOutwardsAsLongAsScaleTimesCurvature) {
  const double r = 25.0, scale = 200.0;
  const CubicPoints arc = quarterCircle(r, {0.0f, 0.0f, 0.0f}, 0.0);
  const int quills = 8;
  const CurvatureComb comb = buildCurvatureComb({arc}, scale, quills);
  ASSERT_EQ(comb.quills, quills + 1);
  // The quills, then the tip line: a piece between each two tips that follow each other.
  ASSERT_EQ(comb.lines.size(), static_cast<std::size_t>(2 * (quills + 1) + 2 * quills));
  for (int i = 0; i <= quills; ++i) {
    const double t = static_cast<double>(i) / quills;
    const Vec3 base = comb.lines[static_cast<std::size_t>(2 * i)];
    const Vec3 tip = comb.lines[static_cast<std::size_t>(2 * i + 1)];
    EXPECT_LT(distance(base, cubicPoint(arc, t)), 1e-5);
    const double k = signedCurvature(arc, t, {0.0f, 0.0f, 1.0f});
    EXPECT_NEAR(distance(base, tip), scale * k, 1e-3);
    // Outwards: the tip lies farther from the centre than the curve.
    EXPECT_NEAR(length(tip), length(base) + scale * k, 1e-3);
  }
  const std::size_t tipLine = static_cast<std::size_t>(2 * (quills + 1));
  EXPECT_EQ(comb.lines[tipLine], comb.lines[1]);
  EXPECT_EQ(comb.lines[tipLine + 1], comb.lines[3]);
  EXPECT_EQ(comb.lines.back(), comb.lines[tipLine - 1]);
}

TEST(CurvatureComb, StraightSegmentsHaveNoCurvatureAndNoQuill) {
  // Evenly and unevenly spaced points on a line, and a segment whose first two points
  // coincide (B' vanishes at t = 0).
  const std::vector<CubicPoints> straight = {
      {Vec3{0, 0, 0}, Vec3{10, 5, 0}, Vec3{20, 10, 0}, Vec3{30, 15, 0}},
      {Vec3{0, 0, 1}, Vec3{1, 0, 1}, Vec3{29, 0, 1}, Vec3{30, 0, 1}},
      {Vec3{5, 5, 5}, Vec3{5, 5, 5}, Vec3{5, 25, 5}, Vec3{5, 45, 5}},
  };
  for (const CubicPoints& segment : straight) {
    EXPECT_EQ(length(curvePlaneNormal({segment})), 0.0f);
    const CurvatureComb comb = buildCurvatureComb({segment}, combScale(kMaxCombScaleStep), 10);
    for (int i = 0; i < comb.quills; ++i) {
      EXPECT_EQ(comb.lines[static_cast<std::size_t>(2 * i)], comb.lines[static_cast<std::size_t>(2 * i + 1)]);
      EXPECT_EQ(signedCurvature(segment, i / 10.0, {0.0f, 0.0f, 1.0f}), 0.0);
    }
    const CurvatureSummary summary = summarizeCurvature({segment});
    EXPECT_EQ(summary.largest, 0.0);
  }
}

// A segment a few float steps across bends by more than a float holds: its quills stay finite
// and within the model's range.
TEST(CurvatureComb, TinySegmentsGiveFiniteQuillsWithinTheModelRange) {
  for (const float size : {1e-30f, 1e-38f, 1e-3f}) {
    const CubicPoints tiny{Vec3{0, 0, 0}, Vec3{size, 0, 0}, Vec3{size, size, 0}, Vec3{0, size, 0}};
    const CurvatureComb comb = buildCurvatureComb({tiny}, combScale(kMaxCombScaleStep), 8);
    for (const Vec3& p : comb.lines) {
      EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z)) << size;
      EXPECT_LE(std::fabs(p.x), 1e6f);
      EXPECT_LE(std::fabs(p.y), 1e6f);
    }
    EXPECT_TRUE(std::isfinite(summarizeCurvature({tiny}).largest)) << size;
  }
}

TEST(CurvatureComb, ScaleStepsDoubleWithinTheirBounds) {
  EXPECT_EQ(combScale(0), kCombBaseScale);
  EXPECT_EQ(combScale(1), 2.0 * kCombBaseScale);
  EXPECT_EQ(combScale(-2), kCombBaseScale / 4.0);
  EXPECT_EQ(combScale(kMaxCombScaleStep + 5), combScale(kMaxCombScaleStep));
  EXPECT_EQ(combScale(kMinCombScaleStep - 5), combScale(kMinCombScaleStep));
}

// Two quarter circles joined tangentially, radius 10 then 20: the largest curvature lies on
// the first, and across the joint the curvature halves (the same end formula at twice the
// radius).
TEST(CurvatureSummary, LargestCurvatureAndJointRatioOfTwoArcs) {
  const double pi = std::acos(-1.0);
  const CubicPoints small = quarterCircle(10.0, {0.0f, 0.0f, 0.0f}, 0.0);        // (10, 0) to (0, 10)
  const CubicPoints large = quarterCircle(20.0, {0.0f, -10.0f, 0.0f}, pi / 2.0);  // (0, 10) to (-20, -10)
  ASSERT_LT(distance(small[3], large[0]), 1e-5);
  const CurvatureSummary summary = summarizeCurvature({small, large});
  EXPECT_EQ(summary.segment, 0);
  EXPECT_NEAR(summary.largest, 0.1, 0.0025);
  EXPECT_EQ(summary.largestSigned, summary.largest);
  ASSERT_EQ(summary.joints.size(), 1u);
  EXPECT_NEAR(summary.joints[0].before, endCurvature(10.0), 1e-6);
  EXPECT_NEAR(summary.joints[0].after, endCurvature(20.0), 1e-6);
  ASSERT_TRUE(summary.joints[0].ratio.has_value());
  EXPECT_NEAR(*summary.joints[0].ratio, 0.5, 1e-6);

  // An S: the second arc bends the other way, so the ratio is negative.
  const CubicPoints back = quarterCircle(10.0, {0.0f, 20.0f, 0.0f}, -pi);  // (-10, 20) to (0, 10)
  const CubicPoints sBend{back[3], back[2], back[1], back[0]};  // from (0, 10), clockwise
  ASSERT_LT(distance(small[3], sBend[0]), 1e-5);
  const CurvatureSummary s = summarizeCurvature({small, sBend});
  ASSERT_EQ(s.joints.size(), 1u);
  ASSERT_TRUE(s.joints[0].ratio.has_value());
  EXPECT_NEAR(*s.joints[0].ratio, -1.0, 1e-6);
}

TEST(CurvatureSummary, JointFromAStraightSegmentHasNoRatio) {
  const CubicPoints line{Vec3{-30, 10, 0}, Vec3{-20, 10, 0}, Vec3{-10, 10, 0}, Vec3{0, 10, 0}};
  const CubicPoints arc{Vec3{0, 10, 0}, Vec3{5, 10, 0}, Vec3{10, 5, 0}, Vec3{10, 0, 0}};
  const CurvatureSummary summary = summarizeCurvature({line, arc});
  ASSERT_EQ(summary.joints.size(), 1u);
  EXPECT_EQ(summary.joints[0].before, 0.0);
  EXPECT_NE(summary.joints[0].after, 0.0);
  EXPECT_FALSE(summary.joints[0].ratio.has_value());
  EXPECT_EQ(summary.segment, 1);
  const CurvatureSummary lines = summarizeCurvature({line, {Vec3{0, 10, 0}, Vec3{1, 10, 0}, Vec3{2, 10, 0}, Vec3{3, 10, 0}}});
  ASSERT_TRUE(lines.joints[0].ratio.has_value());
  EXPECT_EQ(*lines.joints[0].ratio, 1.0);
}

}  // namespace
