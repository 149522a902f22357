/*
 * Compares build stamps position by position to tell whether the combined cache is out of date,
 * and refills parts and stamps together in mesh order.
 */
#include "geometry/mesh_batch.h"

bool MeshBatch::isCurrent() const {
  if (stamps.size() != meshes.size()) return false;
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    if (meshes[i]->drawCache.buildStamp() != stamps[i]) return false;
  }
  return true;
}

void MeshBatch::rebuild() {
  parts.clear();
  stamps.clear();
  for (const TriangleMesh* mesh : meshes) {
    parts.push_back(&mesh->drawCache);
    stamps.push_back(mesh->drawCache.buildStamp());
  }
  combined.combine(parts);
}
