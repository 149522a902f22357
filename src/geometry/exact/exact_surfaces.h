#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

// A scene's surfaces in closed form, as plain data: what a CAD file holds of them. Points are
// in double precision, so that control points derived by exact conversions (the Coons pieces)
// lose nothing; lengths are workbench units.

// A point or direction in double precision.
struct ExactPoint {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

// The four control points of one cubic Bezier curve, t in [0, 1].
using CubicControlPoints = std::array<ExactPoint, 4>;

// A bicubic tensor-product Bezier patch: points[r][c] weighs B_r(u) B_c(v), so u runs from row
// 0 to row 3 and v from column 0 to column 3 (the order of BezierPatch's control grid).
struct BicubicBezier {
  std::array<std::array<ExactPoint, 4>, 4> points{};
};

// Cubic Bezier segments, one after the other, turned about an axis: the point at profile
// parameter t of a segment turned by an angle is the segment's point rotated right-handedly
// about `axisDirection` through `axisPoint` by that angle.
struct RevolvedProfile {
  std::vector<CubicControlPoints> segments;
  ExactPoint axisPoint;
  ExactPoint axisDirection{1.0, 0.0, 0.0};  // unit length
  double angle = 360.0;                     // degrees turned, (0, 360]; 360 closes the surface
};

// One named body: either bicubic patches (sewn into one shell by the writer) or a revolved
// profile (one face per segment).
struct ExactBody {
  std::string name;
  std::vector<BicubicBezier> patches;
  std::optional<RevolvedProfile> revolution;
};

// Everything a scene shows, body by body; empty when the scene shows nothing.
struct ExactSurfaces {
  std::vector<ExactBody> bodies;
};

// The point of a cubic Bezier curve at t (Bernstein form, double precision).
ExactPoint cubicPoint(const CubicControlPoints& points, double t);
// The control points of the same cubic restricted to [t0, t1] and taken again over [0, 1]
// (two de Casteljau splits).
CubicControlPoints cubicPiece(const CubicControlPoints& points, double t0, double t1);
// The point of a bicubic patch at (u, v) in [0, 1] x [0, 1].
ExactPoint bicubicPoint(const BicubicBezier& patch, double u, double v);
// The point of segment `segment` of the profile at t in [0, 1], turned by `degrees` about the
// axis.
ExactPoint revolvedPoint(const RevolvedProfile& profile, int segment, double t, double degrees);
// The length of the diagonal of the box around every control point (and axis point) of the
// bodies: the model's size, which the tolerances of writing and checking are taken from.
// 0 for no bodies.
double modelSize(const ExactSurfaces& surfaces);
