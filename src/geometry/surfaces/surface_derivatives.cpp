#include "geometry/surfaces/surface_derivatives.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.1415926;  // the sweep's own degrees-to-radians factor

// The sum of weight[k] * p[k] over four points.
DVec3 combine(const double (&weight)[4], const DVec3 (&p)[4]) {
  DVec3 sum;
  for (int k = 0; k < 4; ++k) sum += p[k] * weight[k];
  return sum;
}

// The diagonal of the box around the points.
class Extent {
 public:
  void add(const Vec3& p) {
    if (empty) {
      lo = hi = p;
      empty = false;
      return;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  }
  void add(const CompositeCurve& curve) {
    for (const auto& segment : curve.segments)
      for (const Vec3& p : segment->controlPoints) add(p);
  }
  double diagonal() const { return empty ? 0.0 : static_cast<double>(length(hi - lo)); }

 private:
  bool empty = true;
  Vec3 lo, hi;
};

}  // namespace

CubicBasis cubicBasis(double t) {
  const double s = 1.0 - t;
  return {{s * s * s, 3.0 * t * s * s, 3.0 * t * t * s, t * t * t},
          {-3.0 * s * s, 3.0 * s * s - 6.0 * t * s, 6.0 * t * s - 3.0 * t * t, 3.0 * t * t},
          {6.0 * s, 6.0 * t - 12.0 * s, 6.0 * s - 12.0 * t, 6.0 * t}};
}

double patchExtent(const BezierPatch& patch) {
  if (!patch.hasAllControlPoints()) return 0.0;
  Extent extent;
  for (const auto& row : patch.controlGrid)
    for (const Vec3* p : row) extent.add(*p);
  return extent.diagonal();
}

CurveDerivatives bezierSegmentDerivatives(const Vec3 (&p)[4], double t) {
  const CubicBasis basis = cubicBasis(t);
  const DVec3 q[4] = {DVec3(p[0]), DVec3(p[1]), DVec3(p[2]), DVec3(p[3])};
  return {combine(basis.value, q), combine(basis.first, q), combine(basis.second, q)};
}

CurveDerivatives compositeCurveDerivatives(const CompositeCurve& curve, double t) {
  if (curve.segments.empty()) return {};
  if (!curve.breaks.empty()) {
    // Segment i spans its own share of t: d/dt = d/ds / share.
    double local = 0.0;
    const int i = curve.segmentAt(t, local);
    const double share = curve.jointParameter(i + 1) - curve.jointParameter(i);
    const CurveDerivatives d =
        bezierSegmentDerivatives(curve.segments[static_cast<std::size_t>(i)]->controlPoints, local);
    return {d.point, d.first * (1.0 / share), d.second * (1.0 / (share * share))};
  }
  // The segment and local parameter as CompositeCurve::evaluate picks them; each segment
  // spans 1 / n of t, so d/dt = n d/ds.
  const int n = static_cast<int>(curve.segments.size());
  const double scaled = t * n;
  int i = static_cast<int>(std::fabs(scaled));
  if (i > n - 1) i = n - 1;
  const CurveDerivatives local =
      bezierSegmentDerivatives(curve.segments[static_cast<std::size_t>(i)]->controlPoints, scaled - i);
  return {local.point, local.first * n, local.second * (static_cast<double>(n) * n)};
}

SurfaceDerivatives bezierPatchDerivatives(const BezierPatch& patch, double u, double v) {
  if (!patch.hasAllControlPoints()) return {};
  const CubicBasis bu = cubicBasis(u);  // over the rows
  const CubicBasis bv = cubicBasis(v);  // over the columns
  SurfaceDerivatives d;
  DVec3 su, sv, suu, suv, svv;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const DVec3 p(*patch.controlGrid[r][c]);
      d.point += p * (bu.value[r] * bv.value[c]);
      su += p * (bu.first[r] * bv.value[c]);
      sv += p * (bu.value[r] * bv.first[c]);
      suu += p * (bu.second[r] * bv.value[c]);
      suv += p * (bu.first[r] * bv.first[c]);
      svv += p * (bu.value[r] * bv.second[c]);
    }
  d.a = sv;
  d.b = su;
  d.aa = svv;
  d.ab = suv;
  d.bb = suu;
  d.extent = patchExtent(patch);
  return d;
}

SurfaceDerivatives coonsDerivatives(const CoonsBoundary& boundary, double u, double v) {
  // S = R(u) + v (L(u) - R(u)) + (1 - u) (B(v) - B0 - v (B1 - B0)) + u (T(v) - T0 - v (T1 - T0)).
  const CurveDerivatives r = compositeCurveDerivatives(boundary.right, u);
  const CurveDerivatives l = compositeCurveDerivatives(boundary.left, u);
  const CurveDerivatives b = compositeCurveDerivatives(boundary.bottom, v);
  const CurveDerivatives t = compositeCurveDerivatives(boundary.top, v);
  const DVec3 b0(boundary.bottom.evaluate(0.0f)), b1(boundary.bottom.evaluate(1.0f));
  const DVec3 t0(boundary.top.evaluate(0.0f)), t1(boundary.top.evaluate(1.0f));
  const DVec3 bottomOffset = b.point - b0 - (b1 - b0) * v;
  const DVec3 topOffset = t.point - t0 - (t1 - t0) * v;
  const DVec3 bottomSlope = b.first - (b1 - b0);
  const DVec3 topSlope = t.first - (t1 - t0);

  SurfaceDerivatives d;
  d.point = r.point + (l.point - r.point) * v + bottomOffset * (1.0 - u) + topOffset * u;
  const DVec3 su = r.first + (l.first - r.first) * v - bottomOffset + topOffset;
  const DVec3 sv = (l.point - r.point) + bottomSlope * (1.0 - u) + topSlope * u;
  d.a = sv;
  d.b = su;
  d.aa = b.second * (1.0 - u) + t.second * u;                 // Svv
  d.ab = (l.first - r.first) - bottomSlope + topSlope;         // Suv
  d.bb = r.second + (l.second - r.second) * v;                 // Suu
  Extent extent;
  for (const CompositeCurve* curve : {&boundary.bottom, &boundary.top, &boundary.right, &boundary.left})
    extent.add(*curve);
  d.extent = extent.diagonal();
  return d;
}

SurfaceDerivatives revolutionDerivatives(const CompositeCurve& curve, const Vec3& axisStart,
                                         const Vec3& axisEnd, double t, double ringDegrees) {
  // In axis coordinates the ring is a turn about x: (x, y c + z s, z c - y s). Its derivatives
  // by the angle are the turn's own; those by t turn the profile's derivatives. The world
  // frame is one more turn about z (and a shift), which the vectors take as well.
  const AxisFrame axis = axisFrame(axisStart, axisEnd);
  const CurveDerivatives c = compositeCurveDerivatives(curve, t);
  const double zc = axis.fromAxis.c;
  const double zs = axis.fromAxis.s;
  // Into axis space: the vectors turned by -a (the shift matters for the point only).
  auto toAxis = [&](const DVec3& p) { return DVec3(p.x * zc + p.y * zs, p.y * zc - p.x * zs, p.z); };
  auto toWorld = [&](const DVec3& p) { return DVec3(p.x * zc - p.y * zs, p.y * zc + p.x * zs, p.z); };
  const DVec3 q = toAxis(c.point - DVec3(axisStart));
  const DVec3 q1 = toAxis(c.first);
  const DVec3 q2 = toAxis(c.second);

  const double angle = ringDegrees * kPi / 180.0;
  const double rc = std::cos(angle);
  const double rs = std::sin(angle);
  auto turn = [&](const DVec3& p) { return DVec3(p.x, p.y * rc + p.z * rs, p.z * rc - p.y * rs); };
  auto turnFirst = [&](const DVec3& p) { return DVec3(0.0, -p.y * rs + p.z * rc, -p.z * rs - p.y * rc); };
  auto turnSecond = [&](const DVec3& p) { return DVec3(0.0, -p.y * rc - p.z * rs, -p.z * rc + p.y * rs); };

  SurfaceDerivatives d;
  d.point = toWorld(turn(q)) + DVec3(axisStart);
  d.a = toWorld(turnFirst(q));
  d.b = toWorld(turn(q1));
  d.aa = toWorld(turnSecond(q));
  d.ab = toWorld(turnFirst(q1));
  d.bb = toWorld(turn(q2));
  // The profile and its mirror image across the axis: the swept surface's span.
  Extent extent;
  extent.add(curve);
  extent.add(axisStart);
  d.extent = 2.0 * extent.diagonal();
  return d;
}
