/*
 * Exercises a curve made of cubic segments in a row, which maps one parameter on 0..1 to a segment
 * and a local parameter within it. Points are edited one at a time or by replacing the whole
 * chain, while sampling is a separate step that divides a total among the segments. The tests
 * build fresh curves from one helper, so a second build serves as the untouched reference.
 */
#include "geometry/curves/composite_curve.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Two segments whose joint points differ, so that it shows which segment answered.
CompositeCurve twoSegments() {
  // This segment ends at (3, 0, 0) and the next starts at (3, 0, 1), so z alone tells the two
  // sides of the joint apart.
  CompositeCurve curve(std::make_unique<BezierSegment>(Vec3{0, 0, 0}, Vec3{1, 2, 0},
                                                       Vec3{2, 2, 0}, Vec3{3, 0, 0}, 4));
  curve.addSegment(std::make_unique<BezierSegment>(Vec3{3, 0, 1}, Vec3{4, -2, 1},
                                                   Vec3{5, -2, 1}, Vec3{6, 0, 1}, 4));
  return curve;
}

TEST(CompositeCurve, EvaluateGivesEachSegmentAnEqualShare) {
  const CompositeCurve curve = twoSegments();
  const BezierSegment& first = *curve.segments[0];
  const BezierSegment& second = *curve.segments[1];
  // With two segments the local parameter is the fraction of 2t: t = 0.75 gives 1.5, so segment 1
  // at 0.5. At t = 1 that would name a segment 2, so the end goes to the last segment instead.
  const struct {
    float t;
    Vec3 expected;
  } cases[] = {
      {0.0f, first.controlPoints[0]},
      {0.25f, first.evaluate(0.5f)},
      {0.5f, second.controlPoints[0]},  // a joint belongs to the segment it starts
      {0.75f, second.evaluate(0.5f)},
      {1.0f, second.controlPoints[3]},
      {-0.01f, {0, 0, 0}},
      {1.01f, {0, 0, 0}},
      {3.0f, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(curve.evaluate(c.t), c.expected);
  }
}

TEST(CompositeCurve, ThreeSegmentJoints) {
  CompositeCurve curve = twoSegments();
  curve.addSegment(std::make_unique<BezierSegment>(Vec3{6, 0, 2}, Vec3{7, 1, 2}, Vec3{8, 1, 2},
                                                   Vec3{9, 0, 2}, 4));
  // The comparison is exact: a scaled parameter rounding to just under 1 would answer near (3, 0,
  // 0) instead of (3, 0, 1).
  EXPECT_EQ(curve.evaluate(1.0f / 3.0f), curve.segments[1]->controlPoints[0]);
  EXPECT_EQ(curve.evaluate(2.0f / 3.0f), curve.segments[2]->controlPoints[0]);
  EXPECT_EQ(curve.evaluate(1.0f), curve.segments[2]->controlPoints[3]);
}

// The return value speaks for the segment index alone: with k = 7 it is true though no point is
// written.
TEST(CompositeCurve, SetControlPointChecksTheSegmentIndexOnly) {
  const Vec3 p{9.0f, 9.0f, 9.0f};
  const struct {
    int segment, k;
    bool result;
    bool changes;
  } cases[] = {
      {2, 0, false, false}, {-1, 0, false, false}, {1, 7, true, false},
      {1, -1, true, false}, {1, 2, true, true},    {0, 0, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "segment " << c.segment << " k " << c.k);
    CompositeCurve curve = twoSegments();
    const CompositeCurve before = twoSegments();
    EXPECT_EQ(curve.setControlPoint(c.segment, c.k, p), c.result);
    int changed = 0;
    for (int s = 0; s < 2; ++s)
      for (int k = 0; k < 4; ++k)
        if (curve.segments[s]->controlPoints[k] != before.segments[s]->controlPoints[k]) {
          ++changed;
          EXPECT_EQ(s, c.segment);
          EXPECT_EQ(k, c.k);
          EXPECT_EQ(curve.segments[s]->controlPoints[k], p);
        }
    EXPECT_EQ(changed, c.changes ? 1 : 0);
    // Setting a point does not resample.
    EXPECT_EQ(curve.segments[1]->samples.back(), before.segments[1]->samples.back());
  }
}

TEST(CompositeCurve, SetChainFollowsThePointCount) {
  // From the two segments, to chains of 1, 2 and 3 segments and to counts that make none.
  const struct {
    // A chain of n segments takes 3n + 1 points: 7 make 2, while 8 leave one over. A refused chain
    // leaves the existing segments as they were.
    std::size_t points;
    bool result;
    std::size_t segments;
  } cases[] = {{4, true, 1}, {7, true, 2}, {10, true, 3}, {3, false, 2}, {8, false, 2}, {0, false, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.points);
    std::vector<Vec3> chain;
    // x counts the points, so a shifted index shows. Neighbours share a point: chain[3] ends
    // segment 0 and starts segment 1.
    for (std::size_t k = 0; k < c.points; ++k) chain.push_back({static_cast<float>(k), 10.0f, -1.0f});
    CompositeCurve curve = twoSegments();
    const CompositeCurve before = twoSegments();
    EXPECT_EQ(curve.setChain(chain), c.result);
    ASSERT_EQ(curve.segments.size(), c.segments);
    for (std::size_t i = 0; i < c.segments; ++i)
      for (int k = 0; k < 4; ++k)
        EXPECT_EQ(curve.segments[i]->controlPoints[k],
                  c.result ? chain[3 * i + static_cast<std::size_t>(k)] : before.segments[i]->controlPoints[k]);
  }
}

TEST(CompositeCurve, ResampleAllSplitsTheTotalEvenly) {
  const struct {
    int total;
    // Each segment gets total / 2 intervals by integer division, and one sample more than that: 81
    // gives 40 and so 41 samples, 1 gives 0 and so a single sample.
    std::size_t perSegment;
  } cases[] = {{80, 41}, {81, 41}, {2, 2}, {1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.total);
    CompositeCurve curve = twoSegments();
    curve.resampleAll(c.total);
    for (const auto& segment : curve.segments) EXPECT_EQ(segment->samples.size(), c.perSegment);
  }
}

}  // namespace
