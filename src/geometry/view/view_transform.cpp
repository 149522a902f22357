/*
 * Maps points between the world and the window and turns a pointer position into a world ray.
 * viewTransform builds the two matrices; projectToWindow applies their product, and
 * unprojectFromWindow applies its inverse. pointerRay joins the eye to the unprojected far point,
 * and intersectAxisPlane finds where such a ray meets a plane. Points are column vectors, so a
 * product reads right to left: the view acts before the projection. The functions share no state,
 * and both directions must be given the same ViewTransform to undo each other.
 */
#include "geometry/view/view_transform.h"

#include <cmath>

namespace {

// Nearest distance along a pointer ray at which a plane counts as reached, in world units
// (far below the near clipping distance of 1).
constexpr double kMinimumReach = 1e-3;

double component(const DVec3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

DVec3 normalised(const DVec3& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  if (length == 0.0) return v;
  return {v.x / length, v.y / length, v.z / length};
}

// General 4 x 4 inverse by cofactors; false when the matrix is singular.
bool invert(const Mat4& in, Mat4& out) {
  const double* m = in.m;
  double inv[16];
  // Fills inv with the transposed cofactors, so dividing by the determinant gives the inverse; the
  // index pattern suits either storage order because transposing and inverting commute.
  inv[0] = m[5] * m[10] * m[15] - m[5] * m[11] * m[14] - m[9] * m[6] * m[15] +
           m[9] * m[7] * m[14] + m[13] * m[6] * m[11] - m[13] * m[7] * m[10];
  inv[4] = -m[4] * m[10] * m[15] + m[4] * m[11] * m[14] + m[8] * m[6] * m[15] -
           m[8] * m[7] * m[14] - m[12] * m[6] * m[11] + m[12] * m[7] * m[10];
  inv[8] = m[4] * m[9] * m[15] - m[4] * m[11] * m[13] - m[8] * m[5] * m[15] +
           m[8] * m[7] * m[13] + m[12] * m[5] * m[11] - m[12] * m[7] * m[9];
  inv[12] = -m[4] * m[9] * m[14] + m[4] * m[10] * m[13] + m[8] * m[5] * m[14] -
            m[8] * m[6] * m[13] - m[12] * m[5] * m[10] + m[12] * m[6] * m[9];
  inv[1] = -m[1] * m[10] * m[15] + m[1] * m[11] * m[14] + m[9] * m[2] * m[15] -
           m[9] * m[3] * m[14] - m[13] * m[2] * m[11] + m[13] * m[3] * m[10];
  inv[5] = m[0] * m[10] * m[15] - m[0] * m[11] * m[14] - m[8] * m[2] * m[15] +
           m[8] * m[3] * m[14] + m[12] * m[2] * m[11] - m[12] * m[3] * m[10];
  inv[9] = -m[0] * m[9] * m[15] + m[0] * m[11] * m[13] + m[8] * m[1] * m[15] -
           m[8] * m[3] * m[13] - m[12] * m[1] * m[11] + m[12] * m[3] * m[9];
  inv[13] = m[0] * m[9] * m[14] - m[0] * m[10] * m[13] - m[8] * m[1] * m[14] +
            m[8] * m[2] * m[13] + m[12] * m[1] * m[10] - m[12] * m[2] * m[9];
  inv[2] = m[1] * m[6] * m[15] - m[1] * m[7] * m[14] - m[5] * m[2] * m[15] +
           m[5] * m[3] * m[14] + m[13] * m[2] * m[7] - m[13] * m[3] * m[6];
  inv[6] = -m[0] * m[6] * m[15] + m[0] * m[7] * m[14] + m[4] * m[2] * m[15] -
           m[4] * m[3] * m[14] - m[12] * m[2] * m[7] + m[12] * m[3] * m[6];
  inv[10] = m[0] * m[5] * m[15] - m[0] * m[7] * m[13] - m[4] * m[1] * m[15] +
            m[4] * m[3] * m[13] + m[12] * m[1] * m[7] - m[12] * m[3] * m[5];
  inv[14] = -m[0] * m[5] * m[14] + m[0] * m[6] * m[13] + m[4] * m[1] * m[14] -
            m[4] * m[2] * m[13] - m[12] * m[1] * m[6] + m[12] * m[2] * m[5];
  inv[3] = -m[1] * m[6] * m[11] + m[1] * m[7] * m[10] + m[5] * m[2] * m[11] -
           m[5] * m[3] * m[10] - m[9] * m[2] * m[7] + m[9] * m[3] * m[6];
  inv[7] = m[0] * m[6] * m[11] - m[0] * m[7] * m[10] - m[4] * m[2] * m[11] +
           m[4] * m[3] * m[10] + m[8] * m[2] * m[7] - m[8] * m[3] * m[6];
  inv[11] = -m[0] * m[5] * m[11] + m[0] * m[7] * m[9] + m[4] * m[1] * m[11] -
            m[4] * m[3] * m[9] - m[8] * m[1] * m[7] + m[8] * m[3] * m[5];
  inv[15] = m[0] * m[5] * m[10] - m[0] * m[6] * m[9] - m[4] * m[1] * m[10] +
            m[4] * m[2] * m[9] + m[8] * m[1] * m[6] - m[8] * m[2] * m[5];
  // Expands the determinant from cofactors already computed. On failure out is left untouched, so
  // a caller must not read it as an inverse.
  const double det = m[0] * inv[0] + m[1] * inv[4] + m[2] * inv[8] + m[3] * inv[12];
  if (det == 0.0 || !std::isfinite(det)) return false;
  for (int i = 0; i < 16; ++i) out.m[i] = inv[i] / det;
  return true;
}

// (x, y, z, 1) through m; the homogeneous result.
void transformPoint(const Mat4& m, const DVec3& p, double out[4]) {
  for (int row = 0; row < 4; ++row) {
    // In column-major order m[12 + row] is the translation, added whole because the point's fourth
    // coordinate is 1.
    out[row] = m.m[row] * p.x + m.m[4 + row] * p.y + m.m[8 + row] * p.z + m.m[12 + row];
  }
}

}  // namespace

Mat4 multiply(const Mat4& a, const Mat4& b) {
  Mat4 r;
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[column * 4 + k];
      r.m[column * 4 + row] = sum;
    }
  }
  return r;
}

Mat4 perspectiveMatrix(double fovDegrees, double aspect, double nearPlane, double farPlane) {
  const double half = fovDegrees / 2.0 * M_PI / 180.0;
  // Half the view's height at distance 1 is tan(half), so the cotangent scales that edge to 1; 90
  // degrees gives 1. The angle must lie strictly between 0 and 180 degrees.
  const double cotangent = std::cos(half) / std::sin(half);
  const double depth = farPlane - nearPlane;
  Mat4 p;
  p.m[0] = cotangent / aspect;
  p.m[5] = cotangent;
  p.m[10] = -(farPlane + nearPlane) / depth;
  // Makes clip w the distance in front of the eye, which looks along -z; with the two depth terms
  // the near plane lands at -1 and the far plane at +1 after the division by w.
  p.m[11] = -1.0;
  p.m[14] = -2.0 * nearPlane * farPlane / depth;
  // Mat4 starts as the identity, so its last 1 has to be cleared or w would be one too large.
  p.m[15] = 0.0;
  return p;
}

Mat4 lookAtMatrix(const DVec3& eye, const DVec3& target, const DVec3& up) {
  const DVec3 forward = normalised({target.x - eye.x, target.y - eye.y, target.z - eye.z});
  // Needs a view not parallel to up: the cross product would vanish and leave a singular matrix.
  // side and forward are perpendicular units, so upright needs no normalising.
  const DVec3 side = normalised(cross(forward, up));
  const DVec3 upright = cross(side, forward);
  // Rows side, up, -forward; then the eye moved to the origin.
  Mat4 r;
  r.m[0] = side.x;
  r.m[4] = side.y;
  r.m[8] = side.z;
  r.m[1] = upright.x;
  r.m[5] = upright.y;
  r.m[9] = upright.z;
  r.m[2] = -forward.x;
  r.m[6] = -forward.y;
  r.m[10] = -forward.z;
  Mat4 t;
  t.m[12] = -eye.x;
  t.m[13] = -eye.y;
  t.m[14] = -eye.z;
  // The eye is shifted to the origin first and the axes are turned after; in the other order the
  // shift would run along the turned axes.
  return multiply(r, t);
}

ViewTransform viewTransform(const Camera& camera, int width, int height) {
  ViewTransform transform;
  transform.width = width;
  transform.height = height;
  const float aspect =
      height > 0 ? static_cast<float>(width) / static_cast<float>(height) : camera.aspect;
  transform.projection =
      perspectiveMatrix(camera.fov, aspect, camera.nearPlane, camera.farPlane);
  transform.view =
      lookAtMatrix(toDVec3(camera.position), toDVec3(camera.lookTarget()), {0.0, 1.0, 0.0});
  return transform;
}

std::optional<DVec3> projectToWindow(const ViewTransform& transform, const DVec3& world) {
  double clip[4];
  transformPoint(multiply(transform.projection, transform.view), world, clip);
  // w is the distance in front of the eye, so only a point level with the eye is refused; one
  // behind it has a negative w and still gets a position.
  if (clip[3] == 0.0) return std::nullopt;
  const double x = clip[0] / clip[3];
  const double y = clip[1] / clip[3];
  const double z = clip[2] / clip[3];
  return DVec3{(x + 1.0) / 2.0 * transform.width, (y + 1.0) / 2.0 * transform.height,
               (z + 1.0) / 2.0};
}

std::optional<DVec3> unprojectFromWindow(const ViewTransform& transform, const DVec3& window) {
  if (transform.width <= 0 || transform.height <= 0) return std::nullopt;
  Mat4 inverse;
  if (!invert(multiply(transform.projection, transform.view), inverse)) return std::nullopt;
  // Undoes projectToWindow's mapping: x = 600 in an 800-pixel window is 0.5, and depth 0 to 1
  // becomes -1 to 1. The size check above keeps both divisions defined.
  const DVec3 ndc{2.0 * window.x / transform.width - 1.0, 2.0 * window.y / transform.height - 1.0,
                  2.0 * window.z - 1.0};
  double world[4];
  transformPoint(inverse, ndc, world);
  if (world[3] == 0.0) return std::nullopt;
  return DVec3{world[0] / world[3], world[1] / world[3], world[2] / world[3]};
}

Ray pointerRay(const ViewTransform& transform, double x, double y) {
  // The eye is where the view maps to the origin; the pixel's far point fixes the direction.
  Mat4 inverseView;
  Ray ray;
  if (invert(transform.view, inverseView)) {
    ray.origin = {inverseView.m[12], inverseView.m[13], inverseView.m[14]};
  }
  // Depth 1 is the far plane, so the point lies away from the eye and the difference has a usable
  // direction. If unprojecting fails, direction keeps its initial value.
  if (const std::optional<DVec3> far = unprojectFromWindow(transform, {x, y, 1.0})) {
    ray.direction = normalised({far->x - ray.origin.x, far->y - ray.origin.y, far->z - ray.origin.z});
  }
  return ray;
}

std::optional<DVec3> intersectAxisPlane(const Ray& ray, int axis, double value) {
  const double along = component(ray.direction, axis);
  if (along == 0.0) return std::nullopt;
  // With a unit direction t is a distance: from y = 30 with direction y = -0.5, the plane y = 0 is
  // 60 away.
  const double t = (value - component(ray.origin, axis)) / along;
  // A plane through the eye is met only at the eye (or all along a ray inside it): no spot
  // of it lies under the pointer.
  if (!(t > kMinimumReach) || !std::isfinite(t)) return std::nullopt;
  DVec3 hit{ray.origin.x + t * ray.direction.x, ray.origin.y + t * ray.direction.y,
            ray.origin.z + t * ray.direction.z};
  // The coordinate of the plane itself, exactly.
  if (axis == 0) hit.x = value;
  if (axis == 1) hit.y = value;
  if (axis == 2) hit.z = value;
  // t was checked, but the two coordinates off the plane's axis also depend on ray components that
  // were not.
  if (!std::isfinite(hit.x) || !std::isfinite(hit.y) || !std::isfinite(hit.z)) return std::nullopt;
  return hit;
}
