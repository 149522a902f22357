/*
 * Checks the double-precision cubic, bicubic and revolved forms against independent answers:
 * closed formulas, or the single-precision curve, patch and sweep code that describes the same
 * shape. Both sides are brought to double-precision points and the gap between them is measured.
 * Tolerances follow the arithmetic, 1e-12 or tighter where everything is double and 1e-4 or 2e-4
 * where one side is computed in floats. The last two tests cover body names and the reading of a
 * patch's control grid.
 */
#include "geometry/exact/exact_bodies.h"
#include "geometry/exact/exact_surfaces.h"
#include "geometry/surfaces/revolution_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

double distance(const ExactPoint& a, const ExactPoint& b) {
  return std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
}
ExactPoint exactOf(const Vec3& p) { return {p.x, p.y, p.z}; }

TEST(ExactSurfaces, APieceOfACubicIsTheCubicOverThatInterval) {
  std::mt19937 random(3);
  std::uniform_real_distribution<double> coordinate(-10.0, 10.0), parameter(0.0, 1.0);
  for (int trial = 0; trial < 50; ++trial) {
    CubicControlPoints cubic;
    for (ExactPoint& p : cubic) p = {coordinate(random), coordinate(random), coordinate(random)};
    double t0 = parameter(random), t1 = parameter(random);
    if (t0 > t1) std::swap(t0, t1);
    const CubicControlPoints piece = cubicPiece(cubic, t0, t1);
    // Ten additions of 0.1 end just below 1, so an eleventh sample is still taken and lies at the
    // piece's end to within rounding.
    for (double s = 0.0; s <= 1.0; s += 0.1)
      EXPECT_LT(distance(cubicPoint(piece, s), cubicPoint(cubic, t0 + s * (t1 - t0))), 1e-12);
  }
  // The whole interval and the halves at the ends.
  const CubicControlPoints cubic = {{{0, 0, 0}, {1, 2, 0}, {3, 2, 1}, {4, 0, 1}}};
  const CubicControlPoints whole = cubicPiece(cubic, 0.0, 1.0);
  for (int k = 0; k < 4; ++k) EXPECT_LT(distance(whole[k], cubic[k]), 1e-15);
  EXPECT_LT(distance(cubicPiece(cubic, 0.5, 1.0)[3], cubic[3]), 1e-15);
}

// The profile turned as the exact surface says matches the sweep's own rotation, for axes in
// every quadrant and the vertical ones (axisAngle's cases).
TEST(ExactSurfaces, TheRevolvedProfileTurnsAsTheSweepDoes) {
  auto first = std::make_unique<BezierSegment>(Vec3(10, 5, 2), Vec3(20, 30, -4), Vec3(35, 10, 0),
                                               Vec3(40, 40, 3), 4);
  CompositeCurve curve(std::move(first));
  curve.addSegment(std::make_unique<BezierSegment>(Vec3(40, 40, 3), Vec3(45, 70, 6), Vec3(60, 50, 0),
                                                   Vec3(70, 80, -2), 4));
  const Vec3 start(5, 7, 1);
  // Seen from the start point, the ends lie in the first, second, third and fourth quadrant of x
  // and y, then straight up, straight down and straight towards negative x.
  for (const Vec3& end : {Vec3(50, 20, 0), Vec3(-30, 40, 9), Vec3(-30, -40, 0), Vec3(60, -10, 4),
                          Vec3(5, 70, 0), Vec3(5, -70, 0), Vec3(-20, 7, 0)}) {
    SCOPED_TRACE(end.x);
    const RevolvedProfile profile = revolvedProfileOf(curve, start, end, 360.0);
    ASSERT_EQ(profile.segments.size(), 2u);
    for (int degrees = 0; degrees <= 360; degrees += 30)
      for (int segment = 0; segment < 2; ++segment)
        for (float t = 0.0f; t <= 1.0f; t += 0.25f) {
          const Vec3 swept = rotateAboutAxis(curve.segments[segment]->evaluate(t), start, end,
                                             static_cast<float>(degrees));
          // Single precision over a model about 150 across, and the sweep's 3.1415926.
          EXPECT_LT(distance(revolvedPoint(profile, segment, t, degrees), exactOf(swept)), 2e-4)
              << degrees << " " << segment << " " << t;
        }
  }
}

TEST(ExactSurfaces, ABicubicPatchIsItsTensorProduct) {
  // A patch of a bilinear grid is the bilinear map, whatever the cubic weights do.
  BicubicBezier patch;
  // Control values evenly spaced from 0 to 3 make a cubic Bezier linear: the weighted sum of r is
  // 3u. So x is 2 * 3u, y is 3 * 3v and z is 3u * 3v, which at u = v = 0.5 gives (3, 4.5, 2.25).
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) patch.points[r][c] = {r * 2.0, c * 3.0, r * c * 1.0};
  for (double u = 0.0; u <= 1.0; u += 0.25)
    for (double v = 0.0; v <= 1.0; v += 0.25)
      EXPECT_LT(distance(bicubicPoint(patch, u, v), {6.0 * u, 9.0 * v, 9.0 * u * v}), 1e-12);
}

TEST(ExactSurfaces, TheModelSizeIsTheDiagonalOfAllPoints) {
  ExactSurfaces surfaces;
  EXPECT_EQ(modelSize(surfaces), 0.0);
  BicubicBezier patch;
  patch.points[3][3] = {3.0, 4.0, 12.0};
  surfaces.bodies.push_back({"a", {patch}, std::nullopt});
  EXPECT_DOUBLE_EQ(modelSize(surfaces), 13.0);
  // A profile 5 off the axis spans 10 across it.
  RevolvedProfile profile;
  // The four points coincide and alone would span 0, so the 10 has to come from measuring the
  // turned surface.
  profile.segments = {{{{0, 5, 0}, {0, 5, 0}, {0, 5, 0}, {0, 5, 0}}}};
  surfaces.bodies = {{"b", {}, profile}};
  EXPECT_NEAR(modelSize(surfaces), 10.0, 1e-12);
}

TEST(ExactBodies, BodiesAreNamedAfterWhatTheyAreAndEachOnce) {
  // The result keeps the input order. A repeated "Cube" and the empty names are numbered from
  // their first use, while the first "new_teapot_body" stays bare and only its repeat gets a 2.
  EXPECT_EQ(bodyNames({"new_teapot_body", "Cube", "new_teapot_body", "", "Cube", "new_teapot", ""}),
            (std::vector<std::string>{"new_teapot_body", "Cube 1", "new_teapot_body 2", "Object 1",
                                      "Cube 2", "new_teapot", "Object 2"}));
  EXPECT_EQ(bodyNameOfFile("new_teapot.bcbpf"), "new_teapot");
  EXPECT_EQ(bodyNameOfFile("../data/my.part.bcbpf"), "my.part");
  EXPECT_EQ(bodyNameOfFile("plain"), "plain");
  // Neither the folder's dot nor the one opening the file name starts an extension.
  EXPECT_EQ(bodyNameOfFile("dir.d/.hidden"), ".hidden");
}

TEST(ExactBodies, APatchKeepsItsControlGridInOrder) {
  std::array<Vec3, 16> points;
  // Each point carries its index in x, so a transposed grid shows: the corner at u = 1, v = 0 has
  // x = 12 in one order and x = 3 in the other.
  for (int k = 0; k < 16; ++k) points[k] = Vec3(static_cast<float>(k), 2.0f * k, 0.5f);
  const BicubicBezier fromArray = bicubicOf(points);
  std::array<Vec3*, 16> refs;
  for (int k = 0; k < 16; ++k) refs[k] = &points[k];
  const BezierPatch patch(refs);
  const std::optional<BicubicBezier> fromPatch = bicubicOf(patch);
  ASSERT_TRUE(fromPatch.has_value());
  for (float u = 0.0f; u <= 1.0f; u += 0.25f)
    for (float v = 0.0f; v <= 1.0f; v += 0.25f) {
      EXPECT_LT(distance(bicubicPoint(fromArray, u, v), exactOf(patch.evaluate(u, v))), 1e-4);
      EXPECT_LT(distance(bicubicPoint(*fromPatch, u, v), exactOf(patch.evaluate(u, v))), 1e-4);
    }
  BezierPatch missing(refs);
  // One null among the sixteen pointers is enough for the conversion to give no patch.
  missing.controlGrid[2][1] = nullptr;
  EXPECT_FALSE(bicubicOf(missing).has_value());
}

}  // namespace
