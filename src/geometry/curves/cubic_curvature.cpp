#include "geometry/curves/cubic_curvature.h"

#include <algorithm>
#include <cmath>

namespace {

// A vector in double precision, for the derivatives and their products.
struct D3 {
  double x, y, z;
};

D3 toD3(const Vec3& v) { return {v.x, v.y, v.z}; }
D3 operator+(const D3& a, const D3& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
D3 operator-(const D3& a, const D3& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
D3 operator*(const D3& a, double s) { return {a.x * s, a.y * s, a.z * s}; }
double dotD(const D3& a, const D3& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
D3 crossD(const D3& a, const D3& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// B'(t) and B''(t) of the segment.
struct Derivatives {
  D3 first;
  D3 second;
};

Derivatives derivativesAt(const CubicPoints& p, double t) {
  const D3 p0 = toD3(p[0]), p1 = toD3(p[1]), p2 = toD3(p[2]), p3 = toD3(p[3]);
  const double s = 1.0 - t;
  const D3 d0 = p1 - p0, d1 = p2 - p1, d2 = p3 - p2;
  const D3 first = (d0 * (s * s) + d1 * (2.0 * s * t) + d2 * (t * t)) * 3.0;
  const D3 second = ((d1 - d0) * s + (d2 - d1) * t) * 6.0;
  return {first, second};
}

// The size of the segment: the longest reach of its control points from P0.
double extentOf(const CubicPoints& p) {
  double longest = 0.0;
  for (int k = 1; k < 4; ++k) {
    const D3 d = toD3(p[static_cast<std::size_t>(k)]) - toD3(p[0]);
    longest = std::max(longest, std::sqrt(dotD(d, d)));
  }
  return longest;
}

// True where B' is too short against the segment's size to give a direction.
bool noDirection(const D3& first, const CubicPoints& p) {
  const double speed = std::sqrt(dotD(first, first));
  return !(speed > 1e-9 * extentOf(p));
}

// The vector in single precision, each coordinate held within +-1e30 (a curvature that large,
// at a nearly vanishing B', is no less telling, and stays a float).
Vec3 toVec3(const D3& v) {
  const auto held = [](double c) { return static_cast<float>(std::clamp(c, -1e30, 1e30)); };
  return {held(v.x), held(v.y), held(v.z)};
}

}  // namespace

std::vector<CubicPoints> cubicSegmentsOf(const CompositeCurve& curve) {
  std::vector<CubicPoints> out;
  out.reserve(curve.segments.size());
  for (const auto& segment : curve.segments) {
    const Vec3* c = segment->controlPoints;
    out.push_back({c[0], c[1], c[2], c[3]});
  }
  return out;
}

Vec3 cubicPoint(const CubicPoints& p, double t) {
  const double s = 1.0 - t;
  return toVec3(toD3(p[0]) * (s * s * s) + toD3(p[1]) * (3.0 * s * s * t) + toD3(p[2]) * (3.0 * s * t * t) +
                toD3(p[3]) * (t * t * t));
}

Vec3 curvatureVector(const CubicPoints& p, double t) {
  const Derivatives d = derivativesAt(p, t);
  if (noDirection(d.first, p)) return {};
  const double speedSquared = dotD(d.first, d.first);
  return toVec3(crossD(crossD(d.first, d.second), d.first) * (1.0 / (speedSquared * speedSquared)));
}

double signedCurvature(const CubicPoints& p, double t, const Vec3& planeNormal) {
  const Derivatives d = derivativesAt(p, t);
  if (noDirection(d.first, p)) return 0.0;
  const D3 bend = crossD(d.first, d.second);
  const double speed = std::sqrt(dotD(d.first, d.first));
  const double curvature = std::sqrt(dotD(bend, bend)) / (speed * speed * speed);
  return dotD(bend, toD3(planeNormal)) < 0.0 ? -curvature : curvature;
}

Vec3 curvePlaneNormal(const std::vector<CubicPoints>& segments) {
  // Eight samples a segment find the plane of any cubic that bends at all.
  constexpr int kSamples = 8;
  std::vector<D3> bends;
  D3 largest{0.0, 0.0, 0.0};
  for (const CubicPoints& p : segments) {
    for (int i = 0; i <= kSamples; ++i) {
      const Derivatives d = derivativesAt(p, static_cast<double>(i) / kSamples);
      const D3 bend = crossD(d.first, d.second);
      bends.push_back(bend);
      if (dotD(bend, bend) > dotD(largest, largest)) largest = bend;
    }
  }
  D3 sum{0.0, 0.0, 0.0};
  for (const D3& bend : bends) sum = sum + (dotD(bend, largest) < 0.0 ? bend * -1.0 : bend);
  const double size = std::sqrt(dotD(sum, sum));
  if (!(size > 0.0) || !std::isfinite(size)) return {};
  const double along = std::fabs(sum.x) >= std::fabs(sum.y) && std::fabs(sum.x) >= std::fabs(sum.z) ? sum.x
                       : std::fabs(sum.y) >= std::fabs(sum.z)                                       ? sum.y
                                                                                                    : sum.z;
  return toVec3(sum * ((along < 0.0 ? -1.0 : 1.0) / size));
}
