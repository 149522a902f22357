#pragma once

#include "geometry/meshes/mesh_vertex.h"
#include "geometry/base/vec3.h"

// One triangle of a TriangleMesh: three corners of the same mesh and a unit normal (zero for
// a degenerate triangle). What a drawing shows of it (faces, edges, highlight) is the
// SurfaceDisplay's, not the face's.
struct MeshFace {
  MeshVertex* corners[3] = {nullptr, nullptr, nullptr};  // not owned
  Vec3 normal;

  // Recomputes `normal` as the unit (P1 - P0) x (P2 - P1); zero when that has length 0.
  void updateNormal();
};

// Unit normal of the triangle p0, p1, p2 from (p1 - p0) x (p2 - p1); zero when degenerate.
Vec3 faceNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2);
