/*
 * Works out where the camera goes for orbit, pan, zoom and held-key flight, and which world point
 * a ray meets. The functions keep no state and leave the camera unchanged, so the caller has to
 * apply the result. They calculate in double and narrow to float at the end; a position that is
 * then not finite gives way to the old one or to an empty optional.
 */
#include "geometry/view/camera_navigation.h"

#include <algorithm>
#include <cmath>

namespace {

struct Basis {
  DVec3 forward, right, up;
};

// The camera's frame as gluLookAt builds it from its direction and up = +y.
Basis basisOf(float yaw, float pitch) {
  Camera oriented;
  oriented.yaw = yaw;
  oriented.pitch = pitch;
  const DVec3 f = toDVec3(oriented.direction());
  const double length = std::sqrt(f.z * f.z + f.x * f.x);
  // Right is forward x (0, 1, 0), whose length is cos(pitch); dividing makes it unit, and a
  // vertical view, where it vanishes, takes +x.
  const DVec3 r = length > 0.0 ? DVec3{-f.z / length, 0.0, f.x / length} : DVec3{1.0, 0.0, 0.0};
  const DVec3 u{r.y * f.z - r.z * f.y, r.z * f.x - r.x * f.z, r.x * f.y - r.y * f.x};
  return {f, r, u};
}

float wrapYaw(float yaw) {
  // fmod leaves a value inside (-360, 360), so one correction is enough: 190 becomes -170, and
  // -180 becomes 180.
  double y = std::fmod(static_cast<double>(yaw), 360.0);
  if (y > 180.0) y -= 360.0;
  if (y <= -180.0) y += 360.0;
  return static_cast<float>(y);
}

}  // namespace

float pitchLimit() { return std::nextafter(89.8f, 0.0f); }

CameraPose orbitAbout(const Camera& camera, const Vec3& pivot, float yawDegrees,
                      float pitchDegrees) {
  const float limit = pitchLimit();
  CameraPose pose;
  pose.yaw = wrapYaw(camera.yaw + yawDegrees);
  // Clamped before the new frame is built, so the eye is carried only as far as the view really
  // tilts: -80 with a step of -20 stops at -limit, not at -100.
  pose.pitch = std::fmax(-limit, std::fmin(limit, camera.pitch + pitchDegrees));
  // The eye's offset from the pivot in the old frame, rebuilt in the new one.
  const Basis before = basisOf(camera.yaw, camera.pitch);
  const Basis after = basisOf(pose.yaw, pose.pitch);
  const DVec3 offset = toDVec3(camera.position) - toDVec3(pivot);
  const double a = dot(offset, before.forward);
  const double b = dot(offset, before.right);
  const double c = dot(offset, before.up);
  const DVec3 eye = toDVec3(pivot) + (after.forward * a + (after.right * b + after.up * c));
  pose.position = toVec3(eye);
  if (!isFinite(pose.position)) return currentPose(camera);
  return pose;
}

std::optional<Vec3> panToRay(const Camera& camera, const Vec3& grab, const Ray& ray) {
  const std::optional<Vec3> hit = pointAtDepthOf(ray, camera.direction(), grab);
  if (!hit) return std::nullopt;
  // Grab and hit have the same depth, so this shift has no part along the view direction; the ray
  // moves with the eye and then passes through grab.
  const Vec3 eye = camera.position + (grab - *hit);
  if (!isFinite(eye)) return std::nullopt;
  return eye;
}

Vec3 zoomTowards(const Vec3& eye, const Vec3& target, int steps, float share, float closest) {
  DVec3 e = toDVec3(eye);
  const DVec3 t = toDVec3(target);
  const double stepIn = 1.0 - share;  // distance kept by a step in
  for (int k = 0; k < steps; ++k) {
    const DVec3 towards = t - e;
    // Tests the distance the step would leave: from 50 units with share 0.5 and closest 10 the eye
    // stops at 12.5, because 6.25 is too near.
    if (std::sqrt(dot(towards, towards)) * stepIn < closest) break;
    e = t - towards * stepIn;
  }
  for (int k = 0; k > steps; --k) e = t - (t - e) * (1.0 / stepIn);
  const Vec3 moved = toVec3(e);
  return isFinite(moved) ? moved : eye;
}

float flyStepPerTick(const std::vector<Vec3>& points) {
  constexpr double kTicksPerSecond = 1000.0 / 16.0;
  double size = kFlyEmptySize;
  if (!points.empty()) {
    DVec3 lo = toDVec3(points.front());
    DVec3 hi = lo;
    for (const Vec3& p : points) {
      const DVec3 q = toDVec3(p);
      lo = DVec3{std::min(lo.x, q.x), std::min(lo.y, q.y), std::min(lo.z, q.z)};
      hi = DVec3{std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
    }
    const DVec3 span = hi - lo;
    size = std::sqrt(dot(span, span));
    if (!std::isfinite(size)) size = kFlyEmptySize;
    size = std::max(size, static_cast<double>(kFlyLeastSize));
  }
  // A 60-unit diagonal gives 60 / (3 * 62.5) = 0.32 units a tick.
  return static_cast<float>(size / (kFlySecondsAcross * kTicksPerSecond));
}

std::optional<Vec3> nearestMeshHit(const Ray& ray, const std::vector<const TriangleMesh*>& meshes) {
  // Moeller-Trumbore over every triangle; the smallest distance in front wins.
  const DVec3& o = ray.origin;
  const DVec3& d = ray.direction;
  double best = -1.0;
  for (const TriangleMesh* mesh : meshes) {
    for (const MeshFace& face : mesh->faces) {
      const DVec3 p0 = toDVec3(face.corners[0]->position);
      const DVec3 e1 = toDVec3(face.corners[1]->position) - p0;
      const DVec3 e2 = toDVec3(face.corners[2]->position) - p0;
      const DVec3 p{d.y * e2.z - d.z * e2.y, d.z * e2.x - d.x * e2.z, d.x * e2.y - d.y * e2.x};
      const double det = dot(e1, p);
      // A tiny determinant means the ray runs along the triangle's plane or the triangle has no
      // area; fabs lets both sides of a face be hit.
      if (std::fabs(det) < 1e-12) continue;
      const DVec3 s = o - p0;
      const double u = dot(s, p) / det;
      if (u < 0.0 || u > 1.0) continue;
      const DVec3 q{s.y * e1.z - s.z * e1.y, s.z * e1.x - s.x * e1.z, s.x * e1.y - s.y * e1.x};
      const double v = dot(d, q) / det;
      if (v < 0.0 || u + v > 1.0) continue;
      const double t = dot(e2, q) / det;
      if (t > 1e-6 && (best < 0.0 || t < best)) best = t;
    }
  }
  if (best < 0.0) return std::nullopt;
  const Vec3 hit = toVec3(o + d * best);
  if (!isFinite(hit)) return std::nullopt;
  return hit;
}

std::optional<Vec3> pointAtDepthOf(const Ray& ray, const Vec3& forward, const Vec3& point) {
  const DVec3 f = toDVec3(forward);
  const double depth = dot(toDVec3(point) - ray.origin, f);
  const double along = dot(ray.direction, f);
  // Negated comparisons refuse NaN too. along is the depth gained per unit of ray, so depth 50
  // with along 0.8 lies 62.5 along it.
  if (!(depth > 0.0) || !(along > 1e-9)) return std::nullopt;
  const Vec3 hit = toVec3(ray.origin + ray.direction * (depth / along));
  if (!isFinite(hit)) return std::nullopt;
  return hit;
}
