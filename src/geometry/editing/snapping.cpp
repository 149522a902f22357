#include "geometry/editing/snapping.h"

#include <cmath>

float gridStepFor(float distance, float fovDegrees, int windowHeight) {
  if (windowHeight <= 0 || !(distance > 0.0f)) return kGridSteps[0];
  // World units one pixel spans at that distance.
  const double half = static_cast<double>(fovDegrees) / 2.0 * M_PI / 180.0;
  const double unitsPerPixel = 2.0 * distance * std::tan(half) / windowHeight;
  for (const float step : kGridSteps) {
    if (step / unitsPerPixel >= kGridPixels) return step;
  }
  return kGridSteps[2];
}

float snapToStep(float value, float step) {
  if (!(step > 0.0f) || !std::isfinite(value)) return value;
  // Whole multiples stay exact: the count is rounded first, then multiplied once.
  const double count = std::round(static_cast<double>(value) / step);
  return static_cast<float>(count * step);
}

float snapScale(float factor) {
  const double tenths = std::round(static_cast<double>(factor) * 10.0);
  return static_cast<float>(std::fmax(1.0, tenths) / 10.0);
}
