#pragma once

#include "geometry/meshes/mesh_snapshot.h"
#include "geometry/meshes/triangle_mesh.h"
#include "geometry/base/vec3.h"

#include <array>
#include <cstdint>
#include <deque>
#include <vector>

// A sequence of meshes made into one mesh that other programs read as a single closed or open
// surface: vertices at equal positions welded into one (seams between patches, collapsed
// patch edges), triangles of zero area dropped, and a smooth unit normal per vertex.
struct CleanMesh {
  std::vector<Vec3> positions;  // welded vertices
  std::vector<Vec3> normals;    // unit normal per welded vertex (zero if no kept face uses it)
  // Corner indices into positions, in the input's order and winding.
  std::vector<std::array<std::int32_t, 3>> triangles;
  // For every input vertex (meshes in order), its welded vertex.
  std::vector<std::int32_t> weldedIndex;
  // For every kept triangle, its index among the input's triangles.
  std::vector<std::int32_t> sourceTriangles;

  int vertexCount() const { return static_cast<int>(positions.size()); }
  int triangleCount() const { return static_cast<int>(triangles.size()); }
};

// Distance below which two positions count as equal: 4e-6 times the largest coordinate
// magnitude of `positions` (a few float rounding steps there), 0 for an empty or all-zero list.
float weldTolerance(const std::vector<Vec3>& positions);

// Welds, drops and computes normals as described at CleanMesh. Faces missing a corner are
// skipped; null meshes are ignored. A triangle is dropped when two of its corners weld into
// one or its height over its longest side is within the weld tolerance. The normals are
// blendedVertexNormals.
CleanMesh cleanMeshes(const std::vector<const TriangleMesh*>& meshes);
// The same for a snapshot; triangles with a corner index outside its positions are skipped.
CleanMesh cleanSnapshot(const MeshSnapshot& mesh);

// One unit normal per position: the corner-angle weighted sum of the normals of the
// triangles around it, each turned to agree with the sum so far, so patches wound either way
// still blend. Zero where no triangle of area uses the position.
std::vector<Vec3> blendedVertexNormals(const std::vector<Vec3>& positions,
                                       const std::vector<std::array<std::int32_t, 3>>& triangles);

// Unit per-vertex normals of one mesh's records, one per vertex in order: the normals of
// cleanMeshes over that mesh alone (equal positions share one normal; zero where no face of
// area uses the vertex).
std::vector<Vec3> smoothVertexNormals(const std::deque<MeshVertex>& vertices,
                                      const std::deque<MeshFace>& faces);

// The edges used by exactly one triangle of `mesh` (open edges), as welded vertex pairs with
// the smaller index first, sorted.
std::vector<std::array<std::int32_t, 2>> openEdges(const CleanMesh& mesh);
