/*
 * Turns a scale step into a quill length factor and lays out a chain's curvature as line pieces.
 * One pass over the segments writes the quills and remembers their tips; a second joins
 * consecutive tips, running on across the joints.
 */
#include "geometry/curves/curvature_comb.h"

#include "geometry/base/model_bounds.h"

#include <algorithm>
#include <cmath>

double combScale(int step) {
  return std::ldexp(kCombBaseScale, std::clamp(step, kMinCombScaleStep, kMaxCombScaleStep));
}

CurvatureComb buildCurvatureComb(const std::vector<CubicPoints>& segments, double scale,
                                 int quillsPerSegment) {
  const int intervals = std::max(1, quillsPerSegment);
  CurvatureComb comb;
  std::vector<Vec3> tips;
  tips.reserve(segments.size() * static_cast<std::size_t>(intervals + 1));
  // N samples give N quills and at most N - 1 tip pieces, two points each, so the lines stay
  // within 4 N points.
  comb.lines.reserve(4 * tips.capacity());
  const float gain = static_cast<float>(scale);
  for (const CubicPoints& p : segments) {
    for (int i = 0; i <= intervals; ++i) {
      const double t = static_cast<double>(i) / intervals;
      const Vec3 base = cubicPoint(p, t);
      const Vec3 tip = clampToModelRange(base - curvatureVector(p, t) * gain);
      comb.lines.push_back(base);
      comb.lines.push_back(tip);
      tips.push_back(tip);
    }
  }
  comb.quills = static_cast<int>(tips.size());
  for (std::size_t k = 1; k < tips.size(); ++k) {
    comb.lines.push_back(tips[k - 1]);
    comb.lines.push_back(tips[k]);
  }
  return comb;
}
