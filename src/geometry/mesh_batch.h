#pragma once

#include "geometry/mesh_draw_cache.h"
#include "geometry/triangle_mesh.h"

#include <cstdint>
#include <vector>

// Several meshes drawn as one (the patches of one object): their draw caches combined into
// one (MeshDrawCache::combine), so that each pass goes out in one draw for all of them instead
// of one per mesh. Rebuilt from the parts whenever one of them was built again or the list of
// meshes changed, noted by the parts' build stamps, which no two builds share; kept otherwise.
// A copy starts empty, since its stamps would name another holder's parts.
class MeshBatch {
 public:
  MeshBatch() = default;
  MeshBatch(const MeshBatch&) {}
  MeshBatch& operator=(const MeshBatch& other) {
    if (this != &other) *this = MeshBatch();
    return *this;
  }
  MeshBatch(MeshBatch&&) = default;
  MeshBatch& operator=(MeshBatch&&) = default;
  ~MeshBatch() = default;

  // The meshes of the next draw, set by the drawing code before each draw (kept between
  // draws, so that listing them allocates nothing once it has grown).
  std::vector<const TriangleMesh*> meshes;

  // True when `combined` holds the meshes' caches as they stand (each already built for the
  // draw).
  bool isCurrent() const;
  // Combines the meshes' caches into `combined` and notes their stamps.
  void rebuild();

  MeshDrawCache combined;

 private:
  std::vector<std::uint64_t> stamps;        // the parts' build stamps at the last rebuild
  std::vector<const MeshDrawCache*> parts;  // scratch of rebuild
};
