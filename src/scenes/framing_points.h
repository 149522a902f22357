#pragma once

#include "geometry/editing/control_point.h"
#include "geometry/meshes/triangle_mesh.h"
#include "geometry/base/vec3.h"

#include <vector>

// The pieces the scenes' framing points are gathered from (what Home fits into the window).

// Appends the position of every vertex of `mesh`.
void addMeshVertices(std::vector<Vec3>& out, const TriangleMesh& mesh);
// Appends the position of every point of `points`.
void addPointPositions(std::vector<Vec3>& out, const ControlPointList& points);
