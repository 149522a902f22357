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

// The range the curvature scale is clamped at, read robustly from the values of a scene: the
// 95th percentile of |value| (nearest rank), so that a few extreme points (near a pole, a
// crease) do not wash out the rest. 0 when there are no values. Reorders `values`.
float robustCurvatureRange(std::vector<float>& values);
