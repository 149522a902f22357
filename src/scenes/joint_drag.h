#pragma once

#include "geometry/editing/control_point.h"
#include "geometry/curves/joint_rule.h"
#include "geometry/base/vec3.h"

#include <array>
#include <functional>
#include <vector>

// One joint of a composite curve as positions in a scene's point list: the point before the
// joint, the joint, the point after it.
using JointIndices = std::array<int, 3>;

// After `dragged` moved from `from`, applies `rule` at every joint of `joints` that the
// dragged point belongs to, moving the other points of that joint in `points` (followJointRule).
// Free, or a point in no joint, moves nothing.
void keepJoints(JointRule rule, const std::vector<JointIndices>& joints, ControlPointList& points,
                const ControlPoint& dragged, const Vec3& from);

// One joint with the two inner points of each segment beside it, as positions in a scene's
// point list: far before, before, joint, after, far after.
using JointSpan = std::array<int, 5>;

// The spans of the joints of a chain of `segments` segments whose k-th control point (k in
// 0 .. 3 segments) is list position `position(k)`.
std::vector<JointSpan> chainJointSpans(int segments, const std::function<int(int)>& position);

// keepJoints over the middle three of each span; with the curvature rule the segment the
// dragged point is on (the one before for the joint itself) stays as it is and the other
// segment's two points nearest the joint are set by matchJointCurvature, after a dragged joint
// carried its neighbours along.
void keepJointSpans(JointRule rule, const std::vector<JointSpan>& spans, ControlPointList& points,
                    const ControlPoint& dragged, const Vec3& from);
