#pragma once

#include "geometry/meshes/triangle_mesh.h"

#include <cstdint>
#include <utility>
#include <vector>

// Smooth-shading normals shared by the meshes of one surface made of several (the patches of
// an object): each vertex gets the normal of cleanMeshes over all of them, so equal positions
// on both sides of a seam are lit alike and the seam does not show. Worked out again only when
// the meshes or one of their revisions have changed since the last time.
class BlendedNormals {
 public:
  // Hands every mesh of `meshes` its blended normals (setSmoothNormals in
  // render/mesh_draw_data.h) unless exactly these meshes at these revisions got them last
  // time and still hold them.
  void refresh(const std::vector<const TriangleMesh*>& meshes);

 private:
  std::vector<std::pair<const TriangleMesh*, std::uint64_t>> last;  // meshes and revisions
};
