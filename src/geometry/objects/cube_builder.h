#pragma once

#include "geometry/view/camera.h"
#include "geometry/objects/patch_object.h"
#include "geometry/base/vec3.h"

#include <array>
#include <memory>

// The cube is six flat bicubic patches covering the sides of a cube of edge 3 about the
// origin (-1.5 to 1.5 on every axis), one face per patch, with control points spaced 1
// apart. For every face the column direction crossed with the row direction points into
// the cube.

// Control point n (0..15, row n / 4, column n % 4) of cube face `face` (1..6):
//   1: z = 1.5, 2: z = -1.5, 3: y = 1.5, 4: y = -1.5, 5: x = -1.5, 6: x = 1.5.
// Faces outside 1..6 give (0, 0, 0).
Vec3 cubeFacePoint(int face, int n);

// The 16 control points of cube face `face` (1..6) in control point order.
std::array<Vec3, 16> cubeFacePoints(int face);

// The cube as one PatchObject: faces 1 to 6 in order, every control point a point of its
// own (not even neighbouring faces share one), center (0, 0, 0).
std::unique_ptr<PatchObject> buildCube(Camera& camera);
