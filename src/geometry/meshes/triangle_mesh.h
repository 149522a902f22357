#pragma once

#include "geometry/meshes/mesh_face.h"
#include "geometry/meshes/mesh_vertex.h"

#include <cstdint>
#include <deque>

// An ordered list of vertices and of triangles referring to them. Records never move
// while they are in the mesh (deque growth at the end keeps references valid), so faces
// may point at vertices. Non-copyable: copying would leave faces pointing into the original.
//
// Drawing (render/mesh_drawing) keeps vertex arrays of its own between frames, rebuilt only
// when the mesh's revision has moved on. Every operation below that changes a record counts
// as a change; code that writes records directly (positions, corners, normals) must
// call markChanged() when it is done, or the old picture stays on screen.
class TriangleMesh {
 public:
  std::deque<MeshVertex> vertices;  // vertex i has index i
  std::deque<MeshFace> faces;       // in the order added

  TriangleMesh() = default;
  TriangleMesh(const TriangleMesh&) = delete;
  TriangleMesh& operator=(const TriangleMesh&) = delete;
  // Takes over the records of `other` (they stay where they are), which is left empty.
  TriangleMesh(TriangleMesh&& other) noexcept;
  TriangleMesh& operator=(TriangleMesh&& other) noexcept;

  // Releases every face and vertex; the next vertex gets index 0.
  void clear();
  // Appends a vertex whose index is the vertex count before the call.
  MeshVertex& addVertex(const Vec3& position);
  // Appends the face (a, b, c) and computes its normal.
  MeshFace& addFace(MeshVertex& a, MeshVertex& b, MeshVertex& c);
  // Appends the grid triangulation over all current vertices, taken row by row with
  // `columns` vertices per row: per cell (k, k+C, k+1) then (k+1, k+C, k+C+1). Cells of a
  // partial last row that lack a corner are left out; columns < 1 gives no faces.
  void addGridFaces(int columns);
  // Makes the mesh exactly `count` vertices at `positions` followed by their grid faces: the
  // same result as clear, addVertex for each position and addGridFaces, but reusing the
  // records already held, so a rebuild at unchanged counts allocates nothing.
  void setGrid(const Vec3* positions, int count, int columns);
  // Records that vertex or face records were written directly, so that the next draw sends
  // them afresh.
  void markChanged() { revisionCounter = nextRevision(); }
  // Moves on with every change of the records (operations above, markChanged), to a number no
  // other state of any mesh in the process has had (0 for a mesh that was never changed, which
  // is empty), so that a mesh and its revision name one content even across meshes made and
  // destroyed at the same address.
  std::uint64_t revision() const { return revisionCounter; }
  int vertexCount() const { return static_cast<int>(vertices.size()); }
  int faceCount() const { return static_cast<int>(faces.size()); }

 private:
  // A revision no mesh has had yet; it grows from call to call.
  static std::uint64_t nextRevision();

  std::uint64_t revisionCounter = 0;
};
