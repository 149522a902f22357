#pragma once

#include "geometry/base/vec3.h"

#include <cmath>

// A point or direction in double precision: for the computations whose rounding single
// precision would show (the view's matrices and pointer rays, joint constructions, splits and
// refits of curve segments). Each operation is the plain one, coordinate by coordinate, so a
// result does not depend on which file computed it.
struct DVec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;
};

inline DVec3 toDVec3(const Vec3& v) { return {v.x, v.y, v.z}; }
// Rounded to single precision.
inline Vec3 toVec3(const DVec3& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

inline DVec3 operator+(const DVec3& a, const DVec3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline DVec3 operator-(const DVec3& a, const DVec3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline DVec3 operator*(const DVec3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
inline double dot(const DVec3& a, const DVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline DVec3 cross(const DVec3& a, const DVec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const DVec3& v) { return std::sqrt(dot(v, v)); }
