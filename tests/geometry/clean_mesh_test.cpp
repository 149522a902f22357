#include "geometry/meshes/clean_mesh.h"

#include "geometry/surfaces/bezier_patch.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <set>

namespace {

// Sixteen points owned by the test, handed to a patch by reference.
struct Grid {
  Vec3 points[16];
  std::array<Vec3*, 16> refs() {
    std::array<Vec3*, 16> r;
    for (int k = 0; k < 16; ++k) r[k] = &points[k];
    return r;
  }
  Vec3& at(int row, int column) { return points[4 * row + column]; }
};

// The flat patch P(r, c) = (c + x0, 0, r), 3 by 3 units, its blue side facing -y.
Grid flatGrid(float x0 = 0.0f) {
  Grid g;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) g.at(r, c) = {float(c) + x0, 0.0f, float(r)};
  return g;
}

// A mesh built from a list of positions and triangles over them.
void fill(TriangleMesh& mesh, const std::vector<Vec3>& positions,
          const std::vector<std::array<int, 3>>& triangles) {
  for (const Vec3& p : positions) mesh.addVertex(p);
  for (const auto& t : triangles) {
    mesh.addFace(mesh.vertices[t[0]], mesh.vertices[t[1]], mesh.vertices[t[2]]);
  }
}

TEST(CleanMesh, EqualPositionsAreWeldedAndEveryTriangleKept) {
  // Two triangles of a unit square, each with corners of its own.
  TriangleMesh mesh;
  fill(mesh, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 0, 0}, {1, 1, 0}, {0, 1, 0}},
       {{0, 1, 2}, {3, 4, 5}});
  const CleanMesh clean = cleanMeshes({&mesh});
  EXPECT_EQ(clean.vertexCount(), 4);
  ASSERT_EQ(clean.triangleCount(), 2);
  EXPECT_EQ(clean.weldedIndex, (std::vector<std::int32_t>{0, 1, 2, 0, 2, 3}));
  EXPECT_EQ(clean.triangles[1], (std::array<std::int32_t, 3>{0, 2, 3}));
  // Four open edges round the square; the diagonal is shared.
  EXPECT_EQ(openEdges(clean).size(), 4u);
  for (const Vec3& n : clean.normals) EXPECT_EQ(n, Vec3(0, 0, 1));
}

TEST(CleanMesh, ZeroAreaTrianglesAreDropped) {
  struct Case {
    const char* name;
    std::vector<Vec3> positions;
    int kept;
  };
  const Case cases[] = {
      {"proper triangle", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, 1},
      {"two equal corners", {{0, 0, 0}, {1, 0, 0}, {1, 0, 0}}, 0},
      {"corners one float step apart",
       {{0, 0, 0}, {1, 0, 0}, {std::nextafter(1.0f, 2.0f), 0, 0}}, 0},
      {"three corners on a line", {{0, 0, 0}, {2, 2, 2}, {1, 1, 1}}, 0},
      {"all corners equal", {{3, 3, 3}, {3, 3, 3}, {3, 3, 3}}, 0},
      {"thin but not flat", {{0, 0, 0}, {1, 0, 0}, {0.5f, 0.001f, 0}}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TriangleMesh mesh;
    fill(mesh, c.positions, {{0, 1, 2}});
    EXPECT_EQ(cleanMeshes({&mesh}).triangleCount(), c.kept);
  }
}

TEST(CleanMesh, PositionsFartherApartThanTheToleranceStaySeparate) {
  // The tolerance is 4e-6 of the largest coordinate (10 here): 4e-5.
  TriangleMesh mesh;
  fill(mesh, {{10, 0, 0}, {10.001f, 0, 0}, {10.00001f, 0, 0}}, {});
  EXPECT_FLOAT_EQ(weldTolerance({{10, 0, 0}, {-3, 2, 1}}), 4e-5f);
  EXPECT_EQ(cleanMeshes({&mesh}).weldedIndex, (std::vector<std::int32_t>{0, 1, 0}));
}

TEST(CleanMesh, PatchWithCollapsedEdgeLosesOnlyThePoleTriangles) {
  // Row 0 of the control grid collapsed to one point: the ten samples at u = 0 coincide.
  Grid g = flatGrid();
  for (int c = 0; c < 4; ++c) g.at(0, c) = {1.5f, 0.0f, 0.0f};
  BezierPatch patch(g.refs());
  ASSERT_EQ(patch.mesh.faceCount(), 162);
  const CleanMesh clean = cleanMeshes({&patch.mesh});
  EXPECT_EQ(clean.vertexCount(), 91);
  // In each of the nine cells along u = 0 the first triangle has two corners at the pole.
  EXPECT_EQ(clean.triangleCount(), 153);
  for (const auto& t : clean.triangles) {
    EXPECT_TRUE(t[0] != t[1] && t[1] != t[2] && t[2] != t[0]);
  }
  // The pole vertex gets a normal of its own like every other vertex: the patch is flat.
  for (const Vec3& n : clean.normals) {
    EXPECT_NEAR(n.y, -1.0f, 1e-6f);
  }
}

TEST(CleanMesh, TwoPatchesSharingASeamBecomeOneSurface) {
  Grid left = flatGrid(0.0f);
  Grid right = flatGrid(3.0f);
  BezierPatch a(left.refs());
  BezierPatch b(right.refs());
  const CleanMesh clean = cleanMeshes({&a.mesh, &b.mesh});
  // The ten samples along x = 3 appear once.
  EXPECT_EQ(clean.vertexCount(), 190);
  EXPECT_EQ(clean.triangleCount(), 324);
  // Open edges only round the 6 x 3 rectangle: 2 * 18 + 2 * 9, none along x = 3 inside.
  const auto open = openEdges(clean);
  EXPECT_EQ(open.size(), 54u);
  for (const auto& e : open) {
    const Vec3& p = clean.positions[static_cast<std::size_t>(e[0])];
    const Vec3& q = clean.positions[static_cast<std::size_t>(e[1])];
    const bool seam = p.x == 3.0f && q.x == 3.0f && p.z > 0.0f && q.z < 3.0f && q.z > 0.0f;
    EXPECT_FALSE(seam) << "open edge along the seam at z " << p.z << ", " << q.z;
  }
}

TEST(CleanMesh, NormalsBlendAcrossPatchesWoundEitherWay) {
  // The right patch mirrored in its column order: its faces show the other side.
  Grid left = flatGrid(0.0f);
  Grid right;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) right.at(r, c) = {6.0f - float(c), 0.0f, float(r)};
  BezierPatch a(left.refs());
  BezierPatch b(right.refs());
  ASSERT_EQ(b.mesh.faces[0].normal, Vec3(0, 1, 0));
  const CleanMesh clean = cleanMeshes({&a.mesh, &b.mesh});
  EXPECT_EQ(clean.vertexCount(), 190);
  // Along the seam the two windings must not cancel out.
  for (const Vec3& n : clean.normals) EXPECT_NEAR(std::fabs(n.y), 1.0f, 1e-6f);
}

TEST(CleanMesh, SmoothVertexNormalsFollowACurvedSurface) {
  // A bump: every vertex normal is unit length and on the blue side of its faces.
  Grid g = flatGrid();
  for (int r = 1; r <= 2; ++r)
    for (int c = 1; c <= 2; ++c) g.at(r, c).y = -2.0f;
  BezierPatch patch(g.refs());
  const std::vector<Vec3> normals = smoothVertexNormals(patch.mesh.vertices, patch.mesh.faces);
  ASSERT_EQ(normals.size(), patch.mesh.vertices.size());
  for (const Vec3& n : normals) EXPECT_NEAR(length(n), 1.0f, 1e-5f);
  for (const MeshFace& face : patch.mesh.faces) {
    for (const MeshVertex* v : face.corners) EXPECT_GT(dot(normals[v->index], face.normal), 0.0f);
  }
  // The corners keep the plane's normal (both edges there lie in it); vertices on the slopes
  // of the bump tilt away from it.
  EXPECT_NEAR(normals[0].y, -1.0f, 1e-3f);
  int tilted = 0;
  for (const Vec3& n : normals) tilted += std::fabs(n.x) + std::fabs(n.z) > 0.3f;
  EXPECT_GT(tilted, 20);
}

TEST(CleanMesh, EmptyAndIncompleteInputGiveNothing) {
  TriangleMesh empty;
  EXPECT_EQ(cleanMeshes({}).vertexCount(), 0);
  EXPECT_EQ(cleanMeshes({&empty, nullptr}).triangleCount(), 0);
  TriangleMesh mesh;
  fill(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{0, 1, 2}});
  mesh.faces[0].corners[2] = nullptr;
  EXPECT_EQ(cleanMeshes({&mesh}).triangleCount(), 0);
}

TEST(CleanMesh, NonFinitePositionsStayVerticesOfTheirOwn) {
  const float inf = INFINITY;
  TriangleMesh mesh;
  fill(mesh, {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {inf, 0, 0}, {inf, 0, 0}}, {{0, 1, 2}});
  const CleanMesh clean = cleanMeshes({&mesh});
  EXPECT_EQ(clean.vertexCount(), 5);
  EXPECT_EQ(clean.triangleCount(), 1);
}

}  // namespace
