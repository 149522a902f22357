#include "render/clip_volume.h"

#include <GL/gl.h>

#include <cmath>
#include <cstddef>

void currentClipTransform(double clip[16]) {
  GLdouble modelview[16], projection[16];
  glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  // clip = projection * modelview.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += projection[4 * k + r] * modelview[4 * c + k];
      clip[4 * c + r] = sum;
    }
}

bool boxOutsideClipVolume(const Vec3& boxMin, const Vec3& boxMax) {
  if (!isFinite(boxMin) || !isFinite(boxMax)) return false;
  double clip[16];
  currentClipTransform(clip);
  return boxOutsideClip(clip, boxMin, boxMax);
}

bool boxOutsideClip(const double clip[16], const Vec3& boxMin, const Vec3& boxMax) {
  if (!isFinite(boxMin) || !isFinite(boxMax)) return false;
  const double* m = clip;

  // The clip volume is -w <= x, y, z <= w. If all eight corners lie beyond one of its six
  // planes, so does the whole box (the test is linear in homogeneous coordinates, whatever
  // the sign of w). The margin scales with the terms of the transform, so that a point the
  // GL transforms in single precision cannot land on the other side by rounding.
  constexpr double kMargin = 1e-5;
  bool beyond[6] = {true, true, true, true, true, true};
  for (int corner = 0; corner < 8; ++corner) {
    const double p[4] = {(corner & 1) ? boxMax.x : boxMin.x, (corner & 2) ? boxMax.y : boxMin.y,
                         (corner & 4) ? boxMax.z : boxMin.z, 1.0};
    double value[4], size[4];
    for (int r = 0; r < 4; ++r) {
      value[r] = 0.0;
      size[r] = 0.0;
      for (int c = 0; c < 4; ++c) {
        const double term = m[4 * c + r] * p[c];
        value[r] += term;
        size[r] += std::fabs(term);
      }
    }
    for (std::size_t axis = 0; axis < 3; ++axis) {
      const double margin = kMargin * (size[axis] + size[3]);
      if (!(value[axis] - value[3] > margin)) beyond[2 * axis] = false;
      if (!(-value[axis] - value[3] > margin)) beyond[2 * axis + 1] = false;
    }
  }
  for (bool b : beyond)
    if (b) return true;
  return false;
}
