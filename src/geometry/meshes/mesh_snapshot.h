#pragma once

#include "geometry/meshes/triangle_mesh.h"
#include "geometry/base/vec3.h"

#include <array>
#include <cstdint>
#include <vector>

// A plain copy of what a sequence of meshes writes: every vertex position, mesh after mesh,
// and the complete faces as corner indices into them (each mesh's indices shifted by the
// vertices of the meshes before it). Taken on the main thread, it is read by a writer on
// another thread while the scene goes on changing its own meshes.
struct MeshSnapshot {
  std::vector<Vec3> positions;
  std::vector<std::array<std::int32_t, 3>> triangles;

  bool empty() const { return triangles.empty(); }
};

// The snapshot of `meshes` in order. Null meshes are skipped, and so are faces missing a
// corner or with a corner that is not a vertex of their own mesh.
MeshSnapshot snapshotOf(const std::vector<const TriangleMesh*>& meshes);

// The snapshots of several objects, each of its own meshes.
std::vector<MeshSnapshot> snapshotsOf(const std::vector<std::vector<const TriangleMesh*>>& objects);

// True when every position is a finite number (no coordinate infinite or NaN), so that the
// snapshot can be written to a file as it is.
bool allFinite(const MeshSnapshot& mesh);

// All of `objects` as one snapshot, in order.
MeshSnapshot joined(const std::vector<MeshSnapshot>& objects);
