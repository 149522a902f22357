/*
 * Evaluates and cuts cubic Bezier curves, evaluates bicubic patches and revolved profiles, and
 * measures the extent of a set of bodies, all in double precision. Points are weighted sums of
 * control points with Bernstein weights, while cutting uses repeated interpolation. Revolved
 * points are found on the profile curve first and then turned about its axis, and the same turn
 * serves the size measurement.
 */
#include "geometry/exact/exact_surfaces.h"

#include <algorithm>
#include <cmath>

namespace {

ExactPoint plus(const ExactPoint& a, const ExactPoint& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
ExactPoint minus(const ExactPoint& a, const ExactPoint& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
ExactPoint times(const ExactPoint& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dotOf(const ExactPoint& a, const ExactPoint& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
ExactPoint crossOf(const ExactPoint& a, const ExactPoint& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// (1 - t) a + t b.
ExactPoint between(const ExactPoint& a, const ExactPoint& b, double t) {
  return plus(times(a, 1.0 - t), times(b, t));
}

// The cubic Bernstein weights at t.
std::array<double, 4> bernstein(double t) {
  // The four weights sum to 1; at t = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
  const double s = 1.0 - t;
  return {s * s * s, 3.0 * s * s * t, 3.0 * s * t * t, t * t * t};
}

// Splits the cubic at t: the control points of its part over [0, t] or over [t, 1].
CubicControlPoints splitBefore(const CubicControlPoints& p, double t) {
  // Each round interpolates neighbours, three points, then two, then one; the last is the curve's
  // own point at t, where this part ends.
  const ExactPoint a = between(p[0], p[1], t), b = between(p[1], p[2], t), c = between(p[2], p[3], t);
  const ExactPoint d = between(a, b, t), e = between(b, c, t);
  return {p[0], a, d, between(d, e, t)};
}
// The same rounds as splitBefore, read from the other side, so both parts share an identical point
// at t.
CubicControlPoints splitAfter(const CubicControlPoints& p, double t) {
  const ExactPoint a = between(p[0], p[1], t), b = between(p[1], p[2], t), c = between(p[2], p[3], t);
  const ExactPoint d = between(a, b, t), e = between(b, c, t);
  return {between(d, e, t), e, c, p[3]};
}

// p turned right-handedly by `radians` about the unit direction `axis` through `origin`
// (Rodrigues' formula).
ExactPoint turned(const ExactPoint& p, const ExactPoint& origin, const ExactPoint& axis, double radians) {
  // The axis must have unit length, or the result is scaled as well as turned. A quarter turn
  // about +x takes the offset (0, 1, 0) to (0, 0, 1).
  const ExactPoint q = minus(p, origin);
  const double c = std::cos(radians);
  const double s = std::sin(radians);
  const ExactPoint along = times(axis, dotOf(axis, q) * (1.0 - c));
  return plus(origin, plus(plus(times(q, c), times(crossOf(axis, q), s)), along));
}

}  // namespace

ExactPoint cubicPoint(const CubicControlPoints& points, double t) {
  const std::array<double, 4> w = bernstein(t);
  ExactPoint sum;
  for (int k = 0; k < 4; ++k) sum = plus(sum, times(points[k], w[k]));
  return sum;
}

CubicControlPoints cubicPiece(const CubicControlPoints& points, double t0, double t1) {
  // An empty or reversed interval gives four copies of the point at t0, a curve of no length.
  if (t1 <= t0) {
    const ExactPoint p = cubicPoint(points, t0);
    return {p, p, p, p};
  }
  // The part after t0, then of that the part before where t1 has moved to.
  const CubicControlPoints tail = t0 > 0.0 ? splitAfter(points, t0) : points;
  // Rescales t1 to the tail's own parameter: for 0.25 to 0.75 it is 0.5 / 0.75 = 2/3. The test on
  // t0 avoids dividing by zero at 1.
  const double end = t0 < 1.0 ? (t1 - t0) / (1.0 - t0) : 1.0;
  return end < 1.0 ? splitBefore(tail, end) : tail;
}

ExactPoint bicubicPoint(const BicubicBezier& patch, double u, double v) {
  const std::array<double, 4> wu = bernstein(u);
  const std::array<double, 4> wv = bernstein(v);
  ExactPoint sum;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) sum = plus(sum, times(patch.points[r][c], wu[r] * wv[c]));
  return sum;
}

ExactPoint revolvedPoint(const RevolvedProfile& profile, int segment, double t, double degrees) {
  // An index out of range gives the origin, which a caller cannot tell from a real point there.
  if (segment < 0 || segment >= static_cast<int>(profile.segments.size())) return {};
  constexpr double kPi = 3.14159265358979323846;
  return turned(cubicPoint(profile.segments[segment], t), profile.axisPoint, profile.axisDirection,
                degrees * kPi / 180.0);
}

double modelSize(const ExactSurfaces& surfaces) {
  bool any = false;
  ExactPoint lo, hi;
  auto include = [&](const ExactPoint& p) {
    // The first point sets both corners; starting from zeros would pull the origin into the box.
    if (!any) {
      lo = hi = p;
      any = true;
      return;
    }
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
  };
  for (const ExactBody& body : surfaces.bodies) {
    for (const BicubicBezier& patch : body.patches)
      for (const auto& row : patch.points)
        for (const ExactPoint& p : row) include(p);
    if (body.revolution) {
      // The profile and its half turn span the swept surface's extent across the axis.
      const RevolvedProfile& profile = *body.revolution;
      include(profile.axisPoint);
      for (const CubicControlPoints& segment : profile.segments)
        for (const ExactPoint& p : segment) {
          include(p);
          // Added whatever the profile's angle, so a partial sweep is measured like a full one. A
          // point 3 from the axis gets a partner 3 beyond it, 6 across.
          include(turned(p, profile.axisPoint, profile.axisDirection, 3.14159265358979323846));
        }
    }
  }
  if (!any) return 0.0;
  const ExactPoint d = minus(hi, lo);
  return std::sqrt(dotOf(d, d));
}
