#include "geometry/curves/curve_joint_edits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// The point of segment `segment` of a chain at t, in double precision.
std::array<double, 3> pointOn(const std::vector<Vec3>& chain, int segment, double t) {
  const Vec3* p = &chain[static_cast<std::size_t>(3 * segment)];
  const double s = 1.0 - t;
  const double w[4] = {s * s * s, 3.0 * s * s * t, 3.0 * s * t * t, t * t * t};
  std::array<double, 3> out{0.0, 0.0, 0.0};
  for (int k = 0; k < 4; ++k) {
    out[0] += w[k] * p[k].x;
    out[1] += w[k] * p[k].y;
    out[2] += w[k] * p[k].z;
  }
  return out;
}

double gap(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) + (a[2] - b[2]) * (a[2] - b[2]));
}

// The largest distance between the two chains sampled at 200 places along each segment, the
// parameter of the whole chain taken through both (the split segment's share divided at t).
double largestGapAfterSplit(const std::vector<Vec3>& before, const std::vector<Vec3>& after, int segment, double t) {
  double worst = 0.0;
  for (int k = 0; k < chainSegments(before.size()); ++k)
    for (int i = 0; i <= 200; ++i) {
      const double s = i / 200.0;
      const std::array<double, 3> old = pointOn(before, k, s);
      std::array<double, 3> now{};
      if (k < segment) now = pointOn(after, k, s);
      else if (k > segment) now = pointOn(after, k + 1, s);
      else if (s <= t) now = pointOn(after, k, s / t);
      else now = pointOn(after, k + 1, (s - t) / (1.0 - t));
      worst = std::max(worst, gap(old, now));
    }
  return worst;
}

double largestPointGap(const std::vector<Vec3>& a, const std::vector<Vec3>& b) {
  double worst = 0.0;
  for (std::size_t k = 0; k < a.size(); ++k) worst = std::max(worst, static_cast<double>(length(a[k] - b[k])));
  return worst;
}

// The two-segment profile of the revolution scene at its defaults, and chains whose splits
// at the table's parameters are exact in single precision (small integers, t with a short
// binary fraction), where the 1e-9 holds without rounding.
std::vector<Vec3> defaultProfile() {
  std::vector<Vec3> chain;
  for (int k = 1; k <= 4; ++k) chain.push_back({10.0f * k, static_cast<float>(20.0 * std::sin(7.0 * k) + 20.0), 1.0f});
  for (int k = 6; k <= 8; ++k) chain.push_back({10.0f * k - 10.0f, static_cast<float>(20.0 * std::sin(4.0 * k) + 20.0), 1.0f});
  return chain;
}

struct SplitCase {
  const char* name;
  std::vector<Vec3> chain;
  int segment;
  double t;
  double tolerance;  // of the split's points; the merge back gets 1e-6 where this is 1e-9
};

std::vector<SplitCase> splitCases() {
  const std::vector<Vec3> one = {{0, 0, 0}, {8, 16, 0}, {24, 16, 8}, {32, 0, 0}};
  const std::vector<Vec3> two = {{0, 0, 0}, {8, 16, 0}, {24, 16, 8}, {32, 0, 0}, {40, -16, -8}, {64, -8, 0}, {72, 0, 16}};
  const std::vector<Vec3> seven = [] {
    std::vector<Vec3> chain = {{0, 0, 0}};
    for (int k = 1; k <= 21; ++k) chain.push_back({8.0f * k, static_cast<float>((k * 37) % 17) * 2.0f, static_cast<float>(k % 3) * 4.0f});
    return chain;
  }();
  return {
      {"one segment at its middle", one, 0, 0.5, 1e-9},
      {"one segment at a quarter", one, 0, 0.25, 1e-9},
      {"the second of two at 3/8", two, 1, 0.375, 1e-9},
      {"the first of two at 13/16", two, 0, 0.8125, 1e-9},
      {"a middle one of seven", seven, 3, 0.625, 1e-9},
      {"the last of seven", seven, 6, 0.125, 1e-9},
      // Coordinates with every bit of a float: the new points are rounded once each.
      {"the default profile at 0.3", defaultProfile(), 0, 0.3, 2e-5},
      {"the default profile at 0.71", defaultProfile(), 1, 0.71, 2e-5},
  };
}

TEST(CurveJointEdits, ASplitLeavesEverySampledPointOfTheCurveWhereItWas) {
  for (const SplitCase& c : splitCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<Vec3> split = splitChainSegment(c.chain, c.segment, c.t);
    ASSERT_EQ(split.size(), c.chain.size() + 3);
    EXPECT_EQ(chainSegments(split.size()), chainSegments(c.chain.size()) + 1);
    EXPECT_LE(largestGapAfterSplit(c.chain, split, c.segment, c.t), c.tolerance);
    // The segments not split keep their points exactly.
    for (int k = 0; k <= 3 * c.segment; ++k) EXPECT_EQ(split[static_cast<std::size_t>(k)], c.chain[static_cast<std::size_t>(k)]);
    for (std::size_t k = 3 * static_cast<std::size_t>(c.segment) + 3; k < c.chain.size(); ++k) EXPECT_EQ(split[k + 3], c.chain[k]);
  }
}

TEST(CurveJointEdits, RemovingAnInsertedJointGivesBackTheCurve) {
  for (const SplitCase& c : splitCases()) {
    SCOPED_TRACE(c.name);
    const std::vector<Vec3> split = splitChainSegment(c.chain, c.segment, c.t);
    const std::vector<Vec3> merged = mergeChainJoint(split, c.segment + 1);
    ASSERT_EQ(merged.size(), c.chain.size());
    EXPECT_LE(largestPointGap(merged, c.chain), c.tolerance < 1e-6 ? 1e-6 : 2e-5);
  }
}

TEST(CurveJointEdits, ARemovedJointKeepsTheEndsAndTheirTangentDirections) {
  // A joint that no split made: the fit keeps the outer ends and leaves them the same way.
  const std::vector<Vec3> chain = defaultProfile();
  const std::vector<Vec3> merged = mergeChainJoint(chain, 1);
  ASSERT_EQ(merged.size(), 4u);
  EXPECT_EQ(merged[0], chain[0]);
  EXPECT_EQ(merged[3], chain[6]);
  const auto direction = [](const Vec3& from, const Vec3& to) { return (to - from) * (1.0f / length(to - from)); };
  EXPECT_LT(length(direction(merged[0], merged[1]) - direction(chain[0], chain[1])), 1e-5f);
  EXPECT_LT(length(direction(merged[3], merged[2]) - direction(chain[6], chain[5])), 1e-5f);
  // An inserted joint dragged a little afterwards: the fit comes back close to the segment
  // it was split from (the joint moved by 0.5 of a curve 72 long).
  const std::vector<Vec3> one = {{0, 0, 0}, {8, 16, 0}, {24, 16, 8}, {32, 0, 0}};
  std::vector<Vec3> split = splitChainSegment(one, 0, 0.5);
  split[3] += Vec3(0.5f, 0.0f, 0.0f);
  const std::vector<Vec3> back = mergeChainJoint(split, 1);
  ASSERT_EQ(back.size(), 4u);
  double worst = 0.0;
  for (int i = 0; i <= 100; ++i) {
    double nearest = 1e30;  // from the fitted curve to the original, point by point
    for (int j = 0; j <= 2000; ++j) nearest = std::min(nearest, gap(pointOn(back, 0, i / 100.0), pointOn(one, 0, j / 2000.0)));
    worst = std::max(worst, nearest);
  }
  EXPECT_LT(worst, 0.5);
  EXPECT_GT(largestPointGap(back, one), 0.0);
}

// The point of the chain at whole-curve parameter s, each segment over its share.
std::array<double, 3> chainPointAt(const CurveChain& chain, double s) {
  const std::vector<double> joints = chainJointParameters(chain);
  std::size_t i = 0;
  while (i + 2 < joints.size() && s >= joints[i + 1]) ++i;
  return pointOn(chain.points, static_cast<int>(i), (s - joints[i]) / (joints[i + 1] - joints[i]));
}

// With the shares kept, the chain traces the same point at every parameter after a joint is
// inserted, and removing it again gives back the chain and its shares.
TEST(CurveJointEdits, AJointInsertedWithItsShareKeepsEveryPointAtItsParameter) {
  const std::vector<Vec3> two = {{0, 0, 0}, {8, 16, 0}, {24, 16, 8}, {32, 0, 0}, {40, -16, -8}, {64, -8, 0}, {72, 0, 16}};
  const struct {
    const char* name;
    CurveChain chain;
    int segment;
    double t;
    double tolerance;
  } cases[] = {
      // Shares and parameters with short binary fractions: exact.
      {"the second of two, equal shares", {two, {}}, 1, 0.375, 1e-9},
      {"the first of two, shares 1/4 and 3/4", {two, {0.25}}, 0, 0.5, 1e-9},
      {"the second of two, shares 1/4 and 3/4", {two, {0.25}}, 1, 0.25, 1e-9},
      // The joint's parameter rounded to single precision, the split made there.
      {"the default profile, equal shares", {defaultProfile(), {}}, 0, 0.3, 2e-5},
      {"the default profile, shares 0.3 and 0.7", {defaultProfile(), {0.30000001192092896}}, 1, 0.71, 2e-5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const CurveChain inserted = insertChainJoint(c.chain, c.segment, c.t);
    ASSERT_EQ(inserted.points.size(), c.chain.points.size() + 3);
    ASSERT_TRUE(validChainBreaks(inserted.breaks, chainSegments(inserted.points.size())));
    double worst = 0.0;
    for (int i = 0; i <= 400; ++i)
      worst = std::max(worst, gap(chainPointAt(c.chain, i / 400.0), chainPointAt(inserted, i / 400.0)));
    EXPECT_LE(worst, c.tolerance);

    const CurveChain removed = removeChainJoint(inserted, c.segment + 1);
    ASSERT_EQ(removed.points.size(), c.chain.points.size());
    EXPECT_EQ(removed.breaks, c.chain.breaks);
    EXPECT_LE(largestPointGap(removed.points, c.chain.points), c.tolerance < 1e-6 ? 1e-6 : 2e-5);
  }
  // Shares that round to the equal ones are kept as none; others as they are, in single precision.
  EXPECT_TRUE(chainBreaks({0.0, 1.0 / 3.0, 2.0 / 3.0, 1.0}).empty());
  EXPECT_EQ(chainBreaks({0.0, 0.1, 1.0}), std::vector<double>{static_cast<float>(0.1)});
  EXPECT_FALSE(validChainBreaks({0.5, 0.25}, 3));
  EXPECT_FALSE(validChainBreaks({0.5}, 3));
  EXPECT_FALSE(validChainBreaks({1.0}, 2));
}

TEST(CurveJointEdits, NothingOutsideTheChainIsSplitOrMerged) {
  const std::vector<Vec3> chain = defaultProfile();
  EXPECT_TRUE(splitChainSegment(chain, -1, 0.5).empty());
  EXPECT_TRUE(splitChainSegment(chain, 2, 0.5).empty());
  for (const double t : {0.0, 1.0, -0.5, std::nan("")}) EXPECT_TRUE(splitChainSegment(chain, 0, t).empty()) << t;
  EXPECT_TRUE(mergeChainJoint(chain, 0).empty());
  EXPECT_TRUE(mergeChainJoint(chain, 2).empty());
  EXPECT_TRUE(mergeChainJoint({chain.begin(), chain.begin() + 4}, 1).empty());
  EXPECT_TRUE(splitChainSegment({chain.begin(), chain.begin() + 5}, 0, 0.5).empty());
  EXPECT_EQ(chainSegments(0), 0);
  EXPECT_EQ(chainSegments(3), 0);
  EXPECT_EQ(chainSegments(4), 1);
  EXPECT_EQ(chainSegments(6), 0);
  EXPECT_EQ(chainSegments(22), 7);
}

TEST(CurveJointEdits, TheNearestPlaceIsFoundWhereThePointerIs) {
  // Seen from the front, window x y = model x y: the pointer over a point of the second
  // segment finds that segment and its parameter.
  const std::vector<Vec3> chain = defaultProfile();
  const WindowProjection front = [](const Vec3& p) { return std::optional<std::array<double, 2>>({{p.x, p.y}}); };
  for (const auto& [segment, t] : std::vector<std::pair<int, double>>{{0, 0.3}, {1, 0.71}, {1, 0.05}}) {
    const std::array<double, 3> at = pointOn(chain, segment, t);
    const std::optional<ChainPlace> place = nearestChainPlace(chain, at[0], at[1], front);
    ASSERT_TRUE(place.has_value());
    EXPECT_EQ(place->segment, segment);
    EXPECT_NEAR(place->t, t, 1e-4);
  }
  // Nothing shows: no place.
  const WindowProjection hidden = [](const Vec3&) { return std::optional<std::array<double, 2>>(); };
  EXPECT_FALSE(nearestChainPlace(chain, 0.0, 0.0, hidden).has_value());
}

}  // namespace
