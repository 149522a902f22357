#include "render/mesh_draw_data.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

void buildStrip(TriangleMesh& mesh, float lift) {
  mesh.clear();
  for (int k = 0; k < 6; ++k) {
    mesh.addVertex(Vec3(static_cast<float>(k / 2), lift, static_cast<float>(k % 2)));
  }
  mesh.addGridFaces(2);
}

}  // namespace

// Normals handed to a mesh hold for its revision: a change of the mesh, a wrong count, or
// another mesh made in the same place after it takes none of them.
TEST(MeshDrawData, GivenNormalsHoldForTheMeshAsItWasGivenThem) {
  std::optional<TriangleMesh> place;
  place.emplace();
  buildStrip(*place, 0.0f);
  EXPECT_EQ(smoothNormals(*place), nullptr);
  EXPECT_EQ(smoothNormalsStamp(*place), 0u);

  setSmoothNormals(*place, std::vector<Vec3>(6, Vec3(0.0f, 1.0f, 0.0f)));
  ASSERT_NE(smoothNormals(*place), nullptr);
  EXPECT_EQ(smoothNormals(*place)->size(), 6u);
  const std::uint64_t stamp = smoothNormalsStamp(*place);
  EXPECT_NE(stamp, 0u);
  setSmoothNormals(*place, std::vector<Vec3>(6, Vec3(0.0f, 0.0f, 1.0f)));
  EXPECT_NE(smoothNormalsStamp(*place), stamp);
  EXPECT_EQ((*smoothNormals(*place))[0].z, 1.0f);

  setSmoothNormals(*place, std::vector<Vec3>(5, Vec3(0.0f, 1.0f, 0.0f)));
  EXPECT_EQ(smoothNormals(*place), nullptr);

  setSmoothNormals(*place, std::vector<Vec3>(6, Vec3(0.0f, 1.0f, 0.0f)));
  place->vertices[0].position.y += 1.0f;
  place->markChanged();
  EXPECT_EQ(smoothNormals(*place), nullptr);
  EXPECT_EQ(smoothNormalsStamp(*place), 0u);

  setSmoothNormals(*place, std::vector<Vec3>(6, Vec3(0.0f, 1.0f, 0.0f)));
  const TriangleMesh* first = &*place;
  place.reset();
  place.emplace();
  buildStrip(*place, 0.0f);
  ASSERT_EQ(&*place, first);
  EXPECT_EQ(smoothNormals(*place), nullptr);
}
