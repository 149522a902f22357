#pragma once

#include "geometry/base/vec3.h"

#include <string>

// What dragging a point next to a joint of a composite curve does to the point on the other
// side of the joint.
enum class JointRule {
  Free,      // nothing: only the dragged point moves
  Aligned,   // G1: the other point turns to keep the three collinear, at its own distance
  Mirrored,  // C1: the other point mirrors the dragged one through the joint
  Curvature, // G2: the other segment's two points nearest the joint keep tangent direction
             // and curvature equal across it
};

// The rule after `rule` in the cycle free -> aligned -> mirrored -> curvature -> free.
JointRule nextJointRule(JointRule rule);

// The name the overlay and the status line give the rule, e.g. "aligned (G1)".
std::string jointRuleName(JointRule rule);

// The three control points at one joint: the last inner point of the segment before, the
// joint itself, and the first inner point of the segment after.
struct JointPoints {
  Vec3 before;
  Vec3 joint;
  Vec3 after;
};

// Which of the three was dragged.
enum class JointRole { Before, Joint, After };

// Applies `rule` after the point in `role` was dragged from `from` to where `points` now has
// it, and returns the three points as they are to be:
//   - free: unchanged;
//   - the joint dragged (aligned, mirrored): both neighbours move by the same offset;
//   - a neighbour dragged, aligned: the other one is put on the line from the dragged one
//     through the joint, beyond it, at its own distance from the joint (left where it is
//     when the dragged point lies on the joint, which gives no direction);
//   - a neighbour dragged, mirrored: the other one becomes 2 joint - dragged.
//   - curvature: as aligned here; matchJointCurvature sets the two points of the other side.
JointPoints followJointRule(JointRule rule, JointRole role, const Vec3& from, JointPoints points);

// The five control points around one joint: the two inner points of the segment before it
// (the far one first), the joint, and the two inner points of the segment after it.
struct CurvatureJointPoints {
  Vec3 farBefore;
  Vec3 before;
  Vec3 joint;
  Vec3 after;
  Vec3 farAfter;
};

// The curvature-continuous joint kept from one side: with `keepBefore` the segment before the
// joint stays and the segment after gets its two points nearest the joint set (otherwise the
// other way round). The near point goes on the line from the kept near point through the
// joint, beyond it, at its own distance from the joint (at the kept side's distance when it
// lay on the joint); the far point keeps its distance along that tangent and gets the offset
// from the tangent line that makes the curvature at the joint, (2/3) h / a^2 for a cubic with
// leg a and offset h, equal on both sides and bending the same way. Nothing changes when the
// kept near point lies on the joint (no tangent to keep).
CurvatureJointPoints matchJointCurvature(CurvatureJointPoints points, bool keepBefore);

// The curvature of the cubic P0..P3 at P0 (t = 0): |P0' x P0''| / |P0'|^3, 0 where P1 lies on
// P0. In double precision.
double cubicEndCurvature(const Vec3& p0, const Vec3& p1, const Vec3& p2);
