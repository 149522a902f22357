#pragma once

#include "geometry/base/vec3.h"

#include <cstdint>

// One vertex of a TriangleMesh.
struct MeshVertex {
  Vec3 position;
  std::int32_t index = 0;  // 0-based position in its mesh's vertex list
};
