#pragma once

#include "geometry/triangle_mesh.h"

#include <vector>

// The triangles and edge loops of a list of meshes, copied once into client-side vertex
// arrays and drawn in three passes with as few draw calls as the colours allow: the fastest
// way this renderer offers to send the picture a scene's meshes make, and so the yardstick
// for the scenes' own drawing. Same passes, colours, normals and culling as TriangleMesh.
class ReferenceArrays {
 public:
  // Copies the complete faces of `meshes` in list order.
  explicit ReferenceArrays(const std::vector<const TriangleMesh*>& meshes);
  // Draws the copy: edges unlit, front sides with back faces culled, back sides with front
  // faces culled and reversed normals. Leaves lighting on, culling off, arrays disabled.
  void draw() const;
  // Number of faces copied.
  int faceCount() const { return faces; }

 private:
  // Consecutive primitives sharing one colour: `count` vertices from `first`.
  struct Run {
    int first = 0;
    int count = 0;
    bool selected = false;
  };

  std::vector<float> edgeVertices;      // x y z per line end
  std::vector<Run> edgeRuns;
  std::vector<float> triangleVertices;  // nx ny nz x y z per corner
  std::vector<float> backNormals;       // -nx -ny -nz per corner
  std::vector<Run> triangleRuns;
  int faces = 0;
};
