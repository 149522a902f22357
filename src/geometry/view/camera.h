#pragma once

#include "geometry/base/vec3.h"

// Degrees to radians with the eight-digit pi the camera and the drags use,
// computed in double precision and rounded to float.
float degreesToRadians(float degrees);

// The fly camera: an eye point with a heading (yaw) and an elevation (pitch), both in
// degrees, and the perspective parameters. While `locked`, user moves do nothing;
// scenes can still fly it by writing the members directly.
struct Camera {
  Vec3 position{30.0f, 30.0f, -100.0f};
  float yaw = 80.0f;       // degrees about +y; 0 looks along +x, 90 along +z
  float pitch = -15.0f;    // degrees, |pitch| <= 89.8; positive looks up
  float fov = 45.0f;       // vertical field of view, degrees
  float aspect = 4.0f / 3.0f;
  float nearPlane = 1.0f;
  float farPlane = 100000.0f;
  bool locked = false;

  // Unit viewing direction (cos p cos y, sin p, cos p sin y).
  Vec3 direction() const;
  // position + direction(): the look-at target.
  Vec3 lookTarget() const;
  // Moves the eye by `distance` along the view direction; false when locked.
  bool move(float distance);
  // Moves the eye sideways, parallel to the ground (positive = right); false when locked.
  bool strafe(float distance);
  // Turns the heading by `degrees`, wrapping past +-180; false when locked.
  bool addYaw(float degrees);
  // Tilts by `degrees`; a step that would take |pitch| past 89.8 is dropped whole; false when locked.
  bool addPitch(float degrees);
  // Sets `aspect` to width / height of a window in pixels; a height of 0 (a minimised window)
  // keeps the previous aspect instead of making it infinite.
  void setAspect(int width, int height);
};
