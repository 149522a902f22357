#pragma once

#include "geometry/objects/patch_object.h"
#include "geometry/base/vec3.h"
#include "scenes/object_gesture.h"
#include "scenes/point_gesture.h"

#include <string>

// The texts of the line shown beside the pointer while something is dragged, numbers in the
// label format (formatNumber).

// "(x, y, z)".
std::string positionText(const Vec3& p);
// The held point of a dragging point gesture: "(x, y, z)", with " on a grid of S" while it
// snaps and ", stopped at the bound" while a bound holds it.
std::string pointDragText(const PointGesture& gesture);
// An object gesture: the center and the step since the press, for example
// "(-50, 10, 50)  moved by (5, 0, -10)", "... turned by 45 about y", "... scaled by 1.2 along x",
// with ", stopped at the bound" while a bound of the model holds it.
std::string objectDragText(const ObjectGesture& gesture, const PatchObject& object);
