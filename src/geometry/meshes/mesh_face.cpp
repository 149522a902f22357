#include "geometry/meshes/mesh_face.h"

Vec3 faceNormal(const Vec3& p0, const Vec3& p1, const Vec3& p2) {
  // The second edge starts at the second corner; (P1 - P0) x (P2 - P1) equals
  // (P1 - P0) x (P2 - P0), so the normal faces the side where P0 -> P1 -> P2 turns
  // counter-clockwise.
  const Vec3 n = cross(p1 - p0, p2 - p1);
  const float len = length(n);
  if (len == 0.0f) return {};
  return {n.x / len, n.y / len, n.z / len};
}

void MeshFace::updateNormal() {
  if (!corners[0] || !corners[1] || !corners[2]) return;
  normal = faceNormal(corners[0]->position, corners[1]->position, corners[2]->position);
}

