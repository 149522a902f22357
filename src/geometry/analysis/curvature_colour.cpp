/*
 * Turns signed curvatures into colours that fade from white, and finds from weighted magnitudes
 * the range at which those colours saturate.
 */
#include "geometry/analysis/curvature_colour.h"

#include <algorithm>
#include <cmath>

Rgb curvatureColour(float value, float range) {
  if (!(range > 0.0f) || !std::isfinite(value)) return {1.0f, 1.0f, 1.0f};
  const float t = std::clamp(value / range, -1.0f, 1.0f);
  // Red and green fall together: value -1 at range 2 gives t = -0.5 and the colour (0.5, 0.5, 1).
  if (t < 0.0f) return {1.0f + t, 1.0f + t, 1.0f};
  return {1.0f, 1.0f - t, 1.0f - t};
}

float robustCurvatureRange(std::vector<WeightedValue>& values, double share) {
  if (values.empty()) return 0.0f;
  double total = 0.0;
  for (WeightedValue& v : values) {
    v.value = std::fabs(v.value);
    if (!(v.weight > 0.0f) || !std::isfinite(v.weight)) v.weight = 0.0f;
    total += v.weight;
  }
  if (!(total > 0.0)) {
    for (WeightedValue& v : values) v.weight = 1.0f;
    total = static_cast<double>(values.size());
  }
  std::sort(values.begin(), values.end(),
            [](const WeightedValue& a, const WeightedValue& b) { return a.value < b.value; });
  const double wanted = share * total;
  double sum = 0.0;
  for (const WeightedValue& v : values) {
    sum += v.weight;
    if (sum >= wanted) return v.value;
  }
  // Reached when rounding, or a share above 1, leaves the sum short of wanted.
  return values.back().value;
}
