#pragma once

#include "geometry/surfaces/bezier_patch.h"
#include "geometry/curves/composite_curve.h"
#include "geometry/surfaces/coons_surface.h"
#include "geometry/surfaces/revolution_sweep.h"
#include "geometry/base/dvec3.h"

// A curve point with its first and second derivatives by the curve's own parameter.
struct CurveDerivatives {
  DVec3 point, first, second;
};

// The first and second partial derivatives of a surface at one parameter point (a, b). The
// surface's front side is the one a x b points to: callers pass the parameters in the order
// that makes it the side drawn in the front colour.
struct SurfaceDerivatives {
  DVec3 point;
  DVec3 a, b;         // dS/da, dS/db
  DVec3 aa, ab, bb;   // second derivatives
  double extent = 0.0;  // the size of the surface's control points (the diagonal of their box)
};

// The cubic Bernstein polynomials B0..B3 at t and their first and second derivatives.
struct CubicBasis {
  double value[4], first[4], second[4];
};
CubicBasis cubicBasis(double t);

// The diagonal of the box around the patch's control points (SurfaceDerivatives::extent).
double patchExtent(const BezierPatch& patch);

// The cubic Bezier segment over p0..p3 and its derivatives at t in [0, 1].
CurveDerivatives bezierSegmentDerivatives(const Vec3 (&p)[4], double t);
// The composite curve at t in [0, 1] (each segment an equal share, t = 1 in the last one, as
// CompositeCurve::evaluate divides it) with derivatives by t; zero for an empty curve.
CurveDerivatives compositeCurveDerivatives(const CompositeCurve& curve, double t);

// The patch at (u, v) in [0, 1]^2 (u along the rows of the control grid, v along its columns),
// differentiated with (a, b) = (v, u): the order whose cross product is the normal of the
// patch's drawn triangles. Zero when the patch lacks a control point.
SurfaceDerivatives bezierPatchDerivatives(const BezierPatch& patch, double u, double v);

// The Coons surface of coonsPoint at (u, v), differentiated with (a, b) = (v, u) like the
// patch, from the boundary curves' own derivatives.
SurfaceDerivatives coonsDerivatives(const CoonsBoundary& boundary, double u, double v);

// The swept surface of sweepRevolution at curve parameter t and ring angle `ringDegrees`
// (radians as degrees * 3.1415926 / 180, as the sweep turns its rings), differentiated with
// (a, b) = (angle in radians, t): the order of the sweep's triangles. In world coordinates.
SurfaceDerivatives revolutionDerivatives(const CompositeCurve& curve, const Vec3& axisStart,
                                         const Vec3& axisEnd, double t, double ringDegrees);
