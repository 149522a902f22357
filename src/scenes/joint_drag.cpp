#include "scenes/joint_drag.h"

#include "geometry/base/model_bounds.h"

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
    const JointPoints kept =
        followJointRule(rule, role, from, {before.position, middle.position, after.position});
    // The points the rule moves stay within the model's range too (a mirror image of a
    // point near the bound may lie beyond it).
    before.position = clampToModelRange(kept.before);
    middle.position = clampToModelRange(kept.joint);
    after.position = clampToModelRange(kept.after);
  }
}
