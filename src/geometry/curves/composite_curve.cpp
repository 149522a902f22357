#include "geometry/curves/composite_curve.h"

#include <cmath>
#include <utility>

CompositeCurve::CompositeCurve(std::unique_ptr<BezierSegment> first) {
  segments.push_back(std::move(first));
}

void CompositeCurve::addSegment(std::unique_ptr<BezierSegment> segment) {
  segments.push_back(std::move(segment));
}

bool CompositeCurve::setControlPoint(int segmentIndex, int k, const Vec3& point) {
  if (segmentIndex < 0 || segmentIndex + 1 > static_cast<int>(segments.size())) return false;
  if (k >= 0 && k <= 3) segments[segmentIndex]->controlPoints[k] = point;
  return true;
}

Vec3 CompositeCurve::evaluate(float t) const {
  // Outside [0, 1] (or on an empty chain) there is no segment to ask: the origin, as for a
  // single segment.
  if (segments.empty() || !(t >= 0.0f && t <= 1.0f)) return {};
  const int n = static_cast<int>(segments.size());
  const float u = t * static_cast<float>(n);
  int i = static_cast<int>(std::fabs(u));
  if (i > n - 1) --i;  // t = 1 belongs to the last segment
  return segments[i]->evaluate(u - static_cast<float>(i));
}

void CompositeCurve::resampleAll(int total) {
  if (segments.empty()) return;
  const int perSegment = total / static_cast<int>(segments.size());
  for (auto& segment : segments) segment->resample(perSegment);
}

