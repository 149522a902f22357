/*
 * Turns curvature values into colours: a range taken from the magnitudes of a whole set scales
 * each value onto a blue-white-red ramp.
 */
#include "geometry/curvature_colour.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

Rgb curvatureColour(float value, float range) {
  // The negated comparison also catches a NaN range.
  if (!(range > 0.0f) || !std::isfinite(value)) return {1.0f, 1.0f, 1.0f};
  const float t = std::clamp(value / range, -1.0f, 1.0f);
  if (t < 0.0f) return {1.0f + t, 1.0f + t, 1.0f};
  return {1.0f, 1.0f - t, 1.0f - t};
}

float robustCurvatureRange(std::vector<float>& values) {
  if (values.empty()) return 0.0f;
  for (float& v : values) v = std::fabs(v);
  // Nearest rank: the smallest value at or above 95 % of them.
  const std::size_t n = values.size();
  // For n = 20 the rank is 19, so k is 18.
  const std::size_t rank = (95 * n + 99) / 100;  // ceil(0.95 n), 1-based
  const std::size_t k = std::min(n - 1, rank == 0 ? 0 : rank - 1);
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}
