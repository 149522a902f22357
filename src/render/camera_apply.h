#pragma once

#include "geometry/camera.h"

// Multiplies the current GL matrix by the camera's look-at transform (up = +y).
void applyCamera(const Camera& camera);
