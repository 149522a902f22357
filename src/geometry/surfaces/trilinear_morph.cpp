/*
 * Warps a point by turning it into fractions of the reference box, blending the eight corner
 * targets with those fractions as weights, and scaling the blend back to world space.
 */
#include "geometry/surfaces/trilinear_morph.h"

Vec3 normalizeIntoBox(const Vec3& point, const Vec3& r0, const Vec3& r7) {
  return {(point.x - r0.x) / (r7.x - r0.x), (point.y - r0.y) / (r7.y - r0.y),
          (point.z - r0.z) / (r7.z - r0.z)};
}

Vec3 denormalizeFromBox(const Vec3& q, const Vec3& r0, const Vec3& r7) {
  return {(r7.x - r0.x) * q.x + r0.x, (r7.y - r0.y) * q.y + r0.y, (r7.z - r0.z) * q.z + r0.z};
}

// The eight weights sum to 1 up to rounding, and some turn negative outside the box. Corner 5 at
// (0.25, 0.5, 0.75) gets 0.25 * 0.5 * 0.75 = 0.09375.
float cornerWeight(int k, const Vec3& stu) {
  const float fx = (k & 4) ? stu.x : 1.0f - stu.x;
  const float fy = (k & 2) ? stu.y : 1.0f - stu.y;
  const float fz = (k & 1) ? stu.z : 1.0f - stu.z;
  return fx * fy * fz;
}

Vec3 trilinearBlend(const std::array<Vec3, 8>& normalizedTargets, const Vec3& stu) {
  Vec3 sum;
  for (int k = 0; k < 8; ++k) {
    const float w = cornerWeight(k, stu);
    sum.x += w * normalizedTargets[k].x;
    sum.y += w * normalizedTargets[k].y;
    sum.z += w * normalizedTargets[k].z;
  }
  return sum;
}

Vec3 trilinearMorph(const Vec3& point, const Vec3& r0, const Vec3& r7,
                    const std::array<Vec3, 8>& normalizedTargets) {
  return denormalizeFromBox(trilinearBlend(normalizedTargets, normalizeIntoBox(point, r0, r7)), r0,
                            r7);
}
