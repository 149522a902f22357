#pragma once

#include "geometry/base/vec3.h"

#include <optional>
#include <vector>

// The heading and elevation Home keeps (the camera's start direction), degrees.
inline constexpr float kHomeYaw = 80.0f;
inline constexpr float kHomePitch = -15.0f;
// Share of the half-width and half-height of the view kept free on every side.
inline constexpr float kHomeMargin = 0.1f;

// Eye position from which a camera looking along yaw / pitch (degrees, as Camera takes
// them, up = +y) sees every point inside its view shrunk by `margin` (0..0.9) on each side,
// for a vertical field of view `fovDegrees` and an aspect ratio width / height. The eye
// stands back along the view direction from the middle of the points' extent and keeps at
// least `nearPlane` + 1 units in front of every point. Nothing for an empty set or
// non-finite input.
std::optional<Vec3> framingPosition(const std::vector<Vec3>& points, float yaw, float pitch,
                                    float fovDegrees, float aspect, float margin, float nearPlane);

// Where `point` lands in normalised device coordinates (-1..1 across the view) for an eye
// at `eye` looking along yaw / pitch with the given field of view and aspect; z is the
// distance in front of the eye along the view direction.
Vec3 projectForView(const Vec3& point, const Vec3& eye, float yaw, float pitch, float fovDegrees,
                    float aspect);
