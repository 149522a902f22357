/*
 * Appends vertex and control point positions to the caller's list, keeping what it already holds.
 */
#include "scenes/framing_points.h"

void addMeshVertices(std::vector<Vec3>& out, const TriangleMesh& mesh) {
  for (const MeshVertex& v : mesh.vertices) out.push_back(v.position);
}

void addPointPositions(std::vector<Vec3>& out, const ControlPointList& points) {
  for (const auto& point : points) out.push_back(point->position);
}
