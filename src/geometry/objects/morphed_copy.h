#pragma once

#include "geometry/surfaces/bezier_patch.h"
#include "geometry/objects/patch_object.h"
#include "geometry/meshes/triangle_mesh.h"
#include "geometry/base/vec3.h"

#include <array>
#include <deque>
#include <vector>

// One patch of a morphed copy together with the 16 control points it owns.
struct MorphedPatch {
  std::array<Vec3, 16> points;  // control point order (point k is row k / 4, column k % 4)
  BezierPatch patch;            // refers to `points`

  // A patch of these points at `uSamples` x `vSamples` samples, tessellated at once.
  MorphedPatch(const std::array<Vec3, 16>& points, int uSamples, int vSamples);
  MorphedPatch(const MorphedPatch&) = delete;
  MorphedPatch& operator=(const MorphedPatch&) = delete;
};

// A copy of a PatchObject's patches reshaped by the trilinear morph from a reference box to
// eight target corners. The copy owns its control points; the source object is only read.
class MorphedCopy {
 public:
  std::deque<MorphedPatch> patches;
  std::array<Vec3, 8> reference;  // corner k: x max if k & 4, y max if k & 2, z max if k & 1
  std::array<Vec3, 8> target;     // current positions of the eight morph points
  bool hasReference = false;
  bool hasTarget = false;

  // Copies every patch of `source` with its current points, sampled 6 by 6.
  void rebuild(const PatchObject& source);
  // Reshapes the copy by the trilinear map from the reference box (corners 0 and 7) to
  // `target`, every point afresh from the undeformed `source`; nothing unless both are set.
  // Only patches that have a copy take part.
  void apply(const PatchObject& source);
  // The meshes of the copy in patch order.
  std::vector<const TriangleMesh*> meshes() const;
};
