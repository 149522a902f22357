/*
 * Checks the map that carries a box's eight corners to eight targets and blends other points
 * between them with the weights of cornerWeight. The tests draw random boxes from the fixture,
 * pass the targets through normalized and compare trilinearMorph with results known in advance,
 * such as identity or a plain shift. Points go in and come out in world coordinates, while the
 * targets must already be in box coordinates.
 */
#include "geometry/surfaces/trilinear_morph.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Corner k of the box [lo, hi]: max x if k & 4, max y if k & 2, max z if k & 1.
Vec3 corner(int k, const Vec3& lo, const Vec3& hi) {
  return {(k & 4) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 1) ? hi.z : lo.z};
}

// In box coordinates lo is (0, 0, 0) and hi is (1, 1, 1); a target outside the box gets components
// below 0 or above 1.
std::array<Vec3, 8> normalized(const std::array<Vec3, 8>& targets, const Vec3& lo, const Vec3& hi) {
  std::array<Vec3, 8> out;
  for (int k = 0; k < 8; ++k) out[k] = normalizeIntoBox(targets[k], lo, hi);
  return out;
}

void expectNear(const Vec3& a, const Vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

struct RandomBox {
  Vec3 lo, hi;
  std::array<Vec3, 8> corners;
};

class TrilinearMorph : public ::testing::Test {
 protected:
  // The seed is fixed and gtest makes a new fixture for each test, so a test draws the same
  // numbers whatever ran before it.
  std::mt19937 random{7};
  float uniform(float a, float b) { return std::uniform_real_distribution<float>(a, b)(random); }
  Vec3 randomPoint(float a, float b) { return {uniform(a, b), uniform(a, b), uniform(a, b)}; }
  RandomBox randomBox() {
    RandomBox box;
    box.lo = randomPoint(-10.0f, 0.0f);
    // Sides of at least 0.5 keep the box from going flat, which would leave no extent to normalise
    // by.
    box.hi = box.lo + randomPoint(0.5f, 8.0f);
    for (int k = 0; k < 8; ++k) box.corners[k] = corner(k, box.lo, box.hi);
    return box;
  }
};

TEST_F(TrilinearMorph, WeightsFormAPartitionOfUnityAndPickCorners) {
  for (int trial = 0; trial < 200; ++trial) {
    // Outside [0, 1] single weights can be negative or above 1, but s and 1 - s still add to 1 on
    // each axis, so the eight products do too.
    const Vec3 stu = randomPoint(-0.5f, 1.5f);
    float sum = 0.0f;
    for (int k = 0; k < 8; ++k) sum += cornerWeight(k, stu);
    EXPECT_NEAR(sum, 1.0f, 1e-5f);
  }
  for (int k = 0; k < 8; ++k) {
    const Vec3 at = corner(k, Vec3(0, 0, 0), Vec3(1, 1, 1));
    for (int j = 0; j < 8; ++j) EXPECT_EQ(cornerWeight(j, at), j == k ? 1.0f : 0.0f);
  }
}

TEST_F(TrilinearMorph, TargetsOnTheReferenceCornersChangeNothing) {
  for (int trial = 0; trial < 100; ++trial) {
    const RandomBox box = randomBox();
    const auto targets = normalized(box.corners, box.lo, box.hi);
    // Inside and outside the box alike.
    const Vec3 p = box.lo + randomPoint(-4.0f, 12.0f);
    expectNear(trilinearMorph(p, box.lo, box.hi, targets), p, 1e-4f);
  }
}

TEST_F(TrilinearMorph, EachReferenceCornerGoesToItsTarget) {
  const RandomBox box = randomBox();
  std::array<Vec3, 8> targets;
  for (int k = 0; k < 8; ++k) targets[k] = box.corners[k] + randomPoint(-2.0f, 2.0f);
  const auto normalizedTargets = normalized(targets, box.lo, box.hi);
  for (int k = 0; k < 8; ++k) {
    expectNear(trilinearMorph(box.corners[k], box.lo, box.hi, normalizedTargets), targets[k], 1e-4f);
  }
}

// Moving target 7 alone by (d, 0, 0) moves a point at (s, t, u) by s t u d in x only.
TEST_F(TrilinearMorph, OneTargetMovesPointsByItsWeight) {
  const RandomBox box = randomBox();
  const float d = 3.0f;
  std::array<Vec3, 8> targets = box.corners;
  targets[7].x += d;
  const auto normalizedTargets = normalized(targets, box.lo, box.hi);
  for (int trial = 0; trial < 100; ++trial) {
    Vec3 stu = randomPoint(0.0f, 1.0f);
    // Three trials in four put the point on a face where corner 7 has no weight, so it must stay
    // put. At (0.5, 0.5, 0.5) the shift is 0.125 x 3 = 0.375.
    if (trial % 4 == 1) stu.x = 0.0f;
    if (trial % 4 == 2) stu.y = 0.0f;
    if (trial % 4 == 3) stu.z = 0.0f;
    const Vec3 p = denormalizeFromBox(stu, box.lo, box.hi);
    const Vec3 moved = trilinearMorph(p, box.lo, box.hi, normalizedTargets);
    EXPECT_NEAR(moved.x - p.x, stu.x * stu.y * stu.z * d, 1e-4f);
    EXPECT_NEAR(moved.y, p.y, 1e-4f);
    EXPECT_NEAR(moved.z, p.z, 1e-4f);
  }
}

TEST_F(TrilinearMorph, CommonOffsetTranslates) {
  const RandomBox box = randomBox();
  const Vec3 offset = randomPoint(-5.0f, 5.0f);
  std::array<Vec3, 8> targets;
  // The weights sum to 1, so a shift shared by all eight targets comes through whole, outside the
  // box too.
  for (int k = 0; k < 8; ++k) targets[k] = box.corners[k] + offset;
  const auto normalizedTargets = normalized(targets, box.lo, box.hi);
  for (int trial = 0; trial < 100; ++trial) {
    const Vec3 p = box.lo + randomPoint(-2.0f, 10.0f);
    expectNear(trilinearMorph(p, box.lo, box.hi, normalizedTargets), p + offset, 1e-4f);
  }
}

// Only corners 0 and 7 of the reference matter: the map is the blend over the box they span.
TEST_F(TrilinearMorph, NormalisationRoundTrips) {
  for (int trial = 0; trial < 100; ++trial) {
    const RandomBox box = randomBox();
    const Vec3 p = box.lo + randomPoint(-3.0f, 10.0f);
    expectNear(denormalizeFromBox(normalizeIntoBox(p, box.lo, box.hi), box.lo, box.hi), p, 1e-4f);
  }
  const RandomBox box = randomBox();
  // lo has to map to exactly zero, while hi is given room for rounding.
  expectNear(normalizeIntoBox(box.lo, box.lo, box.hi), Vec3(0, 0, 0), 0.0f);
  expectNear(normalizeIntoBox(box.hi, box.lo, box.hi), Vec3(1, 1, 1), 1e-6f);
}

}  // namespace
