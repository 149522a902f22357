#pragma once

#include "geometry/base/vec3.h"

// True when the axis-aligned box from `boxMin` to `boxMax` lies wholly outside the clip
// volume of the current GL projection and modelview matrices, so that nothing inside it can
// reach the window or give a selection hit. A side counts only when the box is beyond it by
// a margin well above the rounding of a single-precision transform; false when unsure
// (including boxes with non-finite corners).
bool boxOutsideClipVolume(const Vec3& boxMin, const Vec3& boxMax);

// The product of the current GL projection and modelview matrices (column-major, element
// (row r, column c) at 4c + r): the transform into clip coordinates that boxOutsideClip takes,
// read once for many boxes.
void currentClipTransform(double clip[16]);
// As boxOutsideClipVolume, under the transform `clip` (currentClipTransform).
bool boxOutsideClip(const double clip[16], const Vec3& boxMin, const Vec3& boxMax);
