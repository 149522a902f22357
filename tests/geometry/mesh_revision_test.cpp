// The revision a mesh's cached drawing is keyed on: every operation that changes a record
// moves it on, so the next draw sends the change; setting a flag the faces already have
// does not, so re-applying a setting every tick costs no rebuild.
#include "geometry/meshes/triangle_mesh.h"

#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <utility>
#include <vector>

namespace {

// A 4 x 3 grid of vertices with its 12 faces, plain flags.
void buildGrid(TriangleMesh& mesh) {
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 4; ++i) mesh.addVertex({static_cast<float>(i), static_cast<float>(j), 0.0f});
  mesh.addGridFaces(4);
}

TEST(MeshRevisionTest, EveryChangeOfTheRecordsMovesTheRevisionOn) {
  const struct {
    const char* name;
    std::function<void(TriangleMesh&)> change;
    bool changes;
  } cases[] = {
      {"clear", [](TriangleMesh& m) { m.clear(); }, true},
      {"addVertex", [](TriangleMesh& m) { m.addVertex({9.0f, 9.0f, 9.0f}); }, true},
      {"addFace",
       [](TriangleMesh& m) { m.addFace(m.vertices[0], m.vertices[5], m.vertices[2]); },
       true},
      {"addGridFaces", [](TriangleMesh& m) { m.addGridFaces(4); }, true},
      {"setGrid at the same counts",
       [](TriangleMesh& m) {
         std::vector<Vec3> p;
         for (const MeshVertex& v : m.vertices) p.push_back(v.position + Vec3(0.0f, 0.0f, 1.0f));
         m.setGrid(p.data(), static_cast<int>(p.size()), 4);
       },
       true},
      {"markChanged", [](TriangleMesh& m) { m.markChanged(); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TriangleMesh mesh;
    buildGrid(mesh);
    const auto before = mesh.revision();
    c.change(mesh);
    EXPECT_EQ(mesh.revision() != before, c.changes);
  }
}

// What is keyed on a mesh's address and revision (a batch's arrays, the analysis view's
// measures) must not take a new mesh for an old one: a mesh made where a destroyed one stood,
// built the same way, and a mesh moved into, have revisions no mesh had before.
TEST(MeshRevisionTest, NoTwoStatesOfAnyMeshShareARevision) {
  alignas(TriangleMesh) unsigned char storage[sizeof(TriangleMesh)];
  auto* gone = new (storage) TriangleMesh();
  buildGrid(*gone);
  const auto first = gone->revision();
  gone->~TriangleMesh();
  auto* again = new (storage) TriangleMesh();
  buildGrid(*again);
  EXPECT_NE(again->revision(), first);

  TriangleMesh other;
  buildGrid(other);
  EXPECT_NE(other.revision(), again->revision());
  again->~TriangleMesh();
  const auto before = other.revision();
  TriangleMesh moved(std::move(other));
  EXPECT_NE(moved.revision(), before);
  EXPECT_NE(other.revision(), before);
  EXPECT_EQ(other.vertexCount(), 0);
}

}  // namespace
