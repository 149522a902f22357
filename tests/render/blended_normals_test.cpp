#include "render/blended_normals.h"

#include "geometry/surfaces/bezier_patch.h"
#include "geometry/meshes/clean_mesh.h"
#include "render/mesh_draw_data.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

// Sixteen points owned by the test: a 3 x 3 patch starting at x = x0 on one side of a roof
// whose ridge runs along x = 3, so that each mesh's own normals at the ridge tilt its way.
struct Grid {
  Vec3 points[16];
  explicit Grid(float x0) {
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        const float x = x0 + float(c);
        points[4 * r + c] = {x, 0.9f - 0.3f * std::fabs(x - 3.0f), float(r)};
      }
  }
  std::array<Vec3*, 16> refs() {
    std::array<Vec3*, 16> r;
    for (int k = 0; k < 16; ++k) r[k] = &points[k];
    return r;
  }
};

TEST(BlendedNormals, BothSidesOfASeamGetOneNormalAndOnlyChangesRecompute) {
  Grid left(0.0f), right(3.0f);
  BezierPatch a(left.refs());
  BezierPatch b(right.refs());
  // Each mesh on its own gives a ridge vertex the normal of its own side.
  const std::vector<Vec3> ownA = smoothVertexNormals(a.mesh.vertices, a.mesh.faces);
  const std::vector<Vec3> ownB = smoothVertexNormals(b.mesh.vertices, b.mesh.faces);
  BlendedNormals blended;
  EXPECT_EQ(smoothNormals(a.mesh), nullptr);
  blended.refresh({&a.mesh, &b.mesh});
  const std::vector<Vec3>* na = smoothNormals(a.mesh);
  const std::vector<Vec3>* nb = smoothNormals(b.mesh);
  ASSERT_NE(na, nullptr);
  ASSERT_NE(nb, nullptr);
  int seamVertices = 0;
  for (std::size_t i = 0; i < a.mesh.vertices.size(); ++i) {
    for (std::size_t j = 0; j < b.mesh.vertices.size(); ++j) {
      if (a.mesh.vertices[i].position != b.mesh.vertices[j].position) continue;
      ++seamVertices;
      EXPECT_LT(std::fabs(dot(ownA[i], ownB[j])), 0.99f);
      const Vec3 p = (*na)[i], q = (*nb)[j];
      EXPECT_NEAR(std::fabs(dot(p, q)), 1.0f, 1e-6f);
      EXPECT_NEAR(std::fabs(p.y), 1.0f, 1e-5f);  // the ridge's own normal: straight up
    }
  }
  EXPECT_EQ(seamVertices, 10);

  // A second refresh with nothing changed keeps the normals; a change drops those of the
  // changed mesh until the next refresh.
  blended.refresh({&a.mesh, &b.mesh});
  EXPECT_EQ(smoothNormals(a.mesh), na);
  a.mesh.markChanged();
  EXPECT_EQ(smoothNormals(a.mesh), nullptr);
  blended.refresh({&a.mesh, &b.mesh});
  EXPECT_NE(smoothNormals(a.mesh), nullptr);
}

}  // namespace
