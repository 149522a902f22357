#pragma once

#include "geometry/base/vec3.h"
#include "geometry/view/view_transform.h"

#include <optional>

// The camera-side maths of the vertical drags (objects moved with Ctrl, morph corners with
// Ctrl) and the drags' angle constant. Pointer rows are window pixels counted from the
// bottom; angles in degrees unless named otherwise.

// Degrees to radians with pi to full double precision (the drags' and transforms' constant).
double dragRadians(double degrees);

// The height (world y) at which the pointer ray through window pixel (x, yb), yb from the
// bottom, meets the vertical plane through `point` that faces the camera's heading `yaw`
// (degrees): the height the pointer shows at the point's place, exactly. The row is first
// held inside the window (0 .. height), so a pointer far past the top or bottom edge keeps
// the height of that edge and a drag never leaves the view's reach. Empty when the ray runs
// parallel to the plane, meets it only behind the eye, or the height is not finite.
std::optional<float> heightOnFacingPlane(const ViewTransform& transform, float yaw,
                                         const Vec3& point, int x, int yb);
