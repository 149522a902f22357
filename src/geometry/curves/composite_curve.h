#pragma once

#include "geometry/curves/bezier_segment.h"
#include "geometry/base/vec3.h"

#include <deque>
#include <memory>
#include <vector>

// A chain of Bezier segments evaluated with one parameter over the whole chain. Segments
// keep their own control points: joints meet only because the owner writes them so. Each
// segment takes an equal share of the parameter, unless `breaks` gives the shares: a joint
// inserted into a segment divides that segment's share where it splits it, so that the curve
// keeps its parameterisation (and a surface blended from it its shape).
struct CompositeCurve {
  std::deque<std::unique_ptr<BezierSegment>> segments;  // owned, in order along the curve
  bool highlighted = false;  // drawn orange and wider
  bool thin = false;         // drawn 1 pixel wide
  // Empty: equal shares. Otherwise the parameters of the inner joints, one fewer than the
  // segments, rising strictly within (0, 1).
  std::vector<double> breaks;

  explicit CompositeCurve(std::unique_ptr<BezierSegment> first);
  // Appends a segment at the end.
  void addSegment(std::unique_ptr<BezierSegment> segment);
  // Overwrites Pk (k in 0..3) of a segment; false only when the segment does not exist.
  bool setControlPoint(int segmentIndex, int k, const Vec3& point);
  // Makes the segments those of the chain `points`, 3 n + 1 control points for n >= 1 segments
  // (segment i over points 3 i .. 3 i + 3), adding or dropping segments at the end; the
  // samples are left to resampleAll. False, and nothing changed, for any other count.
  bool setChain(const std::vector<Vec3>& points);
  // The point at t in [0, 1], every segment taking its share of the parameter.
  Vec3 evaluate(float t) const;
  // The parameter where segment i starts (i = 0 .. n: n is the end, 1).
  double jointParameter(int i) const;
  // The segment t in [0, 1] falls in (t = 1 and a joint's t in the later one but for the
  // last) and t's place along it in [0, 1].
  int segmentAt(double t, double& local) const;
  // Resamples every segment with total / segmentCount intervals (integer division).
  void resampleAll(int total);
};
