#include "geometry/surfaces/coons_bezier_pieces.h"

#include <algorithm>
#include <cmath>

namespace {

ExactPoint exactOf(const Vec3& p) { return {p.x, p.y, p.z}; }

// The control points of `curve` restricted to the whole-curve parameters [t0, t1], which lie
// within one of its segments (each taking its share of the parameter).
CubicControlPoints curvePiece(const CompositeCurve& curve, double t0, double t1) {
  if (!curve.breaks.empty()) {
    double local = 0.0;
    const int i = curve.segmentAt(0.5 * (t0 + t1), local);
    const double start = curve.jointParameter(i), share = curve.jointParameter(i + 1) - start;
    const BezierSegment& segment = *curve.segments[static_cast<size_t>(i)];
    const CubicControlPoints points = {exactOf(segment.controlPoints[0]), exactOf(segment.controlPoints[1]),
                                       exactOf(segment.controlPoints[2]), exactOf(segment.controlPoints[3])};
    return cubicPiece(points, (t0 - start) / share, (t1 - start) / share);
  }
  const int n = static_cast<int>(curve.segments.size());
  const double middle = 0.5 * (t0 + t1) * n;
  const int i = std::min(n - 1, std::max(0, static_cast<int>(std::floor(middle))));
  const BezierSegment& segment = *curve.segments[static_cast<size_t>(i)];
  const CubicControlPoints points = {exactOf(segment.controlPoints[0]), exactOf(segment.controlPoints[1]),
                                     exactOf(segment.controlPoints[2]), exactOf(segment.controlPoints[3])};
  return cubicPiece(points, t0 * n - i, t1 * n - i);
}

// One coordinate of a control point of the piece, from the Bernstein coefficients of the
// terms: bottom and top at column j, right and left at row i, the blending weights u and v at
// row i and column j, and the corners of the bottom and top curves.
double blendCoefficient(double b, double t, double r, double l, double u, double v, double b0,
                        double b1, double t0, double t1) {
  return (1.0 - u) * b + u * t + (1.0 - v) * r + v * l -
         ((1.0 - u) * (1.0 - v) * b0 + (1.0 - u) * v * b1 + u * (1.0 - v) * t0 + u * v * t1);
}

}  // namespace

std::vector<double> mergedJoints(int segments, int otherSegments) {
  std::vector<double> joints;
  for (int n : {segments, otherSegments})
    for (int k = 0; k <= n; ++k) joints.push_back(static_cast<double>(k) / n);
  std::sort(joints.begin(), joints.end());
  // k / n and k' / n' of the same value divide to the same double (both correctly rounded).
  joints.erase(std::unique(joints.begin(), joints.end()), joints.end());
  return joints;
}

std::vector<double> mergedJoints(const CompositeCurve& curve, const CompositeCurve& other) {
  if (curve.breaks.empty() && other.breaks.empty())
    return mergedJoints(static_cast<int>(curve.segments.size()), static_cast<int>(other.segments.size()));
  std::vector<double> joints;
  for (const CompositeCurve* each : {&curve, &other})
    for (int k = 0; k <= static_cast<int>(each->segments.size()); ++k) joints.push_back(each->jointParameter(k));
  std::sort(joints.begin(), joints.end());
  joints.erase(std::unique(joints.begin(), joints.end()), joints.end());
  return joints;
}

std::vector<BicubicBezier> coonsBezierPieces(const CoonsBoundary& boundary) {
  std::vector<BicubicBezier> pieces;
  for (const CompositeCurve* curve : {&boundary.bottom, &boundary.top, &boundary.right, &boundary.left})
    if (curve->segments.empty()) return pieces;

  const Vec3 cornerB0 = boundary.bottom.segments.front()->controlPoints[0];
  const Vec3 cornerB1 = boundary.bottom.segments.back()->controlPoints[3];
  const Vec3 cornerT0 = boundary.top.segments.front()->controlPoints[0];
  const Vec3 cornerT1 = boundary.top.segments.back()->controlPoints[3];
  const std::vector<double> us = mergedJoints(boundary.right, boundary.left);
  const std::vector<double> vs = mergedJoints(boundary.bottom, boundary.top);

  for (size_t j = 0; j + 1 < vs.size(); ++j) {
    // The bottom and top curves over this v interval, and v at its thirds.
    const CubicControlPoints b = curvePiece(boundary.bottom, vs[j], vs[j + 1]);
    const CubicControlPoints t = curvePiece(boundary.top, vs[j], vs[j + 1]);
    for (size_t i = 0; i + 1 < us.size(); ++i) {
      const CubicControlPoints r = curvePiece(boundary.right, us[i], us[i + 1]);
      const CubicControlPoints l = curvePiece(boundary.left, us[i], us[i + 1]);
      BicubicBezier piece;
      for (int row = 0; row < 4; ++row) {
        const double u = us[i] + (us[i + 1] - us[i]) * row / 3.0;
        for (int column = 0; column < 4; ++column) {
          const double v = vs[j] + (vs[j + 1] - vs[j]) * column / 3.0;
          const ExactPoint &bc = b[column], &tc = t[column], &rr = r[row], &lr = l[row];
          piece.points[row][column] = {
              blendCoefficient(bc.x, tc.x, rr.x, lr.x, u, v, cornerB0.x, cornerB1.x, cornerT0.x, cornerT1.x),
              blendCoefficient(bc.y, tc.y, rr.y, lr.y, u, v, cornerB0.y, cornerB1.y, cornerT0.y, cornerT1.y),
              blendCoefficient(bc.z, tc.z, rr.z, lr.z, u, v, cornerB0.z, cornerB1.z, cornerT0.z, cornerT1.z)};
        }
      }
      pieces.push_back(piece);
    }
  }
  return pieces;
}
