/*
 * Derives a point's normal and curvatures from its derivatives; a failed test returns the default
 * sample, so no partly filled result escapes.
 */
#include "geometry/analysis/surface_curvature.h"

#include <algorithm>
#include <cmath>

SurfaceSample curvatureOf(const SurfaceDerivatives& d) {
  SurfaceSample sample;
  const DVec3 n = cross(d.a, d.b);
  const double area = std::sqrt(dot(n, n));
  const double scale = std::max({dot(d.a, d.a), dot(d.b, d.b), d.extent * d.extent});
  // Written as negated comparisons so that a NaN fails them too.
  if (!(d.extent > 0.0) || !(area > 1e-5 * scale) || !std::isfinite(area)) return sample;
  const DVec3 unit = n * (1.0 / area);

  const double e = dot(d.a, d.a), f = dot(d.a, d.b), g = dot(d.b, d.b);
  const double l = dot(d.aa, unit), m = dot(d.ab, unit), nn = dot(d.bb, unit);
  const double det = e * g - f * f;  // = area^2 up to rounding
  if (!(det > 0.0)) return sample;
  const double gaussian = (l * nn - m * m) / det;
  // With e = g = 1, f = m = 0 and l = nn = -0.5, mean is 0.5 and gaussian 0.25.
  const double mean = -(e * nn - 2.0 * f * m + g * l) / (2.0 * det);
  if (!std::isfinite(gaussian) || !std::isfinite(mean)) return sample;
  sample.normal = toVec3(unit);
  sample.gaussian = static_cast<float>(gaussian);
  sample.mean = static_cast<float>(mean);
  sample.regular = true;
  return sample;
}
