#pragma once

#include "geometry/mesh_face.h"
#include "geometry/mesh_vertex.h"

#include <deque>

// An ordered list of vertices and of triangles referring to them. Records never move
// while they are in the mesh (deque growth at the end keeps references valid), so faces
// may point at vertices. Non-copyable: copying would leave faces pointing into the original.
class TriangleMesh {
 public:
  std::deque<MeshVertex> vertices;  // vertex i has index i
  std::deque<MeshFace> faces;       // in the order added

  TriangleMesh() = default;
  TriangleMesh(const TriangleMesh&) = delete;
  TriangleMesh& operator=(const TriangleMesh&) = delete;
  TriangleMesh(TriangleMesh&&) = default;
  TriangleMesh& operator=(TriangleMesh&&) = default;

  // Releases every face and vertex; the next vertex gets index 0.
  void clear();
  // Appends a vertex whose index is the vertex count before the call.
  MeshVertex& addVertex(const Vec3& position);
  // Appends the face (a, b, c) with the given flags and computes its normal.
  MeshFace& addFace(MeshVertex& a, MeshVertex& b, MeshVertex& c, bool showEdges, bool showFace,
                    bool selected);
  // Appends the grid triangulation over all current vertices, taken row by row with
  // `columns` vertices per row: per cell (k, k+C, k+1) then (k+1, k+C, k+C+1). Cells of a
  // partial last row that lack a corner are left out; columns < 1 gives no faces.
  void addGridFaces(int columns, bool showEdges, bool showFace, bool selected);
  // Makes the mesh exactly `count` vertices at `positions` followed by their grid faces: the
  // same result as clear, addVertex for each position and addGridFaces, but reusing the
  // records already held, so a rebuild at unchanged counts allocates nothing.
  void setGrid(const Vec3* positions, int count, int columns, bool showEdges, bool showFace,
               bool selected);
  // Set one flag on every existing face; later faces take the flags they are built with.
  void setShowEdges(bool show);
  void setShowFaces(bool show);
  void setSelected(bool selected);
  // Draws all faces: the same picture as drawing every face with MeshFace::draw, sent in
  // batched passes (edges, front sides, back sides). Leaves lighting on and culling off.
  void draw() const;
  int vertexCount() const { return static_cast<int>(vertices.size()); }
  int faceCount() const { return static_cast<int>(faces.size()); }
};
