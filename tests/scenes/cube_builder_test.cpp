/*
 * Checks the cube from its raw 4 x 4 face grids, through the patch object built from them and its
 * tessellated meshes, to the single mesh left after cleaning. The table of faces drives most of
 * the checks by pairing a face number with the direction that side looks in. Grids are tested for
 * shape and orientation first, then the built cube for layout, normals and placement, and last the
 * cleaned mesh for being closed. Surface normals are expected to point into the cube, against the
 * table's directions.
 */
#include "geometry/meshes/clean_mesh.h"
#include "geometry/objects/cube_builder.h"
#include "geometry/objects/object_placement.h"

#include "patch_scene_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

struct FaceCase {
  int face;
  Vec3 outward;  // unit normal of the cube side the face covers
};

// Keep the rows in face order: the tessellation test compares patches[i] with row i, so a
// reordered table would match patches with the wrong side. Face numbers start at 1, patch indices
// at 0.
const FaceCase kFaces[] = {{1, {0, 0, 1}},  {2, {0, 0, -1}}, {3, {0, 1, 0}},
                           {4, {0, -1, 0}}, {5, {-1, 0, 0}}, {6, {1, 0, 0}}};

TEST(CubeBuilder, EachFaceIsAUnitGridCoveringItsSide) {
  for (const FaceCase& f : kFaces) {
    SCOPED_TRACE(f.face);
    const std::array<Vec3, 16> points = cubeFacePoints(f.face);
    // The box starts inside out and beyond the cube's 1.5 reach, so the first point replaces all
    // six bounds.
    Vec3 lo{10, 10, 10}, hi{-10, -10, -10};
    for (int n = 0; n < 16; ++n) {
      const Vec3& p = points[n];
      // In the plane of its side.
      EXPECT_FLOAT_EQ(dot(p, f.outward), 1.5f);
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
      // Neighbours along a row and along a column are one unit apart.
      if (n % 4 < 3) {
        EXPECT_FLOAT_EQ(length(points[n + 1] - p), 1.0f);
      }
      if (n / 4 < 3) {
        EXPECT_FLOAT_EQ(length(points[n + 4] - p), 1.0f);
      }
    }
    // The grid spans the whole side: -1.5..1.5 on both in-plane axes.
    const float in[3] = {f.outward.x, f.outward.y, f.outward.z};
    const float los[3] = {lo.x, lo.y, lo.z};
    const float his[3] = {hi.x, hi.y, hi.z};
    for (int axis = 0; axis < 3; ++axis) {
      // Along the normal both bounds collapse onto the side's plane. Face 2, with normal (0, 0,
      // -1), expects z from -1.5 to -1.5, but x and y from -1.5 to 1.5.
      const float expectLo = in[axis] != 0.0f ? 1.5f * in[axis] : -1.5f;
      const float expectHi = in[axis] != 0.0f ? 1.5f * in[axis] : 1.5f;
      EXPECT_FLOAT_EQ(los[axis], expectLo) << "axis " << axis;
      EXPECT_FLOAT_EQ(his[axis], expectHi) << "axis " << axis;
    }
  }
}

TEST(CubeBuilder, ColumnCrossRowPointsIntoTheCubeEverywhere) {
  for (const FaceCase& f : kFaces) {
    SCOPED_TRACE(f.face);
    const std::array<Vec3, 16> p = cubeFacePoints(f.face);
    for (int r = 0; r < 3; ++r) {
      for (int c = 0; c < 3; ++c) {
        const Vec3 column = p[4 * r + c + 1] - p[4 * r + c];
        const Vec3 row = p[4 * (r + 1) + c] - p[4 * r + c];
        // Cell edges are one unit long and perpendicular, so the product has length 1 and a dot of
        // -1 means exactly opposite to outward.
        const Vec3 n = cross(column, row);
        EXPECT_FLOAT_EQ(dot(n, f.outward), -1.0f) << "cell " << r << "," << c;
      }
    }
  }
}

TEST(CubeBuilder, CubeHasSixUnsharedFacesAboutTheOrigin) {
  Camera camera;
  const std::unique_ptr<PatchObject> cube = buildCube(camera);
  ASSERT_EQ(cube->patches.size(), 6u);
  EXPECT_EQ(cube->center, Vec3(0, 0, 0));
  // Collects addresses, not values: neighbouring faces have points at equal positions along their
  // common edge, and only the addresses show that 6 * 16 = 96 separate points exist.
  std::set<const Vec3*> distinct;
  for (int face = 1; face <= 6; ++face) {
    const BezierPatch& patch = *cube->patches[face - 1];
    for (int n = 0; n < 16; ++n) {
      const Vec3* point = patch.controlPoint(n / 4, n % 4);
      EXPECT_EQ(*point, cubeFacePoint(face, n)) << "face " << face << " point " << n;
      distinct.insert(point);
    }
  }
  EXPECT_EQ(distinct.size(), 96u);
}

TEST(CubeBuilder, TessellatedNormalsPointIntoTheCube) {
  Camera camera;
  const std::unique_ptr<PatchObject> cube = buildCube(camera);
  for (int face = 0; face < 6; ++face) {
    SCOPED_TRACE(kFaces[face].face);
    const TriangleMesh& mesh = cube->patches[face]->mesh;
    // An empty mesh would otherwise pass, as the loop below would check nothing.
    ASSERT_GT(mesh.faceCount(), 0);
    for (const MeshFace& triangle : mesh.faces) {
      EXPECT_NEAR(dot(triangle.normal, kFaces[face].outward), -1.0f, 1e-5f);
    }
  }
}

TEST(CubeBuilder, PlacedCubeSpansItsBoxAroundTheNewObjectCenter) {
  Camera camera;
  std::unique_ptr<PatchObject> cube = buildCube(camera);
  placeNewObject(*cube, PlacementSettings{});
  const PointBox box = controlPointBox(cube->patches);
  // The side of 3 becomes 30, ten times larger, around the box middle (-50, 10, 50).
  expectNear(box.min, {-65, -5, 35}, 1e-4f);
  expectNear(box.max, {-35, 25, 65}, 1e-4f);
  EXPECT_EQ(cube->center, kNewObjectCenter);
}

}  // namespace

namespace {

TEST(CubeBuilder, CleanedCubeIsClosed) {
  Camera camera;
  const std::unique_ptr<PatchObject> cube = buildCube(camera);
  const CleanMesh clean = cleanMeshes(cube->drawnMeshes());
  // 10 x 10 samples a side: 6 * 8 * 8 inner, 12 * 8 on the edges, 8 corners.
  EXPECT_EQ(clean.vertexCount(), 488);
  // 10 samples a side make 9 * 9 cells of two triangles, 162 for a side.
  EXPECT_EQ(clean.triangleCount(), 6 * 162);
  EXPECT_TRUE(openEdges(clean).empty());
  // The middle of each side keeps the side's own direction as its normal.
  for (const FaceCase& f : kFaces) {
    SCOPED_TRACE(f.face);
    int found = 0;
    for (std::size_t v = 0; v < clean.positions.size(); ++v) {
      const Vec3& p = clean.positions[v];
      if (std::fabs(dot(p, f.outward) - 1.5f) > 1e-6f) continue;
      // Staying well short of the 1.5 to the border leaves out vertices shared with a neighbouring
      // side.
      if (length(p - f.outward * 1.5f) > 0.9f) continue;  // near the middle of the side
      ++found;
      // The absolute value accepts either sign, so this checks the line of the normal and not
      // which way it points.
      EXPECT_NEAR(std::fabs(dot(clean.normals[v], f.outward)), 1.0f, 1e-6f);
    }
    EXPECT_GT(found, 0);
  }
}

}  // namespace
