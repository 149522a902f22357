#pragma once

#include "geometry/base/vec3.h"

#include <array>

// Trilinear morph through the eight corners of an axis-aligned reference box spanned by
// r0 (minimum corner) and r7 (maximum corner). Corner k has the box's maximum x when
// k & 4, maximum y when k & 2 and maximum z when k & 1, its minimum otherwise.
// All arithmetic is single precision. A box of zero extent along an axis divides by zero.

// The point's coordinates relative to the box: r0 maps to (0, 0, 0), r7 to (1, 1, 1).
Vec3 normalizeIntoBox(const Vec3& point, const Vec3& r0, const Vec3& r7);

// The inverse of normalizeIntoBox: (r7 - r0) * q + r0 per axis.
Vec3 denormalizeFromBox(const Vec3& q, const Vec3& r0, const Vec3& r7);

// Weight of corner k (0..7) at normalised coordinates stu: the product of s or 1 - s,
// t or 1 - t, u or 1 - u chosen by the bits 4, 2 and 1 of k.
float cornerWeight(int k, const Vec3& stu);

// Blend of the eight normalised corner targets at normalised coordinates stu, summed
// over k = 0..7 in order.
Vec3 trilinearBlend(const std::array<Vec3, 8>& normalizedTargets, const Vec3& stu);

// Where `point` goes when the reference box corners move to the targets (already
// normalised into the box): normalise, blend, map back into world space.
Vec3 trilinearMorph(const Vec3& point, const Vec3& r0, const Vec3& r7,
                    const std::array<Vec3, 8>& normalizedTargets);
