#pragma once

#include "geometry/curves/cubic_curvature.h"

#include <optional>
#include <vector>

// The curvature on both sides of one joint of a chain of segments: at t = 1 of the segment
// before and t = 0 of the one after, signed about the curve's plane normal.
struct JointCurvature {
  double before = 0.0;
  double after = 0.0;
  // after / before; none where the curvature before is zero (then 1 when after is zero too).
  std::optional<double> ratio;
};

// Where a chain of segments bends most, and how its curvature meets at the joints.
struct CurvatureSummary {
  double largest = 0.0;     // the largest |curvature| found, 1 / units
  double largestSigned = 0.0;  // the same with its sign
  int segment = 0;          // where: segment index from 0
  double t = 0.0;           // and t in [0, 1] on it
  std::vector<JointCurvature> joints;  // one per joint, in order (segments - 1)
};

// The samples per segment at which summarizeCurvature looks for the largest curvature.
inline constexpr int kCurvatureSummarySamples = 128;

// The summary of `segments` (none: all zero, no joints), curvature signed about
// curvePlaneNormal(segments): the largest |curvature| over `samples` + 1 evenly spaced t per
// segment, the first one found where several are equal.
CurvatureSummary summarizeCurvature(const std::vector<CubicPoints>& segments,
                                    int samples = kCurvatureSummarySamples);
