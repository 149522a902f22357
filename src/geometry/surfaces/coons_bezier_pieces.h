#pragma once

#include "geometry/surfaces/coons_surface.h"
#include "geometry/exact/exact_surfaces.h"

#include <vector>

// The bilinearly blended Coons surface of cubic Bezier boundaries as bicubic Bezier patches,
// exactly: on each rectangle of the (u, v) square between the joints of the curves (the
// joints of the right and left curves cut u, those of the bottom and top curves cut v) every
// term of the blend is a polynomial of degree at most 3 in u and in v, so the piece is one
// bicubic patch. Its control points come from the Bernstein forms of the terms: a curve
// restricted to the piece gives its control points, a linear blending weight its values at
// thirds of the piece.
//
// The pieces are ordered v outer, u inner; piece (i, j) covers u in [u_i, u_i+1] and v in
// [v_j, v_j+1] with its own u and v running over [0, 1] the same way: bicubicPoint(piece, s, t)
// = coonsPoint at u = u_i + s (u_i+1 - u_i), v = v_j + t (v_j+1 - v_j) (up to the rounding of
// the workbench's single-precision evaluation). Curves without segments give no pieces.
std::vector<BicubicBezier> coonsBezierPieces(const CoonsBoundary& boundary);

// The joints of a curve of `segments` equal-share segments and of one of `otherSegments`
// together, as whole-curve parameters from 0 to 1 inclusive, sorted, each once.
std::vector<double> mergedJoints(int segments, int otherSegments);
// The joints of two curves together, each at its own shares of the parameter (as the counts'
// mergedJoints when both take equal shares).
std::vector<double> mergedJoints(const CompositeCurve& curve, const CompositeCurve& other);
