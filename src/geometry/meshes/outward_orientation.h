#pragma once

#include "geometry/meshes/clean_mesh.h"

#include <array>
#include <cstdint>
#include <vector>

// Turns the triangles of a welded mesh so that other programs see a consistent, outward
// surface. Within each edge-connected piece, triangles meeting at an edge of exactly two
// triangles are wound alike (the winding most of the piece's area had is kept); a piece that
// is then closed (every edge shared by exactly two of its triangles, wound oppositely along
// it) is turned outward, so that its signed volume is positive. Open pieces keep their side.
// Normals are recomputed from the new winding. Returns how many triangles were turned.
int orientOutward(CleanMesh& mesh);

// The signed volume enclosed by `triangles` (positive when wound counter-clockwise seen from
// outside), in double precision.
double signedVolume(const std::vector<Vec3>& positions,
                    const std::vector<std::array<std::int32_t, 3>>& triangles);

// The unit normal of the triangle a, b, c from its winding, (b - a) x (c - a), computed in
// double precision; zero when the triangle has no area.
Vec3 windingNormal(const Vec3& a, const Vec3& b, const Vec3& c);
