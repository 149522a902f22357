#pragma once

#include "geometry/editing/control_point.h"
#include "geometry/curves/joint_rule.h"
#include "geometry/base/vec3.h"

#include <array>
#include <vector>

// One joint of a composite curve as positions in a scene's point list: the point before the
// joint, the joint, the point after it.
using JointIndices = std::array<int, 3>;

// After `dragged` moved from `from`, applies `rule` at every joint of `joints` that the
// dragged point belongs to, moving the other points of that joint in `points` (followJointRule).
// Free, or a point in no joint, moves nothing.
void keepJoints(JointRule rule, const std::vector<JointIndices>& joints, ControlPointList& points,
                const ControlPoint& dragged, const Vec3& from);
