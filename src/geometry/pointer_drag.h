#pragma once

#include "geometry/camera.h"
#include "geometry/vec3.h"

#include <optional>

// The camera-side maths of the two pointer drags of a PatchObject. Pointer rows are
// window pixels counted from the bottom; angles in degrees unless named otherwise.

// Degrees to radians with pi to full double precision (the drags' and transforms' constant).
double dragRadians(double degrees);

// Pitch (degrees) of the viewing ray through pointer row yb of a window windowHeight
// pixels high: (yb - windowHeight div 2) / windowHeight * fov + pitch.
double rayPitch(int yb, int windowHeight, float fov, float pitch);

// World height under pointer row yb at the horizontal distance of `center` from the
// camera along its heading: camera y + tan(ray pitch) * |distance|. Empty when the window
// has no height or the result is not finite.
std::optional<double> heightUnderPointer(const Camera& camera, const Vec3& center, int yb,
                                         int windowHeight);
