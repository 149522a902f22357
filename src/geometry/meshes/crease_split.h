#pragma once

#include "geometry/meshes/clean_mesh.h"
#include "geometry/meshes/mesh_snapshot.h"
#include "geometry/base/vec3.h"

#include <vector>

// The crease angle of the exports, degrees: faces meeting at more keep normals of their own.
inline constexpr float kExportCreaseDegrees = 30.0f;

// The vertex normals of a welded, oriented mesh (`oriented`, from cleanSnapshot(input) and
// orientOutward) for files other programs shade: each corner of a triangle takes the exact
// normal of its input vertex (`exactNormals`, one per input position, turned with its
// triangle when orientOutward turned it, and all of them turned when most of the area's
// triangles face the other way; the triangle's own normal where the list is empty or holds
// zero). At every welded vertex the corners are gathered into groups whose normals lie
// within `creaseDegrees` of the group's running mean; each group becomes one vertex of the
// result with the corner-angle weighted mean of its normals, so a crease keeps one normal on
// each side and a smooth seam one normal for both. A corner whose vertex normal would face
// away from its triangle (dot <= 0) gets a vertex of its own with its own normal, or the
// triangle's where that faces away too. The result holds only vertices that triangles use,
// its triangles in `oriented`'s order and winding; weldedIndex and sourceTriangles stay empty.
CleanMesh splitAtCreases(const CleanMesh& oriented, const MeshSnapshot& input,
                         const std::vector<Vec3>& exactNormals, float creaseDegrees = kExportCreaseDegrees);
