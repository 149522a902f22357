/*
 * Flattens pointer-linked meshes into position and index arrays that hold no pointers back to
 * them. Each face corner is resolved through its stored index, checked against the vertex's
 * address, then shifted by the count of positions already copied. Joining snapshots needs only the
 * shift, since their corners are already plain numbers.
 */
#include "geometry/meshes/mesh_snapshot.h"

#include <algorithm>
#include <cstddef>

namespace {

// The list position of `corner` in `vertices`, or -1 when it is not one of them.
std::int32_t ownIndex(const MeshVertex* corner, const std::deque<MeshVertex>& vertices) {
  if (!corner) return -1;
  const std::int32_t index = corner->index;
  if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) return -1;
  // Another mesh's vertex can carry the same index, so only the address proves ownership; the
  // range check above keeps this lookup in bounds.
  return &vertices[static_cast<std::size_t>(index)] == corner ? index : -1;
}

}  // namespace

MeshSnapshot snapshotOf(const std::vector<const TriangleMesh*>& meshes) {
  MeshSnapshot out;
  std::size_t vertices = 0, faces = 0;
  for (const TriangleMesh* mesh : meshes) {
    if (!mesh) continue;
    vertices += mesh->vertices.size();
    faces += mesh->faces.size();
  }
  out.positions.reserve(vertices);
  out.triangles.reserve(faces);
  for (const TriangleMesh* mesh : meshes) {
    if (!mesh) continue;
    const auto offset = static_cast<std::int32_t>(out.positions.size());
    for (const MeshVertex& v : mesh->vertices) out.positions.push_back(v.position);
    for (const MeshFace& face : mesh->faces) {
      std::array<std::int32_t, 3> corners{};
      bool complete = true;
      for (std::size_t k = 0; k < 3 && complete; ++k) {
        const std::int32_t own = ownIndex(face.corners[k], mesh->vertices);
        complete = own >= 0;
        // With 4 positions copied before this mesh, own index 2 becomes 6; after a failed lookup
        // the value is meaningless, but the face is dropped.
        corners[k] = offset + own;
      }
      if (complete) out.triangles.push_back(corners);
    }
  }
  return out;
}

std::vector<MeshSnapshot> snapshotsOf(const std::vector<std::vector<const TriangleMesh*>>& objects) {
  std::vector<MeshSnapshot> out;
  out.reserve(objects.size());
  for (const auto& meshes : objects) out.push_back(snapshotOf(meshes));
  return out;
}

bool allFinite(const MeshSnapshot& mesh) {
  return std::all_of(mesh.positions.begin(), mesh.positions.end(),
                     [](const Vec3& p) { return isFinite(p); });
}

MeshSnapshot joined(const std::vector<MeshSnapshot>& objects) {
  MeshSnapshot out;
  for (const MeshSnapshot& object : objects) {
    // Read before the insert, which changes the size: after objects of 4 and 3 positions, the
    // third starts at 7.
    const auto offset = static_cast<std::int32_t>(out.positions.size());
    out.positions.insert(out.positions.end(), object.positions.begin(), object.positions.end());
    for (const auto& t : object.triangles) {
      out.triangles.push_back({t[0] + offset, t[1] + offset, t[2] + offset});
    }
  }
  return out;
}
