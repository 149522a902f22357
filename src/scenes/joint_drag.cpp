/*
 * Makes the neighbours of a curve joint follow a point that was already moved, rewriting positions
 * in place. keepJointSpans passes the middle three of each span to keepJoints, then for the
 * curvature rule corrects all five in a second pass. The dragged point is recognised by its
 * address, so it must be an element of the list itself.
 */
#include "scenes/joint_drag.h"

#include "geometry/base/model_bounds.h"

#include <algorithm>

void keepJoints(JointRule rule, const std::vector<JointIndices>& joints, ControlPointList& points,
                const ControlPoint& dragged, const Vec3& from) {
  if (rule == JointRule::Free) return;
  const int count = static_cast<int>(points.size());
  for (const JointIndices& joint : joints) {
    if (joint[0] < 0 || joint[1] < 0 || joint[2] < 0 || joint[0] >= count || joint[1] >= count ||
        joint[2] >= count)
      continue;
    ControlPoint& before = *points[static_cast<std::size_t>(joint[0])];
    ControlPoint& middle = *points[static_cast<std::size_t>(joint[1])];
    ControlPoint& after = *points[static_cast<std::size_t>(joint[2])];
    if (&dragged != &before && &dragged != &middle && &dragged != &after) continue;
    const JointRole role = &dragged == &before   ? JointRole::Before
                           : &dragged == &middle ? JointRole::Joint
                                                 : JointRole::After;
    // Positions are read afresh for each joint, so a point shared by two joints reaches the second
    // as the first left it.
    const JointPoints kept =
        followJointRule(rule, role, from, {before.position, middle.position, after.position});
    // The points the rule moves stay within the model's range too (a mirror image of a
    // point near the bound may lie beyond it).
    before.position = clampToModelRange(kept.before);
    middle.position = clampToModelRange(kept.joint);
    after.position = clampToModelRange(kept.after);
  }
}

std::vector<JointSpan> chainJointSpans(int segments, const std::function<int(int)>& position) {
  std::vector<JointSpan> spans;
  // The chain's two ends are no joints: two segments give one span, k = 3 with points 1 to 5, and
  // one segment gives none.
  for (int joint = 1; joint < segments; ++joint) {
    const int k = 3 * joint;
    spans.push_back({position(k - 2), position(k - 1), position(k), position(k + 1), position(k + 2)});
  }
  return spans;
}

void keepJointSpans(JointRule rule, const std::vector<JointSpan>& spans, ControlPointList& points,
                    const ControlPoint& dragged, const Vec3& from) {
  std::vector<JointIndices> joints;
  joints.reserve(spans.size());
  for (const JointSpan& span : spans) joints.push_back({span[1], span[2], span[3]});
  keepJoints(rule, joints, points, dragged, from);
  if (rule != JointRule::Curvature) return;
  const int count = static_cast<int>(points.size());
  for (const JointSpan& span : spans) {
    if (std::any_of(span.begin(), span.end(), [count](int k) { return k < 0 || k >= count; })) continue;
    const auto at = [&points, &span](int k) -> ControlPoint& { return *points[static_cast<std::size_t>(span[static_cast<std::size_t>(k)])]; };
    // Stays -1 when the dragged point is none of the five. The far points count here, though
    // keepJoints passes them over.
    int role = -1;
    for (int k = 0; k < 5; ++k)
      if (&at(k) == &dragged) role = k;
    if (role < 0) continue;
    // Roles 0 to 2, up to the joint itself, pass true; dragging the far point after it, role 4,
    // passes false.
    const CurvatureJointPoints kept = matchJointCurvature(
        {at(0).position, at(1).position, at(2).position, at(3).position, at(4).position}, role <= 2);
    // Listed in span order, since the loop below writes them back by index.
    const Vec3 moved[5] = {kept.farBefore, kept.before, kept.joint, kept.after, kept.farAfter};
    for (int k = 0; k < 5; ++k) at(k).position = clampToModelRange(moved[k]);
  }
}
