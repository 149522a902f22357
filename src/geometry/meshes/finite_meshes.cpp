/*
 * Scans vertex positions mesh by mesh and stops at the first bad coordinate; an empty list passes.
 */
#include "geometry/meshes/finite_meshes.h"

#include <cmath>

bool meshesAreFinite(const std::vector<const TriangleMesh*>& meshes) {
  for (const TriangleMesh* mesh : meshes) {
    if (!mesh) continue;
    for (const MeshVertex& v : mesh->vertices) {
      if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z))
        return false;
    }
  }
  return true;
}
