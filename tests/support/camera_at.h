#pragma once

#include "geometry/view/camera.h"
#include "geometry/base/vec3.h"

// A camera at `eye` with the given heading and elevation, degrees; everything else as a new
// camera has it.
inline Camera cameraAt(const Vec3& eye, float yaw, float pitch) {
  Camera camera;
  camera.position = eye;
  camera.yaw = yaw;
  camera.pitch = pitch;
  return camera;
}
