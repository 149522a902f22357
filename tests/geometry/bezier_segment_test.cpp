/*
 * Checks a cubic segment both as a function of t on 0..1 and as the holder of a stored list of
 * samples. Evaluation is compared exactly at the ends and against an independent polynomial sum in
 * between; the sampling tests then use evaluate itself as their reference. Control points and
 * samples are separate state: the constructor and resample derive the second from the first.
 */
#include "geometry/curves/bezier_segment.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

const Vec3 kP0{1.0f, 2.0f, 3.0f};
const Vec3 kP1{4.0f, -1.0f, 0.5f};
const Vec3 kP2{-2.0f, 6.0f, 2.0f};
const Vec3 kP3{7.0f, 3.0f, -4.0f};

TEST(BezierSegment, EvaluateAtAndBeyondTheEnds) {
  const BezierSegment segment(kP0, kP1, kP2, kP3, 10);
  // Outside 0..1 the result is the zero vector, with no tolerance at either end, and NaN counts as
  // outside. No control point is zero, so this cannot be mistaken for a clamped end.
  const struct {
    float t;
    Vec3 expected;
  } cases[] = {
      {0.0f, kP0},
      {1.0f, kP3},
      {-0.01f, {0, 0, 0}},
      {1.01f, {0, 0, 0}},
      {-1e-7f, {0, 0, 0}},
      {std::nextafter(1.0f, 2.0f), {0, 0, 0}},
      {NAN, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    EXPECT_EQ(segment.evaluate(c.t), c.expected);
  }
}

// de Casteljau against the Bernstein form, in double precision, on seeded random segments.
TEST(BezierSegment, EvaluateMatchesTheBernsteinForm) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<float> coordinate(-100.0f, 100.0f);
  std::uniform_real_distribution<float> parameter(0.0f, 1.0f);
  for (int trial = 0; trial < 200; ++trial) {
    Vec3 p[4];
    for (Vec3& q : p) q = {coordinate(rng), coordinate(rng), coordinate(rng)};
    const BezierSegment segment(p[0], p[1], p[2], p[3], 1);
    for (int k = 0; k < 10; ++k) {
      // Drawn as a float and widened, so the cast back for evaluate is exact and both forms see
      // the same t.
      const double t = parameter(rng);
      const double s = 1.0 - t;
      const double b[4] = {s * s * s, 3 * t * s * s, 3 * t * t * s, t * t * t};
      double x = 0, y = 0, z = 0;
      for (int i = 0; i < 4; ++i) {
        x += b[i] * p[i].x;
        y += b[i] * p[i].y;
        z += b[i] * p[i].z;
      }
      const Vec3 got = segment.evaluate(static_cast<float>(t));
      // Single precision over coordinates up to 100.
      EXPECT_NEAR(got.x, x, 1e-4);
      EXPECT_NEAR(got.y, y, 1e-4);
      EXPECT_NEAR(got.z, z, 1e-4);
    }
  }
}

TEST(BezierSegment, ResampleKeepsNPlusOneEvenlySpacedPoints) {
  const struct {
    int n;
    std::size_t count;
  } cases[] = {{40, 41}, {1, 2}, {7, 8}, {0, 1}, {-1, 0}, {-5, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    // Starts with 4 samples, so the cases both grow and shrink the list.
    BezierSegment segment(kP0, kP1, kP2, kP3, 3);
    segment.resample(c.n);
    ASSERT_EQ(segment.samples.size(), c.count);
    if (c.count == 0) continue;
    EXPECT_EQ(segment.samples.front(), kP0);
    // With n = 0 the start is the lone sample, and i / n below would be 0 / 0.
    if (c.n < 1) continue;
    EXPECT_EQ(segment.samples.back(), kP3);
    for (int i = 0; i <= c.n; ++i) {
      const float t = static_cast<float>(static_cast<double>(i) / c.n);
      EXPECT_EQ(segment.samples[i], segment.evaluate(t));
    }
  }
}

TEST(BezierSegment, ConstructorSamplesAndResampleStartsAfresh) {
  BezierSegment segment(kP0, kP1, kP2, kP3, 12);
  EXPECT_EQ(segment.samples.size(), 13u);
  segment.controlPoints[3] = {0.0f, 0.0f, 9.0f};
  EXPECT_EQ(segment.samples.back(), kP3);  // stale until the owner resamples
  segment.resample(4);
  ASSERT_EQ(segment.samples.size(), 5u);
  EXPECT_EQ(segment.samples.back(), Vec3(0.0f, 0.0f, 9.0f));
}

}  // namespace
