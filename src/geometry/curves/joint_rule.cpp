/*
 * Keeps the control points around a joint in line with its rule after one of them moved.
 * followJointRule handles the joint and its two neighbours; for the curvature rule it aligns them
 * only, and matchJointCurvature then sets the two points on the side that is not kept. Both work
 * on copies and return them, so the caller has to write the result back.
 */
#include "geometry/curves/joint_rule.h"

#include "geometry/base/dvec3.h"

#include <cmath>

JointRule nextJointRule(JointRule rule) {
  switch (rule) {
    case JointRule::Free: return JointRule::Aligned;
    case JointRule::Aligned: return JointRule::Mirrored;
    case JointRule::Mirrored: return JointRule::Curvature;
    case JointRule::Curvature: break;
  }
  return JointRule::Free;
}

std::string jointRuleName(JointRule rule) {
  switch (rule) {
    case JointRule::Free: return "free";
    case JointRule::Aligned: return "aligned (G1)";
    case JointRule::Mirrored: return "mirrored (C1)";
    case JointRule::Curvature: return "curvature (G2)";
  }
  return "free";
}

JointPoints followJointRule(JointRule rule, JointRole role, const Vec3& from, JointPoints points) {
  if (rule == JointRule::Free) return points;
  if (role == JointRole::Joint) {
    // The joint already has its new position, so its old one in `from` gives the offset. The other
    // roles do not use `from`.
    const Vec3 offset = points.joint - from;
    points.before += offset;
    points.after += offset;
    return points;
  }
  // References into the local copy: writing `other` changes the points returned.
  const Vec3& dragged = role == JointRole::Before ? points.before : points.after;
  Vec3& other = role == JointRole::Before ? points.after : points.before;
  if (rule == JointRule::Mirrored) {
    other = points.joint * 2.0f - dragged;
    return points;
  }
  // Aligned: the direction from the dragged point through the joint, in double precision
  // so that the far point keeps its distance to the float's own rounding.
  const double dx = static_cast<double>(points.joint.x) - dragged.x;
  const double dy = static_cast<double>(points.joint.y) - dragged.y;
  const double dz = static_cast<double>(points.joint.z) - dragged.z;
  const double span = std::sqrt(dx * dx + dy * dy + dz * dz);
  if (!(span > 0.0)) return points;
  const Vec3 rest = other - points.joint;
  const double keep = std::sqrt(static_cast<double>(rest.x) * rest.x +
                                static_cast<double>(rest.y) * rest.y +
                                static_cast<double>(rest.z) * rest.z);
  // With the dragged point 3 from the joint and the other one 6, the scale is 2 and the other
  // lands 6 beyond the joint.
  const double scale = keep / span;
  other = {static_cast<float>(points.joint.x + dx * scale),
           static_cast<float>(points.joint.y + dy * scale),
           static_cast<float>(points.joint.z + dz * scale)};
  return points;
}

CurvatureJointPoints matchJointCurvature(CurvatureJointPoints points, bool keepBefore) {
  const DVec3 joint = toDVec3(points.joint);
  const DVec3 keptNear = toDVec3(keepBefore ? points.before : points.after);
  const DVec3 keptFar = toDVec3(keepBefore ? points.farBefore : points.farAfter);
  Vec3& near = keepBefore ? points.after : points.before;
  Vec3& far = keepBefore ? points.farAfter : points.farBefore;

  // The tangent through the joint, pointing into the segment to be set.
  const DVec3 leg = joint - keptNear;
  const double keptLeg = std::sqrt(dot(leg, leg));
  if (!(keptLeg > 0.0)) return points;
  const DVec3 tangent = leg * (1.0 / keptLeg);
  const DVec3 nearOffset = toDVec3(near) - joint;
  double otherLeg = std::sqrt(dot(nearOffset, nearOffset));
  // A near point on the joint has no length to keep, and a zero leg would leave the new side
  // without a tangent.
  if (!(otherLeg > 0.0)) otherLeg = keptLeg;

  // The kept side's offset from the tangent line, scaled by the square of the legs' ratio.
  const DVec3 keptBend = keptFar - keptNear;
  // The near point lies on the tangent line, so removing the part along the tangent leaves the far
  // point's offset from that line.
  const DVec3 keptNormal = keptBend - tangent * dot(keptBend, tangent);
  const double ratio = otherLeg / keptLeg;
  // Measured before `far` is overwritten below; its old sideways offset is dropped.
  const double along = dot(toDVec3(far) - joint, tangent);
  near = toVec3(joint + tangent * otherLeg);
  // Curvature goes with offset over leg squared: a kept leg of 1 with offset 3 and another leg of
  // 2 need offset 12, as 3 / 1 = 12 / 4.
  far = toVec3(joint + tangent * along + keptNormal * (ratio * ratio));
  return points;
}

// P3 has no part in the derivatives at t = 0. For (0,0,0), (1,0,0), (1,1,0) they are (3,0,0) and
// (-6,6,0), giving 18 / 27 = 2/3.
double cubicEndCurvature(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
  const DVec3 first = (toDVec3(p1) - toDVec3(p0)) * 3.0;
  const DVec3 second = (toDVec3(p2) - toDVec3(p1) * 2.0 + toDVec3(p0)) * 6.0;
  const double speed = std::sqrt(dot(first, first));
  if (!(speed > 0.0)) return 0.0;
  const DVec3 c = cross(first, second);
  return std::sqrt(dot(c, c)) / (speed * speed * speed);
}
