#include "geometry/editing/pointer_drag.h"

#include <algorithm>
#include <cmath>

namespace {

// Nearest distance along the ray at which the plane counts as reached, in world units, and
// the smallest share of the ray's direction across the plane that counts as not parallel.
constexpr double kMinimumReach = 1e-3;
constexpr double kParallel = 1e-9;

}  // namespace

double dragRadians(double degrees) { return degrees * 3.141592653589793 / 180.0; }

std::optional<float> heightOnFacingPlane(const ViewTransform& transform, float yaw,
                                         const Vec3& point, int x, int yb) {
  if (transform.width <= 0 || transform.height <= 0) return std::nullopt;
  const int row = std::clamp(yb, 0, transform.height);
  const Ray ray = pointerRay(transform, x, row);
  // The plane's normal: the camera's heading, level.
  const double heading = dragRadians(yaw);
  const double nx = std::cos(heading);
  const double nz = std::sin(heading);
  const double across = ray.direction.x * nx + ray.direction.z * nz;
  if (std::fabs(across) < kParallel) return std::nullopt;
  const double t = ((point.x - ray.origin.x) * nx + (point.z - ray.origin.z) * nz) / across;
  if (!(t > kMinimumReach) || !std::isfinite(t)) return std::nullopt;
  const double h = ray.origin.y + t * ray.direction.y;
  const float height = static_cast<float>(h);
  if (!std::isfinite(h) || !std::isfinite(height)) return std::nullopt;
  return height;
}
