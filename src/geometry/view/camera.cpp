/*
 * Converts yaw and pitch in degrees to a direction with y up, and steps the position along it. Yaw
 * 0 faces +x and yaw 90 faces +z. While locked, moving and turning return false and change
 * nothing, but setAspect still works.
 */
#include "geometry/view/camera.h"

#include <cmath>

float degreesToRadians(float degrees) {
  return static_cast<float>(static_cast<double>(degrees) * 3.1415926 / 180.0);
}

Vec3 Camera::direction() const {
  const float y = degreesToRadians(yaw);
  const float p = degreesToRadians(pitch);
  return {std::cos(p) * std::cos(y), std::sin(p), std::cos(p) * std::sin(y)};
}

Vec3 Camera::lookTarget() const { return position + direction(); }

bool Camera::move(float distance) {
  if (locked) return false;
  const float y = degreesToRadians(yaw);
  const float p = degreesToRadians(pitch);
  position.x += std::cos(y) * std::cos(p) * distance;
  position.y += std::sin(p) * distance;
  position.z += std::cos(p) * std::sin(y) * distance;
  return true;
}

bool Camera::strafe(float distance) {
  if (locked) return false;
  // Pitch 0 keeps the step level; at yaw 0, a distance of 2 adds 2 to z.
  const float savedPitch = pitch;
  pitch = 0.0f;
  yaw += 90.0f;
  move(distance);
  yaw -= 90.0f;
  pitch = savedPitch;
  return true;
}

bool Camera::addYaw(float degrees) {
  if (locked) return false;
  const float sum = yaw + degrees;
  // The wrap restarts from the opposite end plus the step, not from sum - 360.
  if (sum >= 180.0f) {
    yaw = degrees - 180.0f;
  } else if (sum <= -180.0f) {
    yaw = degrees + 180.0f;
  } else {
    yaw = sum;
  }
  return true;
}

// A step past the limit is dropped, not clamped, yet still returns true: 85 plus 10 stays 85.
bool Camera::addPitch(float degrees) {
  if (locked) return false;
  const float p = pitch + degrees;
  // Compared in double precision: the float nearest to 89.8 lies above it and is refused.
  if (std::fabs(static_cast<double>(p)) <= 89.8) pitch = p;
  return true;
}

void Camera::setAspect(int width, int height) {
  // Keeps the previous aspect and avoids dividing by zero.
  if (height <= 0) return;
  aspect = static_cast<float>(width) / static_cast<float>(height);
}
