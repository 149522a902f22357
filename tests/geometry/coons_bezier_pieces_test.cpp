/*
 * Checks that cutting a Coons blend of four boundary curves into bicubic Bezier pieces reproduces
 * the blend itself. Random boundary curves with seeded values go both to the cutting and to the
 * direct evaluation, and the two are compared point by point. The merged joint parameters of
 * opposite curves give the grid of pieces, so the tests use them to map each piece's own
 * parameters back to the whole surface. The joint merging and the case of an empty boundary curve
 * are also tested on their own.
 */
#include "geometry/surfaces/coons_bezier_pieces.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

// A curve of `segments` cubic segments through random points in [-100, 100]^3, its joints
// shared, starting at `start` and ending at `end`.
CompositeCurve randomCurve(std::mt19937& random, int segments, const Vec3& start, const Vec3& end) {
  std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
  auto point = [&] { return Vec3(coordinate(random), coordinate(random), coordinate(random)); };
  Vec3 from = start;
  std::unique_ptr<CompositeCurve> curve;
  for (int k = 0; k < segments; ++k) {
    // Only the last segment takes the given end, so the curve closes exactly on the corner it
    // shares with its neighbour.
    const Vec3 to = k + 1 == segments ? end : point();
    auto segment = std::make_unique<BezierSegment>(from, point(), point(), to, 4);
    if (curve) {
      curve->addSegment(std::move(segment));
    } else {
      curve = std::make_unique<CompositeCurve>(std::move(segment));
    }
    from = to;
  }
  // At least one segment is required: with none, the loop creates no curve and this would
  // dereference null.
  return std::move(*curve);
}

float distance(const ExactPoint& a, const Vec3& b) {
  return static_cast<float>(std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z)));
}

struct SegmentCounts {
  int bottom, top, right, left;
  bool cornersMeet;  // the scene's curves always do; the blend is defined either way
};

class CoonsPiecesTest : public ::testing::TestWithParam<SegmentCounts> {};

// Every piece, evaluated on a grid of its own parameters, is the workbench's blend at the
// matching (u, v): the pieces are the surface, not a fit of it.
TEST_P(CoonsPiecesTest, EachPieceIsTheBlendOverItsRectangle) {
  const SegmentCounts counts = GetParam();
  std::mt19937 random(7 + counts.bottom + 10 * counts.right);
  for (int trial = 0; trial < 20; ++trial) {
    SCOPED_TRACE(trial);
    std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
    auto point = [&] { return Vec3(coordinate(random), coordinate(random), coordinate(random)); };
    const Vec3 c00 = point(), c01 = point(), c10 = point(), c11 = point();
    const CompositeCurve bottom = randomCurve(random, counts.bottom, c00, c01);
    const CompositeCurve top = randomCurve(random, counts.top, c10, c11);
    // Bottom and top run along v, right and left along u, from the u = 0 curve to the u = 1 curve.
    // Without meeting corners, right starts away from c00 and left ends away from c11; the other
    // two corners still meet.
    const CompositeCurve right = randomCurve(random, counts.right, counts.cornersMeet ? c00 : point(), c10);
    const CompositeCurve left = randomCurve(random, counts.left, c01, counts.cornersMeet ? c11 : point());
    const CoonsBoundary boundary{bottom, top, right, left};

    const std::vector<double> us = mergedJoints(counts.right, counts.left);
    const std::vector<double> vs = mergedJoints(counts.bottom, counts.top);
    const std::vector<BicubicBezier> pieces = coonsBezierPieces(boundary);
    // Fatal on a mismatch, because the loops below index the pieces by this grid.
    ASSERT_EQ(pieces.size(), (us.size() - 1) * (vs.size() - 1));
    for (size_t j = 0; j + 1 < vs.size(); ++j)
      for (size_t i = 0; i + 1 < us.size(); ++i) {
        // Pieces lie row by row, with u running fastest.
        const BicubicBezier& piece = pieces[j * (us.size() - 1) + i];
        for (int a = 0; a <= 8; ++a)
          for (int b = 0; b <= 8; ++b) {
            const double s = a / 8.0, t = b / 8.0;
            // The piece takes its local s, the blend the global u: with joints 0, 0.5, 1, i = 1
            // and a = 4 give s = 0.5 and u = 0.75.
            const float u = static_cast<float>(us[i] + s * (us[i + 1] - us[i]));
            const float v = static_cast<float>(vs[j] + t * (vs[j + 1] - vs[j]));
            // The workbench evaluates in single precision: a few float steps of a model
            // about 400 across.
            EXPECT_LT(distance(bicubicPoint(piece, s, t), coonsPoint(boundary, u, v)), 2e-3f)
                << "piece " << i << "," << j << " at " << s << "," << t;
          }
      }
  }
}

// The third case has unequal counts: u joints 0, 1/2, 1 and v joints 0, 1/3, 1/2, 2/3, 1 make 2 x
// 4 = 8 pieces.
INSTANTIATE_TEST_SUITE_P(Counts, CoonsPiecesTest,
                         ::testing::Values(SegmentCounts{2, 2, 2, 2, true}, SegmentCounts{1, 1, 1, 1, true},
                                           SegmentCounts{2, 3, 1, 2, true}, SegmentCounts{2, 2, 2, 2, false}));

TEST(MergedJoints, TheJointsOfBothCurvesOnceEach) {
  EXPECT_EQ(mergedJoints(2, 2), (std::vector<double>{0.0, 0.5, 1.0}));
  EXPECT_EQ(mergedJoints(2, 3), (std::vector<double>{0.0, 1.0 / 3.0, 0.5, 2.0 / 3.0, 1.0}));
  EXPECT_EQ(mergedJoints(2, 4), (std::vector<double>{0.0, 0.25, 0.5, 0.75, 1.0}));
}

TEST(CoonsPieces, NoCurveSegmentsGiveNoPieces) {
  CompositeCurve curve(std::make_unique<BezierSegment>(Vec3(), Vec3(), Vec3(), Vec3(), 1));
  CompositeCurve empty(std::make_unique<BezierSegment>(Vec3(), Vec3(), Vec3(), Vec3(), 1));
  // The constructor takes a first segment, so the curve is emptied afterwards.
  empty.segments.clear();
  EXPECT_TRUE(coonsBezierPieces({curve, curve, curve, empty}).empty());
}

}  // namespace
