#pragma once

#include "geometry/meshes/clean_mesh.h"
#include "geometry/meshes/outward_orientation.h"

#include <algorithm>
#include <cmath>

// The largest angle, degrees, between a vertex normal of `mesh` and the face of a triangle
// using that vertex: 0 where every corner carries its face's normal, 90 or more where some
// normal points against its face.
inline float worstCornerDegrees(const CleanMesh& mesh) {
  float worst = 0.0f;
  for (const auto& t : mesh.triangles) {
    const Vec3 face = windingNormal(mesh.positions[static_cast<std::size_t>(t[0])],
                                    mesh.positions[static_cast<std::size_t>(t[1])],
                                    mesh.positions[static_cast<std::size_t>(t[2])]);
    for (std::int32_t v : t) {
      const float c = std::clamp(dot(mesh.normals[static_cast<std::size_t>(v)], face), -1.0f, 1.0f);
      worst = std::max(worst, static_cast<float>(std::acos(c) * 180.0 / M_PI));
    }
  }
  return worst;
}
