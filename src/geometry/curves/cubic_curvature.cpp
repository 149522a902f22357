#include "geometry/curves/cubic_curvature.h"

#include "geometry/base/dvec3.h"

#include <algorithm>
#include <cmath>

namespace {

// B'(t) and B''(t) of the segment.
struct Derivatives {
  DVec3 first;
  DVec3 second;
};

Derivatives derivativesAt(const CubicPoints& p, double t) {
  const DVec3 p0 = toDVec3(p[0]), p1 = toDVec3(p[1]), p2 = toDVec3(p[2]), p3 = toDVec3(p[3]);
  const double s = 1.0 - t;
  const DVec3 d0 = p1 - p0, d1 = p2 - p1, d2 = p3 - p2;
  const DVec3 first = (d0 * (s * s) + d1 * (2.0 * s * t) + d2 * (t * t)) * 3.0;
  const DVec3 second = ((d1 - d0) * s + (d2 - d1) * t) * 6.0;
  return {first, second};
}

// The size of the segment: the longest reach of its control points from P0.
double extentOf(const CubicPoints& p) {
  double longest = 0.0;
  for (int k = 1; k < 4; ++k) {
    const DVec3 d = toDVec3(p[static_cast<std::size_t>(k)]) - toDVec3(p[0]);
    longest = std::max(longest, length(d));
  }
  return longest;
}

// True where B' is too short against the segment's size to give a direction.
bool noDirection(const DVec3& first, const CubicPoints& p) {
  const double speed = length(first);
  return !(speed > 1e-9 * extentOf(p));
}

// The vector in single precision, each coordinate held within +-1e30 (a curvature that large,
// at a nearly vanishing B', is no less telling, and stays a float).
Vec3 heldVec3(const DVec3& v) {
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
  return heldVec3(toDVec3(p[0]) * (s * s * s) + toDVec3(p[1]) * (3.0 * s * s * t) +
                  toDVec3(p[2]) * (3.0 * s * t * t) + toDVec3(p[3]) * (t * t * t));
}

Vec3 curvatureVector(const CubicPoints& p, double t) {
  const Derivatives d = derivativesAt(p, t);
  if (noDirection(d.first, p)) return {};
  const double speedSquared = dot(d.first, d.first);
  return heldVec3(cross(cross(d.first, d.second), d.first) * (1.0 / (speedSquared * speedSquared)));
}

double signedCurvature(const CubicPoints& p, double t, const Vec3& planeNormal) {
  const Derivatives d = derivativesAt(p, t);
  if (noDirection(d.first, p)) return 0.0;
  const DVec3 bend = cross(d.first, d.second);
  const double speed = length(d.first);
  const double curvature = length(bend) / (speed * speed * speed);
  return dot(bend, toDVec3(planeNormal)) < 0.0 ? -curvature : curvature;
}

Vec3 curvePlaneNormal(const std::vector<CubicPoints>& segments) {
  // Eight samples a segment find the plane of any cubic that bends at all.
  constexpr int kSamples = 8;
  std::vector<DVec3> bends;
  DVec3 largest{0.0, 0.0, 0.0};
  for (const CubicPoints& p : segments) {
    for (int i = 0; i <= kSamples; ++i) {
      const Derivatives d = derivativesAt(p, static_cast<double>(i) / kSamples);
      const DVec3 bend = cross(d.first, d.second);
      bends.push_back(bend);
      if (dot(bend, bend) > dot(largest, largest)) largest = bend;
    }
  }
  DVec3 sum{0.0, 0.0, 0.0};
  for (const DVec3& bend : bends) sum = sum + (dot(bend, largest) < 0.0 ? bend * -1.0 : bend);
  const double size = length(sum);
  if (!(size > 0.0) || !std::isfinite(size)) return {};
  const double along = std::fabs(sum.x) >= std::fabs(sum.y) && std::fabs(sum.x) >= std::fabs(sum.z) ? sum.x
                       : std::fabs(sum.y) >= std::fabs(sum.z)                                       ? sum.y
                                                                                                    : sum.z;
  return heldVec3(sum * ((along < 0.0 ? -1.0 : 1.0) / size));
}
