#include "geometry/analysis/surface_curvature.h"
#include "geometry/surfaces/surface_derivatives.h"
#include "geometry/surfaces/surface_samples.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

namespace {

// Sixteen points owned by the test, handed to a patch by reference.
struct Grid {
  std::array<Vec3, 16> points;
  std::array<Vec3*, 16> refs() {
    std::array<Vec3*, 16> r{};
    for (int k = 0; k < 16; ++k) r[k] = &points[k];
    return r;
  }
};

std::unique_ptr<CompositeCurve> curveThrough(const std::vector<Vec3>& p) {
  auto curve = std::make_unique<CompositeCurve>(std::make_unique<BezierSegment>(p[0], p[1], p[2], p[3], 10));
  for (std::size_t k = 3; k + 3 < p.size(); k += 3)
    curve->addSegment(std::make_unique<BezierSegment>(p[k], p[k + 1], p[k + 2], p[k + 3], 10));
  return curve;
}

// A straight two-segment curve from a to b with evenly spaced control points (a uniform
// parameter along the line).
std::unique_ptr<CompositeCurve> straightCurve(const Vec3& a, const Vec3& b) {
  std::vector<Vec3> p;
  for (int k = 0; k <= 6; ++k) p.push_back(a + (b - a) * (static_cast<float>(k) / 6.0f));
  return curveThrough(p);
}

double distance(const DVec3& a, const DVec3& b) {
  const DVec3 d = a - b;
  return std::sqrt(dot(d, d));
}

void expectNearVec(const DVec3& actual, const DVec3& expected, double tolerance) {
  EXPECT_LT(distance(actual, expected), tolerance)
      << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
      << expected.y << ", " << expected.z << ")";
}

// The derivatives of `point(a, b)` by central differences, for checking the exact ones.
template <typename Point>
SurfaceDerivatives finiteDifferences(const Point& point, double a, double b) {
  const double h = 1e-4;
  SurfaceDerivatives d;
  d.point = point(a, b);
  d.a = (point(a + h, b) - point(a - h, b)) * (0.5 / h);
  d.b = (point(a, b + h) - point(a, b - h)) * (0.5 / h);
  d.aa = (point(a + h, b) - d.point * 2.0 + point(a - h, b)) * (1.0 / (h * h));
  d.bb = (point(a, b + h) - d.point * 2.0 + point(a, b - h)) * (1.0 / (h * h));
  d.ab = (point(a + h, b + h) - point(a + h, b - h) - point(a - h, b + h) + point(a - h, b - h)) *
         (0.25 / (h * h));
  return d;
}

void expectSameDerivatives(const SurfaceDerivatives& exact, const SurfaceDerivatives& numeric,
                           double scale) {
  expectNearVec(exact.point, numeric.point, 1e-5 * scale);
  expectNearVec(exact.a, numeric.a, 1e-4 * scale);
  expectNearVec(exact.b, numeric.b, 1e-4 * scale);
  expectNearVec(exact.aa, numeric.aa, 2e-2 * scale);
  expectNearVec(exact.ab, numeric.ab, 2e-2 * scale);
  expectNearVec(exact.bb, numeric.bb, 2e-2 * scale);
}

// ---- The exact derivatives against differences of the surfaces' own evaluation ---------

TEST(SurfaceDerivatives, PatchMatchesDifferencesOfEvaluate) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
  std::uniform_real_distribution<double> parameter(0.05, 0.95);
  for (int round = 0; round < 20; ++round) {
    Grid grid;
    for (Vec3& p : grid.points) p = {coordinate(rng), coordinate(rng), coordinate(rng)};
    const BezierPatch patch(grid.refs());
    // (a, b) = (v, u). The patch's own float evaluation (de Casteljau), differenced at a
    // coarse step and compared loosely.
    const auto point = [&patch](double v, double u) {
      return DVec3(patch.evaluate(static_cast<float>(u), static_cast<float>(v)));
    };
    const double u = parameter(rng), v = parameter(rng);
    const SurfaceDerivatives exact = bezierPatchDerivatives(patch, u, v);
    expectNearVec(exact.point, point(v, u), 1e-4);
    const double h = 1e-2;
    expectNearVec(exact.a, (point(v + h, u) - point(v - h, u)) * (0.5 / h), 0.1);
    expectNearVec(exact.b, (point(v, u + h) - point(v, u - h)) * (0.5 / h), 0.1);
    expectNearVec(exact.aa, (point(v + h, u) - point(v, u) * 2.0 + point(v - h, u)) * (1.0 / (h * h)), 2.0);
    expectNearVec(exact.bb, (point(v, u + h) - point(v, u) * 2.0 + point(v, u - h)) * (1.0 / (h * h)), 2.0);
  }
}

TEST(SurfaceDerivatives, CoonsAndRevolutionMatchDifferencesOfTheirCurves) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
  auto randomPoints = [&](int count) {
    std::vector<Vec3> p;
    for (int k = 0; k < count; ++k) p.push_back({coordinate(rng), coordinate(rng), coordinate(rng)});
    return p;
  };
  for (int round = 0; round < 10; ++round) {
    // Four curves that meet at their corners, as the Coons scene keeps them.
    std::vector<Vec3> bottom = randomPoints(7), top = randomPoints(7), right = randomPoints(7),
                      left = randomPoints(7);
    right.front() = bottom.front();
    left.front() = bottom.back();
    top.front() = right.back();
    top.back() = left.back();
    auto b = curveThrough(bottom), t = curveThrough(top), r = curveThrough(right), l = curveThrough(left);
    const CoonsBoundary boundary{*b, *t, *r, *l};
    // In double from the curves' exact points, so the differences are clean: the blend of
    // coonsPoint with the derivative-free parts of the exact evaluation.
    const auto coons = [&](double v, double u) {
      const DVec3 bv = compositeCurveDerivatives(*b, v).point, tv = compositeCurveDerivatives(*t, v).point;
      const DVec3 ru = compositeCurveDerivatives(*r, u).point, lu = compositeCurveDerivatives(*l, u).point;
      const DVec3 b0(bottom.front()), b1(bottom.back()), t0(top.front()), t1(top.back());
      return ru + (lu - ru) * v + (bv - b0 - (b1 - b0) * v) * (1.0 - u) + (tv - t0 - (t1 - t0) * v) * u;
    };
    // Away from the joints at 0.5, where the curves' second derivatives jump.
    for (const auto& uv : {std::array<double, 2>{0.2, 0.3}, std::array<double, 2>{0.7, 0.85}}) {
      const SurfaceDerivatives exact = coonsDerivatives(boundary, uv[0], uv[1]);
      expectSameDerivatives(exact, finiteDifferences(coons, uv[1], uv[0]), 10.0);
      expectNearVec(exact.point,
                    DVec3(coonsPoint(boundary, static_cast<float>(uv[0]), static_cast<float>(uv[1]))), 1e-3);
    }

    // The sweep about a slanted axis, differenced in the angle (radians) and t.
    auto profile = curveThrough(randomPoints(7));
    const Vec3 start{coordinate(rng), coordinate(rng), coordinate(rng)};
    const Vec3 end{coordinate(rng), coordinate(rng), coordinate(rng)};
    const auto swept = [&](double angle, double s) {
      return revolutionDerivatives(*profile, start, end, s, angle * 180.0 / 3.1415926).point;
    };
    const double angle = 0.7, s = 0.3;
    const SurfaceDerivatives exact = revolutionDerivatives(*profile, start, end, s, angle * 180.0 / 3.1415926);
    expectSameDerivatives(exact, finiteDifferences(swept, angle, s), 10.0);
    expectNearVec(exact.point,
                  DVec3(rotateAboutAxis(profile->evaluate(static_cast<float>(s)), start, end,
                                        static_cast<float>(angle * 180.0 / 3.1415926))),
                  1e-3);
  }
}

// ---- Curvatures against closed forms ---------------------------------------------------

// Profiles in the plane z = 1 swept about the vertical axis x = 1, z = 1.
const Vec3 kAxisStart{1, 0, 1};
const Vec3 kAxisEnd{1, 10, 1};

SweepSettings sweepOf(int samples) {
  SweepSettings s;
  s.curveSamples = samples;
  s.rotationAngle = 360;
  s.sliceAngle = 30;
  return s;
}

// The closed form for a surface of revolution with the profile (r(t), h(t)), r the distance
// from the axis and h the height along it: meridian curvature (r' h'' - r'' h') / |c'|^3,
// parallel curvature h' / (r |c'|), both signed with the normal (h', -r') / |c'|; K is their
// product and H their mean.
struct RevolutionClosedForm {
  double gaussian, mean;
  DVec3 normal;  // (h', -r') / |c'| at ring 0 (r along +x, h along +y)
};

RevolutionClosedForm closedForm(const CompositeCurve& profile, double t) {
  const CurveDerivatives c = compositeCurveDerivatives(profile, t);
  const double r = c.point.x - 1.0, r1 = c.first.x, r2 = c.second.x;
  const double h1 = c.first.y, h2 = c.second.y;
  const double speed = std::sqrt(r1 * r1 + h1 * h1);
  const double meridian = (r1 * h2 - r2 * h1) / (speed * speed * speed);
  const double parallel = h1 / (r * speed);
  return {meridian * parallel, 0.5 * (meridian + parallel), DVec3(h1 / speed, -r1 / speed, 0.0)};
}

TEST(SurfaceCurvature, CylinderHasNoGaussianAndHalfInverseRadiusMean) {
  for (float radius : {0.5f, 2.0f, 7.0f}) {
    auto profile = straightCurve({1.0f + radius, 0.0f, 1.0f}, {1.0f + radius, 20.0f, 1.0f});
    std::vector<SurfaceSample> samples;
    revolutionSurfaceSamples(*profile, kAxisStart, kAxisEnd, sweepOf(9), samples);
    ASSERT_EQ(samples.size(), 12u * 9u);
    for (const SurfaceSample& s : samples) {
      ASSERT_TRUE(s.regular);
      EXPECT_NEAR(s.gaussian, 0.0, 1e-6);
      EXPECT_NEAR(std::fabs(s.mean), 1.0 / (2.0 * radius), 1e-5);
    }
  }
}

TEST(SurfaceCurvature, RevolutionMatchesTheClosedFormAndTorusChangesSign) {
  // A torus-like loop about (5, 0): the outer half bulges away from the axis, the inner half
  // towards it. K is positive outside, negative inside and changes sign at the top and
  // bottom circles, where the profile runs square to the axis.
  auto torus = curveThrough({{6, -2, 1}, {10, -2, 1}, {10, 2, 1}, {6, 2, 1}, {2, 2, 1}, {2, -2, 1}, {6, -2, 1}});
  const SweepSettings settings = sweepOf(41);
  std::vector<SurfaceSample> samples;
  revolutionSurfaceSamples(*torus, kAxisStart, kAxisEnd, settings, samples);
  ASSERT_EQ(samples.size(), 12u * 41u);
  for (int i = 1; i < 40; ++i) {
    if (i == 20) continue;  // the joint, where the second derivative jumps
    const double t = i / 40.0;
    const RevolutionClosedForm expected = closedForm(*torus, t);
    const SurfaceSample& s = samples[static_cast<std::size_t>(i)];  // ring 0
    ASSERT_TRUE(s.regular);
    EXPECT_NEAR(s.gaussian, expected.gaussian, 1e-5 + 1e-4 * std::fabs(expected.gaussian)) << t;
    const double side = dot(DVec3(s.normal), expected.normal) > 0.0 ? 1.0 : -1.0;
    EXPECT_NEAR(std::fabs(dot(DVec3(s.normal), expected.normal)), 1.0, 1e-5);
    EXPECT_NEAR(side * s.mean, expected.mean, 1e-5 + 1e-4 * std::fabs(expected.mean)) << t;
  }
  EXPECT_GT(samples[10].gaussian, 0.0f);  // outermost
  EXPECT_LT(samples[30].gaussian, 0.0f);  // innermost
  // Every ring alike.
  for (int j = 1; j < 12; ++j) EXPECT_NEAR(samples[static_cast<std::size_t>(j * 41 + 10)].gaussian, samples[10].gaussian, 1e-6);
}

TEST(SurfaceCurvature, FlatPatchHasNoCurvatureAndThePlaneNormal) {
  // Control points on the plane z = 2x + 3y, unevenly spaced.
  Grid grid;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const float x = static_cast<float>(c * c), y = static_cast<float>(r) + 0.3f * c;
      grid.points[static_cast<std::size_t>(4 * r + c)] = {x, y, 2.0f * x + 3.0f * y};
    }
  BezierPatch patch(grid.refs());
  std::vector<SurfaceSample> samples;
  patchSurfaceSamples(patch, samples);
  ASSERT_EQ(samples.size(), 100u);
  const DVec3 plane = DVec3(-2.0, -3.0, 1.0) * (1.0 / std::sqrt(14.0));
  for (const SurfaceSample& s : samples) {
    ASSERT_TRUE(s.regular);
    EXPECT_NEAR(s.gaussian, 0.0, 1e-6);
    EXPECT_NEAR(s.mean, 0.0, 1e-6);
    EXPECT_NEAR(std::fabs(dot(DVec3(s.normal), plane)), 1.0, 1e-6);
  }
}

TEST(SurfaceCurvature, BilinearCoonsPatchIsTheSaddleZEqualsXY) {
  // Straight boundaries through the corners of z = xy over [0, 1]^2: the blend is the
  // bilinear patch (u, v, uv), whose K = -1 / W^4 and H = xy / W^3 (W^2 = 1 + x^2 + y^2,
  // the normal facing +z).
  auto bottom = straightCurve({0, 0, 0}, {0, 1, 0});
  auto top = straightCurve({1, 0, 0}, {1, 1, 1});
  auto right = straightCurve({0, 0, 0}, {1, 0, 0});
  auto left = straightCurve({0, 1, 0}, {1, 1, 1});
  const CoonsBoundary boundary{*bottom, *top, *right, *left};
  std::vector<SurfaceSample> samples;
  coonsSurfaceSamples(boundary, 7, 5, samples);
  ASSERT_EQ(samples.size(), 35u);
  for (int j = 0; j < 5; ++j)
    for (int i = 0; i < 7; ++i) {
      const double x = i / 6.0, y = j / 4.0;
      const double w2 = 1.0 + x * x + y * y;
      const SurfaceSample& s = samples[static_cast<std::size_t>(i + 7 * j)];
      ASSERT_TRUE(s.regular);
      EXPECT_NEAR(s.gaussian, -1.0 / (w2 * w2), 1e-6);
      const double up = s.normal.z > 0.0f ? 1.0 : -1.0;
      EXPECT_NEAR(up * s.mean, x * y / (w2 * std::sqrt(w2)), 1e-6);
    }
}

// ---- Orientation and degenerate points ----------------------------------------------------

// The sample normals point to the front of the mesh's own triangles.
void expectFacesAgree(const TriangleMesh& mesh, const std::vector<SurfaceSample>& samples) {
  ASSERT_EQ(samples.size(), mesh.vertices.size());
  int checked = 0;
  for (const MeshFace& face : mesh.faces) {
    if (length(face.normal) == 0.0f) continue;
    for (const MeshVertex* corner : face.corners) {
      const SurfaceSample& s = samples[static_cast<std::size_t>(corner->index)];
      EXPECT_GT(dot(s.normal, face.normal), 0.8f);
      ++checked;
    }
  }
  EXPECT_GT(checked, 0);
}

TEST(SurfaceCurvature, NormalsFaceTheFrontOfTheDrawnTriangles) {
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> jitter(-0.2f, 0.2f);
  Grid grid;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      grid.points[static_cast<std::size_t>(4 * r + c)] = {float(c) + jitter(rng), jitter(rng), float(r) + jitter(rng)};
  BezierPatch patch(grid.refs());
  patch.uSamples = 12;
  patch.vSamples = 9;
  patch.tessellate();
  std::vector<SurfaceSample> samples;
  patchSurfaceSamples(patch, samples);
  expectFacesAgree(patch.mesh, samples);

  auto bottom = straightCurve({0, 0, 0}, {0, 10, 0});
  auto top = straightCurve({10, 0, 0}, {10, 10, 3});
  auto right = curveThrough({{0, 0, 0}, {3, 0, 2}, {5, 0, 2}, {6, 0, 1}, {7, 0, 0}, {9, 0, 0}, {10, 0, 0}});
  auto left = straightCurve({0, 10, 0}, {10, 10, 3});
  const CoonsBoundary boundary{*bottom, *top, *right, *left};
  TriangleMesh coons;
  buildCoonsMesh(coons, boundary, 15, 10);
  coonsSurfaceSamples(boundary, 15, 10, samples);
  expectFacesAgree(coons, samples);

  auto profile = curveThrough({{4, 0, 1}, {6, 3, 1}, {3, 6, 1}, {5, 9, 1}, {7, 12, 1}, {4, 14, 1}, {3, 16, 1}});
  TriangleMesh swept;
  const SweepSettings settings = sweepOf(20);
  sweepRevolution(*profile, kAxisStart, kAxisEnd, settings, swept);
  revolutionSurfaceSamples(*profile, kAxisStart, kAxisEnd, settings, samples);
  expectFacesAgree(swept, samples);
}

TEST(SurfaceCurvature, PolesTakeTheNearestRegularPointAndStayFinite) {
  // A dome whose first row collapses to its top point, as the teapot's lid and bottom do:
  // every derivative across the pole row vanishes there.
  Grid grid;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const float ring = static_cast<float>(r);  // 0 at the pole
      const float angle = 0.5f * static_cast<float>(c);
      grid.points[static_cast<std::size_t>(4 * r + c)] = {ring * std::cos(angle), 3.0f - 0.3f * ring * ring,
                                                          ring * std::sin(angle)};
    }
  BezierPatch patch(grid.refs());
  EXPECT_FALSE(curvatureOf(bezierPatchDerivatives(patch, 0.0, 0.4)).regular);
  std::vector<SurfaceSample> samples;
  patchSurfaceSamples(patch, samples);
  ASSERT_EQ(samples.size(), 100u);
  // The limit of the normal towards the pole along v: with S_v = 0 on the pole row, S_v is
  // about u S_uv beside it, so the normal runs along S_uv x S_u, where S_u = 3 (P1(v) - P0)
  // and S_uv = 3 P1'(v) from the second row's curve P1.
  const Vec3 row1[4] = {grid.points[4], grid.points[5], grid.points[6], grid.points[7]};
  for (int j = 0; j < 10; ++j) {
    const SurfaceSample& pole = samples[static_cast<std::size_t>(10 * j)];  // u = 0
    ASSERT_TRUE(pole.regular);
    EXPECT_TRUE(std::isfinite(pole.gaussian) && std::isfinite(pole.mean) && isFinite(pole.normal));
    EXPECT_NEAR(length(pole.normal), 1.0f, 1e-5f);
    const CurveDerivatives p1 = bezierSegmentDerivatives(row1, j / 9.0);
    const DVec3 limit = cross(p1.first, p1.point - DVec3(grid.points[0]));
    EXPECT_GT(dot(DVec3(pole.normal), limit * (1.0 / std::sqrt(dot(limit, limit)))), 0.999);
  }

  // A patch collapsed to a single point has no regular point at all: grey, still finite.
  Grid point;
  point.points.fill({1, 2, 3});
  BezierPatch collapsed(point.refs());
  patchSurfaceSamples(collapsed, samples);
  ASSERT_EQ(samples.size(), 100u);
  for (const SurfaceSample& s : samples) {
    EXPECT_FALSE(s.regular);
    EXPECT_EQ(s.gaussian, 0.0f);
    EXPECT_EQ(s.mean, 0.0f);
    EXPECT_EQ(s.normal, Vec3());
  }
}

// The grid of patchSurfaceSamples (sums grouped by rows) against one point at a time.
TEST(SurfaceSamples, PatchGridMatchesPointByPointSamples) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> coordinate(-5.0f, 5.0f);
  for (int round = 0; round < 10; ++round) {
    Grid grid;
    for (Vec3& p : grid.points) p = {coordinate(rng), coordinate(rng), coordinate(rng)};
    BezierPatch patch(grid.refs());
    patch.uSamples = 7;
    patch.vSamples = 4;
    std::vector<SurfaceSample> samples;
    patchSurfaceSamples(patch, samples);
    ASSERT_EQ(samples.size(), 28u);
    for (int j = 0; j < 4; ++j)
      for (int i = 0; i < 7; ++i) {
        const SurfaceSample one = regularSampleNear(
            [&patch](double u, double v) { return bezierPatchDerivatives(patch, u, v); }, i / 6.0, j / 3.0);
        const SurfaceSample& grid = samples[static_cast<std::size_t>(i + 7 * j)];
        EXPECT_EQ(grid.regular, one.regular);
        EXPECT_LT(length(grid.normal - one.normal), 1e-6f);
        EXPECT_NEAR(grid.gaussian, one.gaussian, 1e-5f * (1.0f + std::fabs(one.gaussian)));
        EXPECT_NEAR(grid.mean, one.mean, 1e-5f * (1.0f + std::fabs(one.mean)));
      }
  }
}

TEST(SurfaceSamples, CountsFollowTheMeshes) {
  auto profile = straightCurve({3, 0, 1}, {3, 10, 1});
  const struct {
    int rotation, slice, samples;
  } cases[] = {{360, 10, 40}, {90, 30, 6}, {100, 30, 6}, {0, 10, 40}, {360, 0, 40}, {360, 10, 4}};
  for (const auto& c : cases) {
    SweepSettings s;
    s.rotationAngle = c.rotation;
    s.sliceAngle = c.slice;
    s.curveSamples = c.samples;
    TriangleMesh mesh;
    sweepRevolution(*profile, kAxisStart, kAxisEnd, s, mesh);
    std::vector<SurfaceSample> samples;
    revolutionSurfaceSamples(*profile, kAxisStart, kAxisEnd, s, samples);
    EXPECT_EQ(samples.size(), mesh.vertices.size()) << c.rotation << " " << c.slice << " " << c.samples;
  }
  Grid grid;
  BezierPatch patch(grid.refs());
  patch.uSamples = 1;  // taken as 2
  patch.vSamples = 5;
  patch.tessellate();
  std::vector<SurfaceSample> samples;
  patchSurfaceSamples(patch, samples);
  EXPECT_EQ(samples.size(), patch.mesh.vertices.size());
}

}  // namespace
