#pragma once

#include "geometry/base/vec3.h"

#include <deque>

// One cubic Bezier curve over four control points (held as copies), with the sampled
// polyline it is drawn as.
struct BezierSegment {
  Vec3 controlPoints[4];
  std::deque<Vec3> samples;  // after resample(n >= 1): evaluate(i / n) for i = 0..n

  // Stores P0..P3 and samples the segment with `sampleCount` intervals.
  BezierSegment(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3, int sampleCount);
  // The point at t in [0, 1] by de Casteljau in single precision; the origin outside [0, 1].
  Vec3 evaluate(float t) const;
  // Rebuilds `samples` with n intervals (n + 1 points); n = 0 keeps P0 alone, n < 0 none.
  void resample(int n);
};
