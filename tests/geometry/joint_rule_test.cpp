#include "geometry/curves/joint_rule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

double distance(const Vec3& a, const Vec3& b) { return length(a - b); }

// After any drag: aligned keeps the three collinear (the joint between the two) and the far
// point's distance; mirrored makes the joint the midpoint; free changes nothing but the
// dragged point; a dragged joint carries both neighbours along.
TEST(JointRule, PropertiesHoldAfterRandomDrags) {
  std::mt19937 rng(22);
  std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
  auto randomPoint = [&] { return Vec3(coordinate(rng), coordinate(rng), coordinate(rng)); };
  for (int round = 0; round < 500; ++round) {
    const JointPoints start{randomPoint(), randomPoint(), randomPoint()};
    for (JointRole role : {JointRole::Before, JointRole::After, JointRole::Joint}) {
      JointPoints dragged = start;
      Vec3& moved = role == JointRole::Before ? dragged.before
                    : role == JointRole::After ? dragged.after
                                               : dragged.joint;
      const Vec3 from = moved;
      moved = randomPoint();
      const Vec3 far = role == JointRole::Before ? start.after : start.before;

      const JointPoints free = followJointRule(JointRule::Free, role, from, dragged);
      EXPECT_EQ(free.before, dragged.before);
      EXPECT_EQ(free.joint, dragged.joint);
      EXPECT_EQ(free.after, dragged.after);

      const JointPoints aligned = followJointRule(JointRule::Aligned, role, from, dragged);
      const JointPoints mirrored = followJointRule(JointRule::Mirrored, role, from, dragged);
      if (role == JointRole::Joint) {
        const Vec3 offset = dragged.joint - from;
        for (const JointPoints& p : {aligned, mirrored}) {
          EXPECT_EQ(p.joint, dragged.joint);
          EXPECT_LT(distance(p.before, start.before + offset), 1e-4);
          EXPECT_LT(distance(p.after, start.after + offset), 1e-4);
        }
        continue;
      }
      const Vec3& draggedNow = role == JointRole::Before ? aligned.before : aligned.after;
      const Vec3& farNow = role == JointRole::Before ? aligned.after : aligned.before;
      EXPECT_EQ(draggedNow, moved);
      EXPECT_EQ(aligned.joint, start.joint);
      EXPECT_NEAR(distance(farNow, start.joint), distance(far, start.joint), 1e-4);
      // Collinear, the joint between: the unit directions to the two sides are opposite.
      const Vec3 toDragged = (draggedNow - start.joint) * (1.0f / length(draggedNow - start.joint));
      const Vec3 toFar = (farNow - start.joint) * (1.0f / length(farNow - start.joint));
      EXPECT_LT(length(toDragged + toFar), 1e-4f);

      const Vec3 mid = (mirrored.before + mirrored.after) * 0.5f;
      EXPECT_LT(distance(mid, start.joint), 1e-4);
      EXPECT_EQ(mirrored.joint, start.joint);
    }
  }
}

TEST(JointRule, LiteralCases) {
  const JointPoints points{{-1, 0, 0}, {0, 0, 0}, {0, 2, 0}};
  // The before point dragged to (0, -3, 0): aligned puts the after point at (0, 2, 0)'s
  // distance straight up; mirrored at (0, 3, 0).
  JointPoints dragged = points;
  dragged.before = {0, -3, 0};
  EXPECT_EQ(followJointRule(JointRule::Aligned, JointRole::Before, points.before, dragged).after, Vec3(0, 2, 0));
  EXPECT_EQ(followJointRule(JointRule::Mirrored, JointRole::Before, points.before, dragged).after, Vec3(0, 3, 0));
  // Dragged onto the joint: no direction, the far point stays.
  dragged.before = points.joint;
  EXPECT_EQ(followJointRule(JointRule::Aligned, JointRole::Before, points.before, dragged).after, points.after);
}

TEST(JointRule, CycleAndNames) {
  EXPECT_EQ(nextJointRule(JointRule::Free), JointRule::Aligned);
  EXPECT_EQ(nextJointRule(JointRule::Aligned), JointRule::Mirrored);
  EXPECT_EQ(nextJointRule(JointRule::Mirrored), JointRule::Curvature);
  EXPECT_EQ(nextJointRule(JointRule::Curvature), JointRule::Free);
  EXPECT_EQ(jointRuleName(JointRule::Aligned), "aligned (G1)");
  EXPECT_EQ(jointRuleName(JointRule::Mirrored), "mirrored (C1)");
  EXPECT_EQ(jointRuleName(JointRule::Curvature), "curvature (G2)");
}

}  // namespace
