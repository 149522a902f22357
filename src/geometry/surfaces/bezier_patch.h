#pragma once

#include "geometry/meshes/triangle_mesh.h"
#include "geometry/base/vec3.h"

#include <array>

// The bilinear blend of one control cell: corners S (r, c), R (r+1, c), P (r, c+1),
// Q (r+1, c+1); u runs from row r to r+1, v from column c to c+1.
Vec3 lerp4(const Vec3& s, const Vec3& r, const Vec3& p, const Vec3& q, float u, float v);

// A bicubic tensor-product Bezier patch over 16 control points it does not own (they may be
// shared with neighbouring patches of the same object), with the mesh that samples it. How
// it is shown (faces, edges, control net, highlight) is its owner's, given at draw time.
class BezierPatch {
 public:
  TriangleMesh mesh;
  Vec3* controlGrid[4][4] = {};  // row r, column c; not owned
  int uSamples = 10;  // samples along u (rows), >= 2
  int vSamples = 10;  // samples along v (columns), >= 2

  // Point k becomes row k / 4, column k % 4; tessellates at once.
  explicit BezierPatch(const std::array<Vec3*, 16>& points);
  // The patch point at u, v in [0, 1] by three rounds of lerp4.
  Vec3 evaluate(float u, float v) const;
  // Rebuilds the mesh: vertex i + j * uSamples at u = i / (uSamples - 1), v = j / (vSamples - 1),
  // its faces with the default flags. Sample counts below 2 are taken as 2.
  void tessellate();
  // The control point at (row, column), or nullptr outside 0..3.
  Vec3* controlPoint(int row, int column) const;
  // Replaces the reference at (row, column); false and no change outside 0..3 or for a
  // null point. No rebuild.
  bool setControlPoint(int row, int column, Vec3* point);
  // True when all 16 references are set; a patch missing one evaluates to the origin,
  // tessellates to an empty mesh and draws no control net.
  bool hasAllControlPoints() const;
};
