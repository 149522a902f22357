#pragma once

#include "geometry/meshes/mesh_vertex.h"
#include "geometry/base/vec3.h"

// One triangle of a TriangleMesh: three corners of the same mesh, a unit normal
// (zero for a degenerate triangle) and its own display flags, which a mesh drawn without a
// SurfaceDisplay follows face by face. The scenes leave them at their defaults and draw
// their surfaces by a display made from their toggles.
struct MeshFace {
  MeshVertex* corners[3] = {nullptr, nullptr, nullptr};  // not owned
  Vec3 normal;
  bool showEdges = false;
  bool showFace = true;
  bool selected = false;

  // Recomputes `normal` as the unit (P1 - P0) x (P2 - P1); zero when that has length 0.
  void updateNormal();
};

// Unit normal of the triangle p0, p1, p2 from (p1 - p0) x (p2 - p1); zero when degenerate.
Vec3 faceNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2);
