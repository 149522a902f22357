#pragma once

#include <vector>

// A colour with red, green and blue in [0, 1].
struct Rgb {
  float red = 0.0f;
  float green = 0.0f;
  float blue = 0.0f;
};

// The grey of points where the surface has no normal and no curvature (a collapsed patch).
inline constexpr Rgb kNoCurvatureColour{0.5f, 0.5f, 0.5f};

// The diverging scale of the curvature views: value / range clamped to [-1, 1], -1 blue
// (0, 0, 1), 0 white, +1 red (1, 0, 0), linear in between. A range that is not positive
// shows everything white.
Rgb curvatureColour(float value, float range);

// One value of a scene's surface with the share of the surface's area it stands for.
struct WeightedValue {
  float value = 0.0f;
  float weight = 0.0f;  // >= 0
};

// The range the curvature scale is clamped at, read robustly from the values of a scene: the
// smallest |value| such that the values at most that large carry `share` of the total weight
// (by default 95 %: the area-weighted 95th percentile of |value|), so that small features of high curvature
// (a rim, a knob, a handle, points near a pole) do not wash out the rest of the surface.
// Without any weight, every value counts alike. 0 when there are no values. Reorders
// `values`.
float robustCurvatureRange(std::vector<WeightedValue>& values, double share = 0.95);
