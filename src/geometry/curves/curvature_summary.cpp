/*
 * Samples a chain's curvature about one common plane normal, first evenly along each segment for
 * the strongest bend, then on the two sides of each inner joint.
 */
#include "geometry/curves/curvature_summary.h"

#include <algorithm>
#include <cmath>

CurvatureSummary summarizeCurvature(const std::vector<CubicPoints>& segments, int samples) {
  CurvatureSummary summary;
  const Vec3 normal = curvePlaneNormal(segments);
  const int intervals = std::max(1, samples);
  for (std::size_t s = 0; s < segments.size(); ++s) {
    for (int i = 0; i <= intervals; ++i) {
      const double t = static_cast<double>(i) / intervals;
      const double k = signedCurvature(segments[s], t, normal);
      // A chain with no curvature never gets in here and keeps segment 0 and t = 0.
      if (std::fabs(k) > summary.largest) {
        summary.largest = std::fabs(k);
        summary.largestSigned = k;
        summary.segment = static_cast<int>(s);
        summary.t = t;
      }
    }
  }
  for (std::size_t s = 1; s < segments.size(); ++s) {
    JointCurvature joint;
    joint.before = signedCurvature(segments[s - 1], 1.0, normal);
    joint.after = signedCurvature(segments[s], 0.0, normal);
    // With 0.02 before and -0.01 after the ratio is -0.5, the sign showing that the bend turns
    // over.
    if (joint.before != 0.0) {
      joint.ratio = joint.after / joint.before;
    } else if (joint.after == 0.0) {
      joint.ratio = 1.0;
    }
    summary.joints.push_back(joint);
  }
  return summary;
}
