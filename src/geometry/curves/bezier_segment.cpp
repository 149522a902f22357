#include "geometry/curves/bezier_segment.h"

BezierSegment::BezierSegment(const Vec3& p0, const Vec3& p1, const Vec3& p2, const Vec3& p3,
                             int sampleCount)
    : controlPoints{p0, p1, p2, p3} {
  resample(sampleCount);
}

Vec3 BezierSegment::evaluate(float t) const {
  if (!(t >= 0.0f && t <= 1.0f)) return {};  // no clamping: outside [0, 1] is the origin
  const Vec3* p = controlPoints;
  // de Casteljau, each intermediate rounded to float.
  const Vec3 a01 = p[0] + (p[1] - p[0]) * t;
  const Vec3 a12 = p[1] + (p[2] - p[1]) * t;
  const Vec3 a23 = p[2] + (p[3] - p[2]) * t;
  const Vec3 b012 = a01 + (a12 - a01) * t;
  const Vec3 b123 = a12 + (a23 - a12) * t;
  return b012 + (b123 - b012) * t;
}

void BezierSegment::resample(int n) {
  samples.clear();
  if (n < 1) {
    // n = 0 would sample at 0 / 0; a single point P0 is what the limit of the polyline is.
    if (n == 0) samples.push_back(controlPoints[0]);
    return;
  }
  for (int i = 0; i <= n; ++i) {
    const float t = static_cast<float>(static_cast<double>(i) / static_cast<double>(n));
    samples.push_back(evaluate(t));
  }
}

