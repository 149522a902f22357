#pragma once

#include "geometry/meshes/triangle_mesh.h"

namespace gltest {

// A grid `along` x `across` vertices (both at least 2) along x that twists by half a turn and
// bends in z, `lift` units up: from the GL tests' camera part of it shows its front, part its
// back, with folds where one side turns into the other.
void buildTwistedSheet(TriangleMesh& mesh, int along, int across, float lift);

}  // namespace gltest
