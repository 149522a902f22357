#include "geometry/pointer_drag.h"

#include <cmath>

double dragRadians(double degrees) { return degrees * 3.141592653589793 / 180.0; }

double rayPitch(int yb, int windowHeight, float fov, float pitch) {
  // Integer offset from the middle row, floating-point division.
  const int offset = yb - windowHeight / 2;
  return static_cast<double>(offset) / windowHeight * fov + pitch;
}

std::optional<double> heightUnderPointer(const Camera& camera, const Vec3& center, int yb,
                                         int windowHeight) {
  if (windowHeight <= 0) return std::nullopt;
  const Vec3& eye = camera.position;
  const double yaw = dragRadians(camera.yaw);
  const double r = dragRadians(rayPitch(yb, windowHeight, camera.fov, camera.pitch));
  // Signed distance from the center to the camera along the camera's heading.
  const double d = (eye.x - center.x) * std::cos(yaw) + (eye.z - center.z) * std::sin(yaw);
  const double h = eye.y + std::tan(r) * std::fabs(d);
  if (!std::isfinite(h) || !std::isfinite(static_cast<float>(h))) return std::nullopt;
  return h;
}
