#pragma once

#include "geometry/base/vec3.h"

#include <string>

// What dragging a point next to a joint of a composite curve does to the point on the other
// side of the joint.
enum class JointRule {
  Free,      // nothing: only the dragged point moves
  Aligned,   // G1: the other point turns to keep the three collinear, at its own distance
  Mirrored,  // C1: the other point mirrors the dragged one through the joint
};

// The rule after `rule` in the cycle free -> aligned -> mirrored -> free.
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
JointPoints followJointRule(JointRule rule, JointRole role, const Vec3& from, JointPoints points);
