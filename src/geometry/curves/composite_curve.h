#pragma once

#include "geometry/curves/bezier_segment.h"
#include "geometry/base/vec3.h"

#include <deque>
#include <memory>

// A chain of Bezier segments evaluated with one parameter over the whole chain. Segments
// keep their own control points: joints meet only because the owner writes them so.
struct CompositeCurve {
  std::deque<std::unique_ptr<BezierSegment>> segments;  // owned, in order along the curve
  bool highlighted = false;  // drawn orange and wider
  bool thin = false;         // drawn 1 pixel wide

  explicit CompositeCurve(std::unique_ptr<BezierSegment> first);
  // Appends a segment at the end.
  void addSegment(std::unique_ptr<BezierSegment> segment);
  // Overwrites Pk (k in 0..3) of a segment; false only when the segment does not exist.
  bool setControlPoint(int segmentIndex, int k, const Vec3& point);
  // The point at t in [0, 1], every segment taking an equal share of the parameter.
  Vec3 evaluate(float t) const;
  // Resamples every segment with total / segmentCount intervals (integer division).
  void resampleAll(int total);
};
