#include "geometry/view/view_transform.h"
#include "scene_fixture.h"
#include "scenes/coons_scene.h"
#include "scenes/joint_drag.h"
#include "scenes/revolution_scene.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// The window pixel (GLUT coordinates, y from the top, 1024 x 768) nearest to a world point.
std::pair<int, int> pixelOf(const Camera& camera, const Vec3& p) {
  const auto w = projectToWindow(viewTransform(camera, 1024, 768), {p.x, p.y, p.z});
  return {static_cast<int>(std::lround(w->x)), static_cast<int>(std::lround(768 - w->y))};
}

// The sine of the angle at b between a - b and c - b is 0 and a, c lie on opposite sides.
void expectStraightThrough(const Vec3& a, const Vec3& b, const Vec3& c) {
  const Vec3 toA = (a - b) * (1.0f / length(a - b));
  const Vec3 toC = (c - b) * (1.0f / length(c - b));
  EXPECT_LT(length(toA + toC), 1e-4f);
}

std::vector<Vec3> positionsOf(const ControlPointList& points) {
  std::vector<Vec3> out;
  for (const auto& p : points) out.push_back(p->position);
  return out;
}

class RevolutionJointTest : public SceneFixture<RevolutionScene> {
 protected:
  RevolutionScene& driven() override { return scene; }

  void openEditor() {
    scene.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 70, 768 - 90);
    scene.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 70, 768 - 90);
    for (int ticks = 0; scene.cameraFlight && ticks < 1000; ++ticks) scene.update();
  }
  // Drags curve point `index` by (dx, dy) pixels in a few motions and releases it.
  void dragPoint(int index, int dx, int dy) {
    const auto [px, py] = pixelOf(camera, scene.controlPoints[static_cast<std::size_t>(index)]->position);
    press(px, py);
    ASSERT_EQ(scene.gesture.point, scene.controlPoints[static_cast<std::size_t>(index)].get());
    for (int step = 1; step <= 4; ++step) scene.onMotion(px + dx * step / 4, py + dy * step / 4);
    release(px + dx, py + dy);
    scene.update();
  }
  const Vec3& at(int index) const { return scene.controlPoints[static_cast<std::size_t>(index)]->position; }

  Camera camera;
  RevolutionScene scene{camera};
};

TEST_F(RevolutionJointTest, FreeMovesOnlyTheDraggedPoint) {
  openEditor();
  const std::vector<Vec3> start = positionsOf(scene.controlPoints);
  dragPoint(2, 30, -20);
  const std::vector<Vec3> now = positionsOf(scene.controlPoints);
  for (std::size_t k = 0; k < now.size(); ++k) {
    if (k == 2) EXPECT_NE(now[k], start[k]);
    else EXPECT_EQ(now[k], start[k]) << k;
  }
}

TEST_F(RevolutionJointTest, AlignedKeepsTheJointStraightAndTheFarDistance) {
  openEditor();
  scene.jointRule = JointRule::Aligned;
  const float far = length(at(4) - at(3));
  const Vec3 joint = at(3);
  dragPoint(2, 30, -20);
  EXPECT_EQ(at(3), joint);
  EXPECT_NEAR(length(at(4) - at(3)), far, 1e-4f);
  expectStraightThrough(at(2), at(3), at(4));
  // The curve and the surface follow: the joint is G1 and the readout's crease is 0.
  EXPECT_EQ(scene.curve->segments[1]->controlPoints[1], at(4));
  EXPECT_NEAR(curveJointContinuity({scene.curve.get()}).largestCrease, 0.0f, 1e-2f);

  // From the other side as well; both stay in the curve's plane.
  dragPoint(4, -25, 35);
  expectStraightThrough(at(2), at(3), at(4));
  EXPECT_EQ(at(2).z, 1.0f);
  EXPECT_EQ(at(4).z, 1.0f);
}

TEST_F(RevolutionJointTest, MirroredMakesTheJointTheMidpointAndTheJointCarriesBoth) {
  openEditor();
  scene.jointRule = JointRule::Mirrored;
  dragPoint(4, 20, 25);
  const Vec3 mid = (at(2) + at(4)) * 0.5f;
  EXPECT_LT(length(mid - at(3)), 1e-4f);

  // Dragging the joint moves its neighbours by the same offset; the curve's ends stay.
  const Vec3 before2 = at(2), before3 = at(3), before4 = at(4), end = at(6);
  dragPoint(3, -40, 10);
  const Vec3 offset = at(3) - before3;
  EXPECT_GT(length(offset), 1.0f);
  EXPECT_LT(length(at(2) - (before2 + offset)), 1e-3f);
  EXPECT_LT(length(at(4) - (before4 + offset)), 1e-3f);
  EXPECT_EQ(at(6), end);
}

// The curvature rule: a drag beside the joint, of the far point before it, of the joint, and
// from the segment after it each leave the tangent straight and the curvature equal across
// the joint (the readout's jump 0 within 1e-6), the dragged segment as dragged.
TEST_F(RevolutionJointTest, CurvatureKeepsTheCurvatureEqualAcrossTheJoint) {
  openEditor();
  scene.jointRule = JointRule::Curvature;
  for (const int dragged : {2, 1, 3, 4, 5}) {
    SCOPED_TRACE(dragged);
    const std::vector<Vec3> start = positionsOf(scene.controlPoints);
    dragPoint(dragged, 20, -15);
    EXPECT_NE(at(dragged), start[static_cast<std::size_t>(dragged)]);
    expectStraightThrough(at(2), at(3), at(4));
    const ContinuityReport report = curveJointContinuity({scene.curve.get()});
    ASSERT_EQ(report.curvatureJumps.size(), 1u);
    EXPECT_LT(report.curvatureJumps[0], 1e-6);
    // The curve's ends stay, and so does the segment dragged on.
    EXPECT_EQ(at(0), start[0]);
    EXPECT_EQ(at(6), start[6]);
    if (dragged <= 2) {
      EXPECT_EQ(at(dragged == 1 ? 2 : 1), start[dragged == 1 ? 2 : 1]);
    }
    if (dragged >= 4) {
      EXPECT_EQ(at(dragged == 4 ? 5 : 4), start[dragged == 4 ? 5 : 4]);
    }
  }
}

class CoonsJointTest : public SceneFixture<CoonsScene> {
 protected:
  CoonsScene& driven() override { return scene; }
  Camera camera;
  CoonsScene scene{camera};
};

TEST_F(CoonsJointTest, AlignedHoldsInEveryEditedCurve) {
  scene.jointRule = JointRule::Aligned;
  const struct {
    BoundaryCurve curve;
    int dragged, joint, other;
  } cases[] = {{BoundaryCurve::Right, 4, 3, 2},
               {BoundaryCurve::Top, 8, 9, 10},
               {BoundaryCurve::Left, 14, 15, 16},
               {BoundaryCurve::Bottom, 22, 21, 20}};
  for (const auto& c : cases) {
    scene.toggleEdit(c.curve);
    for (int ticks = 0; scene.cameraFlight && ticks < 1000; ++ticks) scene.update();
    const Vec3 joint = scene.points[static_cast<std::size_t>(c.joint)]->position;
    const Vec3 other = scene.points[static_cast<std::size_t>(c.other)]->position;
    const auto [px, py] = pixelOf(camera, scene.points[static_cast<std::size_t>(c.dragged)]->position);
    press(px, py);
    ASSERT_NE(scene.gesture.point, nullptr);
    ASSERT_EQ(scene.gesture.point->index, c.dragged);
    scene.onMotion(px + 15, py - 25);
    release(px + 15, py - 25);
    scene.update();
    const Vec3& now = scene.points[static_cast<std::size_t>(c.other)]->position;
    EXPECT_EQ(scene.points[static_cast<std::size_t>(c.joint)]->position, joint);
    EXPECT_NEAR(length(now - joint), length(other - joint), 1e-3f);
    expectStraightThrough(scene.points[static_cast<std::size_t>(c.dragged)]->position, joint, now);
    scene.toggleEdit(c.curve);
    for (int ticks = 0; scene.cameraFlight && ticks < 1000; ++ticks) scene.update();
  }
  // Every curve's joint is now G1.
  const ContinuityReport report =
      curveJointContinuity({&scene.rightCurve, &scene.topCurve, &scene.leftCurve, &scene.bottomCurve});
  EXPECT_EQ(report.seams, 4);
  EXPECT_NEAR(report.largestCrease, 0.0f, 1e-2f);
}

// The figures of the default curves: the angle at each joint between the tangents P3 - P2
// and P4 - P3, worked out here from the start positions in the plane of each curve.
double planarAngle(double ax, double ay, double bx, double by, double cx, double cy) {
  const double in = std::atan2(by - ay, bx - ax), out = std::atan2(cy - by, cx - bx);
  double d = std::fabs(out - in) * 180.0 / 3.14159265358979323846;
  return d > 180.0 ? 360.0 - d : d;
}

TEST(DefaultJoints, FiguresOfTheStartCurves) {
  Camera camera;
  const RevolutionScene revolution(camera);
  // (10k, 20 sin 7k + 20) for k = 3, 4 and (10k - 10, 20 sin 4k + 20) for k = 6.
  const double expected = planarAngle(30, 20 * std::sin(21.0) + 20, 40, 20 * std::sin(28.0) + 20, 50,
                                      20 * std::sin(24.0) + 20);
  const ContinuityReport profile = curveJointContinuity({revolution.curve.get()});
  EXPECT_EQ(profile.seams, 1);
  EXPECT_EQ(profile.largestGap, 0.0f);
  EXPECT_NEAR(profile.largestCrease, expected, 1e-3);  // 18.44 degrees

  // The Coons curves: right (0..6, z = 1: x, y), top (6..12, x = 121: z, y), left (18..12,
  // z = 121) and bottom (0, 23..18, x = 1): 34.5, 102.5, 96.3 and 103.8 degrees.
  const CoonsScene coons(camera);
  const double right = planarAngle(41, 43, 91, 36, 99, 40);
  const double top = planarAngle(41, 80, 61, 90, 81, 10);
  const double left = planarAngle(61, 50, 81, 70, 101, 45);
  const double bottom = planarAngle(41, 60, 61, 20, 81, 37);
  const ContinuityReport joints =
      curveJointContinuity({&coons.rightCurve, &coons.topCurve, &coons.leftCurve, &coons.bottomCurve});
  EXPECT_EQ(joints.seams, 4);
  EXPECT_EQ(joints.largestGap, 0.0f);
  EXPECT_NEAR(joints.largestCrease, std::max({right, top, left, bottom}), 1e-3);
}

TEST(KeepJoints, PointsOutsideEveryJointMoveNothing) {
  Camera camera;
  ControlPointList points;
  for (int k = 0; k < 5; ++k) points.push_back(std::make_unique<ControlPoint>(Vec3(static_cast<float>(k), 0, 0), k, camera));
  const std::vector<Vec3> start = positionsOf(points);
  points[0]->position = {0, 5, 0};
  keepJoints(JointRule::Mirrored, {{1, 2, 3}}, points, *points[0], Vec3(0, 0, 0));
  EXPECT_EQ(points[3]->position, start[3]);
  EXPECT_EQ(points[1]->position, start[1]);
  // Out-of-range indices are skipped.
  keepJoints(JointRule::Mirrored, {{3, 4, 5}}, points, *points[3], start[3]);
  EXPECT_EQ(points[4]->position, start[4]);
}

}  // namespace
