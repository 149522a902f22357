#pragma once

#include "geometry/curves/composite_curve.h"
#include "geometry/base/vec3.h"

#include <array>
#include <vector>

// The four control points of one cubic Bezier segment, P0..P3.
using CubicPoints = std::array<Vec3, 4>;

// The control points of every segment of `curve`, in order along it (any number of segments).
std::vector<CubicPoints> cubicSegmentsOf(const CompositeCurve& curve);

// The point of the segment at t in [0, 1], in double precision (the Bernstein sum).
Vec3 cubicPoint(const CubicPoints& p, double t);

// The curvature vector at t in [0, 1]: the curvature (1 / radius, per unit) times the unit
// principal normal, which points towards the centre of curvature; worked out exactly from the
// first and second derivatives as ((B' x B'') x B') / |B'|^4. Zero on a straight piece and
// where B' vanishes (control points on top of each other give no direction).
Vec3 curvatureVector(const CubicPoints& p, double t);

// The curvature at t with a sign: positive where the curve turns counter-clockwise about
// `planeNormal` (B' x B'' along it), negative where it turns the other way; zero where
// curvatureVector is.
double signedCurvature(const CubicPoints& p, double t, const Vec3& planeNormal);

// The unit normal of the plane the curve bends in: the sum of B' x B'' over samples of every
// segment, each turned to agree with the largest of them, made to point along its largest
// component's positive axis (so that it stays the same while the curve is edited). Zero for a
// curve with no bend at all.
Vec3 curvePlaneNormal(const std::vector<CubicPoints>& segments);
