#pragma once

#include "geometry/surfaces/surface_derivatives.h"
#include "geometry/base/vec3.h"

// What the analysis views know of one surface point.
struct SurfaceSample {
  Vec3 normal;          // unit normal on the front side; zero where none could be found
  float gaussian = 0.0f;  // K, 1 / length^2
  float mean = 0.0f;      // H, 1 / length
  bool regular = false;   // false: no regular point nearby, the views show it grey
};

// The unit normal (a x b normalised) and the curvatures from the first and second
// fundamental forms: K = (LN - M^2) / (EG - F^2), H = -(EN - 2FM + GL) / (2 (EG - F^2)), the
// sign of H taken so that a ball whose front side faces out has H = 1 / radius (positive
// where the surface bends away from its front side). Not regular where |a x b| is below
// 1e-5 of the largest of |a|^2, |b|^2 and the extent squared (a pole, a
// collapsed edge, where rounding leaves derivatives of no direction), where the extent is 0
// (a surface collapsed to a point) or anything is not finite.
SurfaceSample curvatureOf(const SurfaceDerivatives& d);

// The sample at (s, t) in [0, 1]^2 from `derivatives(s, t)`, and where that point is not
// regular (the teapot's poles, where a whole edge collapses), from the nearest regular
// point a step of 1e-3, then 1e-2, of the parameter range inwards; not regular (and grey)
// only when those are not regular either.
template <typename Derivatives>
SurfaceSample regularSampleNear(const Derivatives& derivatives, double s, double t) {
  SurfaceSample sample = curvatureOf(derivatives(s, t));
  for (double step : {1e-3, 1e-2}) {
    if (sample.regular) break;
    const double ds = s < 0.5 ? step : (s > 0.5 ? -step : 0.0);
    const double dt = t < 0.5 ? step : (t > 0.5 ? -step : 0.0);
    sample = curvatureOf(derivatives(s + ds, t + dt));
  }
  return sample;
}
