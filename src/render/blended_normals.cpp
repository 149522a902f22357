#include "render/blended_normals.h"

#include "geometry/meshes/clean_mesh.h"
#include "render/mesh_draw_data.h"

void BlendedNormals::refresh(const std::vector<const TriangleMesh*>& meshes) {
  // Nothing to do while the same meshes at the same revisions still hold their normals.
  std::vector<std::pair<const TriangleMesh*, std::uint64_t>> now;
  now.reserve(meshes.size());
  bool allHold = true;
  for (const TriangleMesh* mesh : meshes) {
    if (!mesh) continue;
    now.emplace_back(mesh, mesh->revision());
    allHold = allHold && smoothNormals(*mesh) != nullptr;
  }
  if (allHold && now == last) return;

  // One cleaning over all of them, its normals handed back vertex by vertex.
  const CleanMesh clean = cleanMeshes(meshes);
  std::size_t next = 0;  // input vertex counted over the meshes
  for (const auto& entry : now) {
    std::vector<Vec3> normals;
    normals.reserve(entry.first->vertices.size());
    for (std::size_t k = 0; k < entry.first->vertices.size(); ++k) {
      normals.push_back(clean.normals[static_cast<std::size_t>(clean.weldedIndex[next++])]);
    }
    setSmoothNormals(*entry.first, std::move(normals));
  }
  last = std::move(now);
}
