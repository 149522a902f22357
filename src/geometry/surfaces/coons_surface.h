#pragma once

#include "geometry/curves/composite_curve.h"
#include "geometry/meshes/triangle_mesh.h"
#include "geometry/base/vec3.h"

// The four boundary curves of a Coons surface, each evaluated with t in [0, 1].
// u runs along `right` and `left` and blends from `bottom` (u = 0) to `top` (u = 1);
// v runs along `bottom` and `top` and blends from `right` (v = 0) to `left` (v = 1).
// Corners: (0, 0) starts bottom and right, (0, 1) ends bottom and starts left,
// (1, 0) starts top and ends right, (1, 1) ends top and left.
struct CoonsBoundary {
  const CompositeCurve& bottom;
  const CompositeCurve& top;
  const CompositeCurve& right;
  const CompositeCurve& left;
};

// Point of the bilinearly blended Coons surface at (u, v) in [0, 1] x [0, 1]: the ruled
// surfaces bottom-top and right-left added, minus the bilinear patch through the corners
// of the bottom and top curves. Exactly right(u) at v = 0 and left(u) at v = 1; bottom(v)
// at u = 0 and top(v) at u = 1 up to rounding when the curve ends meet at the corners.
Vec3 coonsPoint(const CoonsBoundary& boundary, float u, float v);

// Refills `mesh` with a grid of uSamples x vSamples Coons points, vertex i + j * uSamples
// at (u, v) = (i / (uSamples - 1), j / (vSamples - 1)), and its grid triangulation (the
// scene's display, given at draw time, says what is shown). A count of 1 samples parameter 0 only; a count below 1 leaves the mesh empty. Each
// curve is evaluated once per parameter value.
void buildCoonsMesh(TriangleMesh& mesh, const CoonsBoundary& boundary, int uSamples, int vSamples);
