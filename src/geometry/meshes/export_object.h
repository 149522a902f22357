#pragma once

#include "geometry/surfaces/bezier_patch.h"
#include "geometry/curves/composite_curve.h"
#include "geometry/surfaces/coons_surface.h"
#include "geometry/meshes/mesh_snapshot.h"
#include "geometry/surfaces/revolution_sweep.h"
#include "geometry/base/vec3.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// One object as the mesh exports write it: its name (the one its STEP body carries), its
// triangles and, where the scene knows its surface, the exact unit normal at every vertex,
// all on one side of the surface (the side its drawing calls the front; the export turns them
// to the side the triangles face); zero where none is known, empty for none at all.
struct ExportObject {
  // A patch whose mesh is part of `mesh`, copied so that its normals can be worked out later,
  // on another thread: its control points, its sample counts and its mesh's vertex count.
  struct Patch {
    std::array<Vec3, 16> points;  // control point order (row k / 4, column k % 4)
    int uSamples = 2;
    int vSamples = 2;
    std::size_t vertices = 0;
  };

  std::string name;
  MeshSnapshot mesh;
  std::vector<Vec3> normals;  // one per mesh position, or empty
  // When `normals` is empty: the patches `mesh` was taken from, in order (exactNormalsOf).
  std::vector<Patch> patches;
};

// The patches' meshes, patch after patch, with the copies of the patches their exact normals
// come from (exactNormalsOf); a patch missing a control point is left out of both.
ExportObject patchesExportObject(const std::string& name, const std::vector<const BezierPatch*>& patches);

// The exact normal at every vertex of `object`: its `normals`, or when it has none those of
// its patches from their own derivatives (patchSurfaceSamples; zero for a patch whose mesh is
// not its sample grid); empty when it has neither.
std::vector<Vec3> exactNormalsOf(const ExportObject& object);

// The Coons mesh built from `boundary` at `uSamples` x `vSamples` (buildCoonsMesh's layout),
// with the exact normals of the Coons blend; zero normals when the counts disagree.
ExportObject coonsExportObject(const std::string& name, const TriangleMesh& mesh,
                               const CoonsBoundary& boundary, int uSamples, int vSamples);

// The swept surface as a closed or exactly ended mesh, unlike the drawn sweep: rings at 0,
// slice, 2 slice, ... below the rotation angle and one more at the rotation angle itself; a
// full turn (360) joins its last ring to ring 0 instead, so that a profile with both ends on
// the axis gives a watertight mesh. Ring positions are those the sweep draws. Normals are the
// exact ones of the turned profile. Empty where the sweep leaves its mesh empty.
ExportObject revolutionExportObject(const std::string& name, const CompositeCurve& curve,
                                    const Vec3& axisStart, const Vec3& axisEnd,
                                    const SweepSettings& settings);

// The ring angles of revolutionExportObject, degrees, and whether the last ring joins the
// first (a full turn). Empty for settings the sweep refuses.
std::vector<float> exportRingAngles(const SweepSettings& settings, bool& closed);
