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

namespace {

// The signed curvature vector's direction side and size at the joint, from each side.
struct JointCurvature {
  double before;  // of the segment before, at the joint
  double after;   // of the segment after, at the joint
};
JointCurvature curvaturesAt(const CurvatureJointPoints& p) {
  // The segment before runs into the joint: reversed, its end at the joint is its P0.
  return {cubicEndCurvature(p.joint, p.before, p.farBefore), cubicEndCurvature(p.joint, p.after, p.farAfter)};
}

}  // namespace

// The curvature rule kept from either side: the tangent runs straight through the joint and
// the curvature is the same on both sides, bending the same way; the kept side is untouched.
TEST(JointRule, CurvatureMatchesOnBothSidesOfTheJoint) {
  const struct {
    const char* name;
    CurvatureJointPoints points;
  } cases[] = {
      {"planar, equal legs", {{-20, 10, 0}, {-10, 0, 0}, {0, 0, 0}, {12, 3, 0}, {20, -5, 0}}},
      {"planar, the other side twice as long", {{-6, 4, 0}, {-4, 1, 0}, {0, 0, 0}, {8, 0, 0}, {16, 2, 0}}},
      {"in space", {{3.5f, -2.25f, 7.0f}, {5.0f, 1.0f, 2.0f}, {9.0f, 4.0f, 1.0f}, {13.0f, 9.0f, -3.0f}, {20.0f, 8.0f, 1.0f}}},
      {"a straight side gives a straight other side", {{-20, 0, 0}, {-10, 0, 0}, {0, 0, 0}, {7, 5, 0}, {15, 1, 0}}},
      {"the other near point on the joint", {{-20, 10, 0}, {-10, 0, 0}, {0, 0, 0}, {0, 0, 0}, {20, -5, 0}}},
      {"the default profile's joint", {{30.0f, 41.983112f, 1.0f}, {40.0f, 25.418116f, 1.0f}, {40.0f, 25.418116f, 1.0f},
                                       {50.0f, 1.8884327f, 1.0f}, {60.0f, 25.418116f, 1.0f}}},
  };
  for (const auto& c : cases) {
    for (const bool keepBefore : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (keepBefore ? ", the segment before kept" : ", the segment after kept"));
      const CurvatureJointPoints set = matchJointCurvature(c.points, keepBefore);
      EXPECT_EQ(set.joint, c.points.joint);
      if (keepBefore) {
        EXPECT_EQ(set.farBefore, c.points.farBefore);
        EXPECT_EQ(set.before, c.points.before);
      } else {
        EXPECT_EQ(set.after, c.points.after);
        EXPECT_EQ(set.farAfter, c.points.farAfter);
      }
      const Vec3& keptNear = keepBefore ? c.points.before : c.points.after;
      if (keptNear == c.points.joint) {
        // No tangent to keep: nothing moves.
        EXPECT_EQ(set.after, c.points.after);
        EXPECT_EQ(set.before, c.points.before);
        continue;
      }
      const Vec3 in = set.joint - set.before, out = set.after - set.joint;
      EXPECT_LT(length(cross(in, out)), 1e-5f * length(in) * length(out));
      EXPECT_GT(dot(in, out), 0.0f);
      const JointCurvature k = curvaturesAt(set);
      // Within 1e-9, and the single-precision rounding of the two points set (a few parts in
      // 1e8 of the curvature).
      EXPECT_NEAR(k.before, k.after, 1e-9 + 1e-7 * k.before) << k.before;
      // Bending the same way: both far points on the same side of the tangent line.
      const Vec3 tangent = out * (1.0f / length(out));
      const Vec3 bendBefore = set.farBefore - set.before - tangent * dot(set.farBefore - set.before, tangent);
      const Vec3 bendAfter = set.farAfter - set.after - tangent * dot(set.farAfter - set.after, tangent);
      EXPECT_GE(dot(bendBefore, bendAfter), 0.0f);
    }
  }
}
