#include "geometry/view/home_framing.h"

#include "geometry/view/camera.h"

#include <algorithm>
#include <cmath>

namespace {

// The view basis gluLookAt builds for up = +y: forward, side (right) and true up.
struct ViewBasis {
  Vec3 forward, side, up;
};

Vec3 normalised(const Vec3& v) {
  const float length = std::sqrt(dot(v, v));
  return length > 0.0f ? Vec3(v.x / length, v.y / length, v.z / length) : v;
}

ViewBasis viewBasis(float yaw, float pitch) {
  Camera camera;
  camera.yaw = yaw;
  camera.pitch = pitch;
  ViewBasis basis;
  basis.forward = normalised(camera.direction());
  basis.side = normalised(cross(basis.forward, Vec3(0.0f, 1.0f, 0.0f)));
  basis.up = cross(basis.side, basis.forward);
  return basis;
}

bool finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

}  // namespace

std::optional<Vec3> framingPosition(const std::vector<Vec3>& points, float yaw, float pitch,
                                    float fovDegrees, float aspect, float margin, float nearPlane) {
  if (points.empty() || !(fovDegrees > 0.0f && fovDegrees < 180.0f) || !(aspect > 0.0f)) return std::nullopt;
  const ViewBasis basis = viewBasis(yaw, pitch);
  const double keep = 1.0 - std::clamp(static_cast<double>(margin), 0.0, 0.9);
  const double tanY = std::tan(fovDegrees * 3.14159265358979 / 360.0) * keep;
  const double tanX = tanY * aspect;

  // The points' extent in view coordinates (side, up, forward).
  double lo[3] = {1e300, 1e300, 1e300};
  double hi[3] = {-1e300, -1e300, -1e300};
  for (const Vec3& p : points) {
    if (!finite(p)) return std::nullopt;
    const double c[3] = {dot(p, basis.side), dot(p, basis.up), dot(p, basis.forward)};
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], c[a]);
      hi[a] = std::max(hi[a], c[a]);
    }
  }
  const double mid[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, (lo[2] + hi[2]) / 2};

  // The distance t behind the middle: every point's offset across the view must fit in
  //    the shrunk cone at its own depth, t + (forward - middle forward). A slight excess
  //    keeps float rounding of the final position from pushing a point onto the margin.
  double t = 0.0;
  for (const Vec3& p : points) {
    const double dx = std::fabs(dot(p, basis.side) - mid[0]);
    const double dy = std::fabs(dot(p, basis.up) - mid[1]);
    const double dz = dot(p, basis.forward) - mid[2];
    t = std::max({t, dx / tanX - dz, dy / tanY - dz, nearPlane + 1.0 - dz});
  }
  t = t * 1.001 + 0.01;

  // Back to world coordinates.
  const double eye[3] = {mid[0], mid[1], mid[2] - t};
  const Vec3 result(static_cast<float>(eye[0] * basis.side.x + eye[1] * basis.up.x + eye[2] * basis.forward.x),
                    static_cast<float>(eye[0] * basis.side.y + eye[1] * basis.up.y + eye[2] * basis.forward.y),
                    static_cast<float>(eye[0] * basis.side.z + eye[1] * basis.up.z + eye[2] * basis.forward.z));
  if (!finite(result)) return std::nullopt;
  return result;
}

Vec3 projectForView(const Vec3& point, const Vec3& eye, float yaw, float pitch, float fovDegrees,
                    float aspect) {
  const ViewBasis basis = viewBasis(yaw, pitch);
  const Vec3 d(point.x - eye.x, point.y - eye.y, point.z - eye.z);
  const double z = dot(d, basis.forward);
  const double tanY = std::tan(fovDegrees * 3.14159265358979 / 360.0);
  return {static_cast<float>(dot(d, basis.side) / (z * tanY * aspect)),
          static_cast<float>(dot(d, basis.up) / (z * tanY)), static_cast<float>(z)};
}
