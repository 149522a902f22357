/*
 * Checks the mesh blended between four boundary curves against the curves themselves, using the
 * curves of a scene in its start-up state. Each build samples a u by v grid and stores it row by
 * row, so vertex i + u * j belongs to sample i along u and j along v. The first and last rows must
 * match the right and left curves exactly, while the columns may differ from the bottom and top
 * curves by rounding. Further tests cover tiny grids, rebuilding over an earlier mesh and curves
 * whose ends do not meet.
 */
#include "geometry/view/camera.h"
#include "geometry/surfaces/coons_surface.h"
#include "scenes/coons_scene.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// Exact equality, coordinate by coordinate, so that a failure names the axis.
void expectSame(const Vec3& actual, const Vec3& expected) {
  EXPECT_EQ(actual.x, expected.x);
  EXPECT_EQ(actual.y, expected.y);
  EXPECT_EQ(actual.z, expected.z);
}

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// The boundary curves of the scene as it starts up.
class CoonsSurfaceTest : public ::testing::Test {
 protected:
  Camera camera;
  CoonsScene scene{camera};
  TriangleMesh mesh;

  // Gathered anew for each build, so a control point changed by a test takes effect at the next
  // one. The order is bottom, top, right, left.
  CoonsBoundary boundary() const {
    return {scene.bottomCurve, scene.topCurve, scene.rightCurve, scene.leftCurve};
  }
  void build(int u, int v) { buildCoonsMesh(mesh, boundary(), u, v); }
  const Vec3& vertex(int i) const { return mesh.vertices[i].position; }
};

struct GridSize {
  int u;
  int v;
};

class CoonsGridTest : public CoonsSurfaceTest, public ::testing::WithParamInterface<GridSize> {};

TEST_P(CoonsGridTest, CornersAreTheSharedStartPoints) {
  const int u = GetParam().u;
  const int v = GetParam().v;
  build(u, v);
  // With u = 5 and v = 100 the four corners are vertices 0, 4, 495 and 499.
  expectSame(vertex(0), Vec3(1, 90, 1));
  expectSame(vertex(u - 1), Vec3(141, 40, 1));
  expectSame(vertex(u * (v - 1)), Vec3(1, 40, 121));
  expectSame(vertex(u * v - 1), Vec3(121, 90, 121));
}

TEST_P(CoonsGridTest, FirstAndLastRowsLieOnRightAndLeftCurves) {
  const int u = GetParam().u;
  const int v = GetParam().v;
  build(u, v);
  for (int i = 0; i < u; ++i) {
    SCOPED_TRACE(i);
    // Computed as a float quotient, so that t is the very value the mesh used; the exact
    // comparison leaves no room for another rounding. It needs u of at least 2.
    const float t = static_cast<float>(i) / static_cast<float>(u - 1);
    expectSame(vertex(i), scene.rightCurve.evaluate(t));
    expectSame(vertex(u * (v - 1) + i), scene.leftCurve.evaluate(t));
  }
}

TEST_P(CoonsGridTest, FirstAndLastColumnsFollowBottomAndTopCurves) {
  const int u = GetParam().u;
  const int v = GetParam().v;
  build(u, v);
  for (int j = 0; j < v; ++j) {
    SCOPED_TRACE(j);
    const float t = static_cast<float>(j) / static_cast<float>(v - 1);
    expectNear(vertex(u * j), scene.bottomCurve.evaluate(t), 1e-4f);
    expectNear(vertex(u * j + u - 1), scene.topCurve.evaluate(t), 1e-4f);
  }
}

// The unequal sizes expose u and v being swapped, and 2 x 2 is a grid of corners alone. No size is
// below 2, because the tests divide by u - 1 and v - 1.
INSTANTIATE_TEST_SUITE_P(Grids, CoonsGridTest,
                         ::testing::Values(GridSize{30, 30}, GridSize{5, 5}, GridSize{5, 100},
                                           GridSize{100, 7}, GridSize{2, 2}));

TEST_F(CoonsSurfaceTest, VertexAndFaceCounts) {
  struct Case {
    int u, v, vertices, faces;
  };
  // A grid has 2 * (u - 1) * (v - 1) faces, so 5 x 100 gives 792. A single sample along u still
  // gives vertices but no faces, and none gives an empty mesh.
  const Case cases[] = {{5, 5, 25, 32},       {30, 30, 900, 1682}, {5, 100, 500, 792},
                        {100, 100, 10000, 19602}, {1, 4, 4, 0},   {0, 5, 0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.u << " x " << c.v);
    build(c.u, c.v);
    EXPECT_EQ(mesh.vertexCount(), c.vertices);
    EXPECT_EQ(mesh.faceCount(), c.faces);
    // With u = 1 the parameter i / (u - 1) would be 0 / 0, and the vertices would not be numbers.
    for (const MeshVertex& vertex : mesh.vertices) EXPECT_TRUE(isFinite(vertex.position));
  }
}

TEST_F(CoonsSurfaceTest, MeshVerticesAreTheBlendAtTheGridParameters) {
  build(7, 4);
  for (int j = 0; j < 4; ++j) {
    for (int i = 0; i < 7; ++i) {
      SCOPED_TRACE(::testing::Message() << i << ", " << j);
      expectSame(vertex(i + 7 * j), coonsPoint(boundary(), i / 6.0f, j / 3.0f));
    }
  }
}

TEST_F(CoonsSurfaceTest, ChangingOnlyVKeepsTheRowsUSpacing) {
  // v = j / 4 with V = 5 is the same float as v = 2j / 8 with V = 9.
  build(10, 5);
  // The positions are copied out because the next build overwrites the mesh.
  std::vector<Vec3> coarse;
  for (const MeshVertex& vertex : mesh.vertices) coarse.push_back(vertex.position);
  build(10, 9);
  for (int j = 0; j < 5; ++j) {
    for (int i = 0; i < 10; ++i) {
      SCOPED_TRACE(::testing::Message() << i << ", " << j);
      // Every second row of the finer grid has the same v as a coarse row: row 1 of 5 and row 2 of
      // 9 both lie at 0.25.
      expectSame(vertex(i + 10 * (2 * j)), coarse[i + 10 * j]);
    }
  }
}

// Built again over an earlier mesh, the faces face up.
TEST_F(CoonsSurfaceTest, FacesAreBuiltFaceUp) {
  build(30, 30);
  buildCoonsMesh(mesh, boundary(), 30, 30);
  float upward = 0.0f;
  for (const MeshFace& face : mesh.faces) upward += face.normal.y;
  // u runs roughly along +x and v along +z: the front (blue) side faces +y.
  EXPECT_GT(upward / static_cast<float>(mesh.faceCount()), 0.5f);
}

TEST_F(CoonsSurfaceTest, RebuildReplacesThePreviousMesh) {
  build(100, 100);
  build(5, 5);
  EXPECT_EQ(mesh.vertexCount(), 25);
  EXPECT_EQ(mesh.faceCount(), 32);
  // Indices start again from 0 and do not continue from the 10000 vertices built before.
  for (int i = 0; i < 25; ++i) EXPECT_EQ(mesh.vertices[i].index, i);
}

// The scene never produces it, but when the curve ends disagree the rows still follow the
// right and left curves exactly, and the columns miss the bottom and top curves by the
// corner mismatch, blended linearly along v.
TEST_F(CoonsSurfaceTest, CornerMismatchShiftsColumnsLinearlyAlongV) {
  const Vec3 bottomStartShift(0, 6, -2);
  const Vec3 bottomEndShift(3, -4, 0);
  const Vec3 topStartShift(-5, 0, 1);
  const Vec3 topEndShift(0, 2, 8);
  // The arguments are the segment and the point within it, so (0, 0) is a curve's start and (1, 3)
  // its end. Points 0, 18, 6 and 12 are the corners, which stay in place for the right and left
  // curves.
  scene.bottomCurve.setControlPoint(0, 0, scene.points[0]->position + bottomStartShift);
  scene.bottomCurve.setControlPoint(1, 3, scene.points[18]->position + bottomEndShift);
  scene.topCurve.setControlPoint(0, 0, scene.points[6]->position + topStartShift);
  scene.topCurve.setControlPoint(1, 3, scene.points[12]->position + topEndShift);

  const int u = 9;
  const int v = 11;
  build(u, v);
  for (int i = 0; i < u; ++i) {
    const float t = static_cast<float>(i) / static_cast<float>(u - 1);
    expectSame(vertex(i), scene.rightCurve.evaluate(t));
    expectSame(vertex(u * (v - 1) + i), scene.leftCurve.evaluate(t));
  }
  for (int j = 0; j < v; ++j) {
    SCOPED_TRACE(j);
    const float t = static_cast<float>(j) / static_cast<float>(v - 1);
    // The curves' ends moved away from the surface's corners by the shifts.
    const Vec3 bottomMiss = bottomStartShift * (1.0f - t) + bottomEndShift * t;
    const Vec3 topMiss = topStartShift * (1.0f - t) + topEndShift * t;
    // Halfway, at j = 5, the bottom curve misses the column by (1.5, 1, -1), the mean of its two
    // shifts. Adding the miss to the vertex must give the curve's point.
    expectNear(vertex(u * j) + bottomMiss, scene.bottomCurve.evaluate(t), 1e-4f);
    expectNear(vertex(u * j + u - 1) + topMiss, scene.topCurve.evaluate(t), 1e-4f);
  }
}

}  // namespace
