#include "geometry/curves/joint_rule.h"

#include <cmath>

JointRule nextJointRule(JointRule rule) {
  switch (rule) {
    case JointRule::Free: return JointRule::Aligned;
    case JointRule::Aligned: return JointRule::Mirrored;
    case JointRule::Mirrored: break;
  }
  return JointRule::Free;
}

std::string jointRuleName(JointRule rule) {
  switch (rule) {
    case JointRule::Free: return "free";
    case JointRule::Aligned: return "aligned (G1)";
    case JointRule::Mirrored: return "mirrored (C1)";
  }
  return "free";
}

JointPoints followJointRule(JointRule rule, JointRole role, const Vec3& from, JointPoints points) {
  if (rule == JointRule::Free) return points;
  if (role == JointRole::Joint) {
    const Vec3 offset = points.joint - from;
    points.before += offset;
    points.after += offset;
    return points;
  }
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
  const double scale = keep / span;
  other = {static_cast<float>(points.joint.x + dx * scale),
           static_cast<float>(points.joint.y + dy * scale),
           static_cast<float>(points.joint.z + dz * scale)};
  return points;
}
