#pragma once

#include "geometry/meshes/triangle_mesh.h"

#include <vector>

// True when every vertex position of every mesh (null entries skipped) is a finite number:
// no coordinate is infinite or NaN, so that the meshes can be written to a file as they are.
bool meshesAreFinite(const std::vector<const TriangleMesh*>& meshes);
