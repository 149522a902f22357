#include "scenes/curvature_comb_display.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr double kQuarter = 0.5522847498307936;

// A quarter circle of radius r about `centre`, counter-clockwise from angle `from` (radians),
// as the cubic with handles k r long.
std::unique_ptr<BezierSegment> quarterCircle(double r, double cx, double cy, double from) {
  auto at = [&](double angle, double along) {
    const double c = std::cos(angle), s = std::sin(angle);
    return Vec3{static_cast<float>(cx + r * c - along * r * s), static_cast<float>(cy + r * s + along * r * c), 0.0f};
  };
  const double to = from + std::acos(-1.0) / 2.0;
  return std::make_unique<BezierSegment>(at(from, 0.0), at(from, kQuarter), at(to, -kQuarter), at(to, 0.0), 4);
}

// Radius 10 then 20, joined tangentially at (0, 10): by hand the curvature at the ends of the
// quarter-circle cubic is 2 (1 - k) / (3 k^2 r), 0.0979 and 0.0489, which halves across the
// joint; the largest, 1.01 / r, lies on the first arc at t 0.19 (and, the arc being
// symmetric, at 0.81: the first is named).
CompositeCurve twoArcs() {
  CompositeCurve curve(quarterCircle(10.0, 0.0, 0.0, 0.0));
  curve.addSegment(quarterCircle(20.0, 0.0, -10.0, std::acos(-1.0) / 2.0));
  return curve;
}

TEST(CurvatureCombDisplay, LineGivesTheLargestCurvatureAndEachJointsRatio) {
  const CompositeCurve curve = twoArcs();
  const CurvatureSummary summary = summarizeCurvature(cubicSegmentsOf(curve));
  EXPECT_EQ(combOverlayLine({{"", summary}}, 0, false),
            "Comb x1 (, .): largest curvature 0.101 at segment 1, t 0.19; joints, before | after (ratio): "
            "0.0979 | 0.0489 (0.5)");
  EXPECT_EQ(combOverlayLine({{"", summary}}, 2, true),
            "Comb x4 (, .): largest 0.1 at segment 1, t 0.19; joints before|after (ratio): 0.098|0.049 (0.5)");

  // Several curves: the largest is named with its curve, every joint with its curve. The
  // second segment of "top" starts with B' = (3, 0), B'' = (0, 6): curvature 18 / 27 there,
  // after a straight segment, so its joint has no ratio; a curve without joints adds nothing.
  CompositeCurve straight(std::make_unique<BezierSegment>(Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{2, 0, 0}, Vec3{3, 0, 0}, 1));
  straight.addSegment(std::make_unique<BezierSegment>(Vec3{3, 0, 0}, Vec3{4, 0, 0}, Vec3{5, 1, 0}, Vec3{5, 2, 0}, 1));
  CompositeCurve single(quarterCircle(5.0, 0.0, 0.0, 0.0));
  const std::vector<NamedCurvature> three = {{"right", summary},
                                             {"top", summarizeCurvature(cubicSegmentsOf(straight))},
                                             {"left", summarizeCurvature(cubicSegmentsOf(single))}};
  const std::string line = combOverlayLine(three, -1, false);
  EXPECT_EQ(line.substr(0, line.find(';')), "Comb x1/2 (, .): largest curvature 0.667 at top segment 2, t 0");
  EXPECT_NE(line.find("; joints, before | after (ratio): right 0.0979 | 0.0489 (0.5), top 0 | 0.667 (none)"), std::string::npos)
      << line;
  EXPECT_EQ(line.substr(line.size() - 7), " (none)") << line;

  const std::vector<NamedCurvature> flat = {{"", summarizeCurvature({{Vec3{0, 0, 0}, Vec3{1, 0, 0}, Vec3{2, 0, 0}, Vec3{3, 0, 0}}})}};
  EXPECT_EQ(combOverlayLine(flat, 0, false), "Comb x1 (, .): largest curvature 0 (straight)");
}

TEST(CurvatureCombDisplay, RebuildsOneCombPerCurveAndClears) {
  const CompositeCurve a = twoArcs();
  CompositeCurve b(quarterCircle(5.0, 0.0, 0.0, 0.0));
  CurvatureCombDisplay display;
  display.rebuild({{"right", &a}, {"top", &b}}, {{"top", &b}}, 0);
  ASSERT_EQ(display.combs().size(), 2u);
  EXPECT_EQ(display.combs()[0].quills, 2 * (kCombQuillsPerSegment + 1));
  EXPECT_EQ(display.combs()[1].quills, kCombQuillsPerSegment + 1);
  // The line describes only the curves it was given for it.
  EXPECT_EQ(display.line().find("right"), std::string::npos);
  EXPECT_NE(display.line().find("at top segment 1"), std::string::npos) << display.line();
  display.clear();
  EXPECT_TRUE(display.combs().empty());
  EXPECT_EQ(display.line(), "");
}

}  // namespace
