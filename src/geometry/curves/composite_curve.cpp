/*
 * Treats a chain of cubic segments as one curve over t in [0, 1]. Evaluation finds a segment and
 * its local parameter, through segmentAt when breaks are stored and by equal shares otherwise.
 * Edits leave existing polylines as they were, so resampleAll must follow before the samples match
 * the control points.
 */
#include "geometry/curves/composite_curve.h"

#include <algorithm>
#include <cmath>
#include <utility>

CompositeCurve::CompositeCurve(std::unique_ptr<BezierSegment> first) {
  segments.push_back(std::move(first));
}

void CompositeCurve::addSegment(std::unique_ptr<BezierSegment> segment) {
  segments.push_back(std::move(segment));
}

// A k outside 0 to 3 changes nothing but still returns true; a neighbour's copy of a shared joint
// is not moved.
bool CompositeCurve::setControlPoint(int segmentIndex, int k, const Vec3& point) {
  if (segmentIndex < 0 || segmentIndex + 1 > static_cast<int>(segments.size())) return false;
  if (k >= 0 && k <= 3) segments[segmentIndex]->controlPoints[k] = point;
  return true;
}

bool CompositeCurve::setChain(const std::vector<Vec3>& points) {
  // Neighbours share a joint, so 7 points make 2 segments.
  if (points.size() < 4 || (points.size() - 1) % 3 != 0) return false;
  const std::size_t n = (points.size() - 1) / 3;
  while (segments.size() > n) segments.pop_back();
  for (std::size_t i = 0; i < n; ++i) {
    const Vec3* p = &points[3 * i];
    if (i < segments.size()) {
      std::copy(p, p + 4, segments[i]->controlPoints);
    } else {
      addSegment(std::make_unique<BezierSegment>(p[0], p[1], p[2], p[3], 0));
    }
  }
  return true;
}

Vec3 CompositeCurve::evaluate(float t) const {
  // Outside [0, 1] (or on an empty chain) there is no segment to ask: the origin, as for a
  // single segment.
  if (segments.empty() || !(t >= 0.0f && t <= 1.0f)) return {};
  if (!breaks.empty()) {
    double local = 0.0;
    const int segment = segmentAt(t, local);
    return segments[static_cast<std::size_t>(segment)]->evaluate(static_cast<float>(local));
  }
  const int n = static_cast<int>(segments.size());
  // With 3 segments, t = 0.5 gives u = 1.5: segment 1 at 0.5.
  const float u = t * static_cast<float>(n);
  int i = static_cast<int>(std::fabs(u));
  if (i > n - 1) --i;  // t = 1 belongs to the last segment
  return segments[i]->evaluate(u - static_cast<float>(i));
}

double CompositeCurve::jointParameter(int i) const {
  const int n = static_cast<int>(segments.size());
  if (i <= 0 || n == 0) return 0.0;
  if (i >= n) return 1.0;
  // Breaks count only when there is one per inner joint; otherwise joints are evenly spaced.
  if (breaks.size() + 1 == segments.size()) return breaks[static_cast<std::size_t>(i - 1)];
  return static_cast<double>(i) / n;
}

int CompositeCurve::segmentAt(double t, double& local) const {
  const int n = static_cast<int>(segments.size());
  int i = 0;
  while (i + 1 < n && t >= jointParameter(i + 1)) ++i;
  const double start = jointParameter(i), end = jointParameter(i + 1);
  // With two segments and a break at 0.25, t = 0.4 gives 0.2 in segment 1; an empty span gives 0
  // instead of dividing by zero.
  local = end > start ? std::min(1.0, std::max(0.0, (t - start) / (end - start))) : 0.0;
  return i;
}

void CompositeCurve::resampleAll(int total) {
  if (segments.empty()) return;
  // Rounds down: over 3 segments, 10 gives 3 intervals each and 2 gives 0, which keeps only each
  // first point.
  const int perSegment = total / static_cast<int>(segments.size());
  for (auto& segment : segments) segment->resample(perSegment);
}

