#pragma once

#include "geometry/surfaces/bezier_patch.h"
#include "geometry/curves/composite_curve.h"
#include "geometry/base/vec3.h"

#include <vector>

// How well the pieces of a scene meet: the largest gap (G0) and the largest crease (G1) over
// its seams or joints, and where the worst one is.
struct ContinuityReport {
  int seams = 0;              // seams or joints measured
  float largestGap = 0.0f;    // G0: the largest distance between the two sides, length units
  float largestCrease = 0.0f; // G1: the largest angle across a seam or joint, degrees 0..180
  std::vector<Vec3> worst;    // the seam or joint with the largest crease (the largest gap
                              // when nothing creases), as a polyline; empty without seams
  // G2, curve joints only: at each joint in order, |curvature before - curvature after| at
  // the joint (1 / length units); empty for patch seams.
  std::vector<double> curvatureJumps;
  // The largest of curvatureJumps (0 without any).
  double largestCurvatureJump() const;
};

// The joints of composite curves: at every point where segment i ends and segment i + 1
// starts, the gap between the two end points and the angle between the incoming and the
// outgoing tangent (each from the nearest control point that differs from the end point;
// a joint whose segments have no direction there is measured for its gap only). The worst
// joint is drawn as the polyline (before, joint, after) of those control points. Each joint's
// curvature jump is taken from the exact end curvatures of its two segments.
ContinuityReport curveJointContinuity(const std::vector<const CompositeCurve*>& curves);

// The seams between the patches of one surface (an object's patches): two patch edges form
// a seam when their end points meet (the same way round or reversed) within 1e-3 of the
// extent of all their control points, and their midpoints within a tenth of the edge's
// length; collapsed edges (poles) are no seams. Along each seam, at 17 evenly spaced points,
// the gap between the two patches' points and the angle between their normal lines (exact
// normals, regularSampleNear at poles; 0..90 degrees, whichever way each patch faces).
// The worst seam is drawn as its 17 points.
ContinuityReport patchSeamContinuity(const std::vector<const BezierPatch*>& patches);

// Adds `other`'s seams to `into`: the larger gap and crease, and the worse seam.
void mergeContinuity(ContinuityReport& into, const ContinuityReport& other);
