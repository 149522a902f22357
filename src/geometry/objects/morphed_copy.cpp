#include "geometry/objects/morphed_copy.h"

#include "geometry/surfaces/trilinear_morph.h"

#include <algorithm>

namespace {

// Pointers to the 16 points, for the BezierPatch constructor.
std::array<Vec3*, 16> pointersTo(std::array<Vec3, 16>& points) {
  std::array<Vec3*, 16> raw{};
  for (int k = 0; k < 16; ++k) raw[k] = &points[k];
  return raw;
}

}  // namespace

MorphedPatch::MorphedPatch(const std::array<Vec3, 16>& points_, int uSamples, int vSamples)
    : points(points_), patch(pointersTo(points)) {
  patch.uSamples = uSamples;
  patch.vSamples = vSamples;
  patch.tessellate();
}

void MorphedCopy::rebuild(const PatchObject& source) {
  patches.clear();
  for (const auto& sourcePatch : source.patches) {
    std::array<Vec3, 16> points{};
    for (int k = 0; k < 16; ++k) {
      const Vec3* p = sourcePatch->controlPoint(k / 4, k % 4);
      if (p) points[k] = *p;
    }
    patches.emplace_back(points, 6, 6);
  }
}

void MorphedCopy::apply(const PatchObject& source) {
  if (!hasReference || !hasTarget) return;
  const Vec3& r0 = reference[0];
  const Vec3& r7 = reference[7];

  // The targets relative to the reference box, once per run.
  std::array<Vec3, 8> normalizedTargets;
  for (int k = 0; k < 8; ++k) normalizedTargets[k] = normalizeIntoBox(target[k], r0, r7);

  // Every control point afresh from the undeformed patches, row by row.
  const std::size_t count = std::min(source.patches.size(), patches.size());
  for (std::size_t p = 0; p < count; ++p) {
    const BezierPatch& from = *source.patches[p];
    for (int k = 0; k < 16; ++k) {
      const Vec3* q = from.controlPoint(k / 4, k % 4);
      if (q) patches[p].points[k] = trilinearMorph(*q, r0, r7, normalizedTargets);
    }
  }

  // The morphed meshes, at their own sample counts.
  for (std::size_t p = 0; p < count; ++p) patches[p].patch.tessellate();
}

std::vector<const TriangleMesh*> MorphedCopy::meshes() const {
  std::vector<const TriangleMesh*> out;
  for (const MorphedPatch& copy : patches) out.push_back(&copy.patch.mesh);
  return out;
}
