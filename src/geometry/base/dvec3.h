#pragma once

#include "geometry/base/vec3.h"

#include <cmath>

// A point or direction in double precision: for the computations whose rounding single
// precision would show (the view's matrices and pointer rays, joint constructions, splits and
// refits of curve segments, the derivative sums of the analysis views). Each operation is the
// plain one, coordinate by coordinate, so a result does not depend on which file computed it.
struct DVec3 {
  double x = 0.0;
  double y = 0.0;
  double z = 0.0;

  constexpr DVec3() = default;
  constexpr DVec3(double x_, double y_, double z_) : x(x_), y(y_), z(z_) {}
  explicit constexpr DVec3(const Vec3& v) : x(v.x), y(v.y), z(v.z) {}

  constexpr DVec3 operator+(const DVec3& o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr DVec3 operator-(const DVec3& o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr DVec3 operator*(double s) const { return {x * s, y * s, z * s}; }
  DVec3& operator+=(const DVec3& o) { x += o.x; y += o.y; z += o.z; return *this; }
};

constexpr DVec3 toDVec3(const Vec3& v) { return DVec3(v); }
// Rounded to single precision.
constexpr Vec3 toVec3(const DVec3& v) {
  return {static_cast<float>(v.x), static_cast<float>(v.y), static_cast<float>(v.z)};
}

constexpr double dot(const DVec3& a, const DVec3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr DVec3 cross(const DVec3& a, const DVec3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
inline double length(const DVec3& v) { return std::sqrt(dot(v, v)); }
