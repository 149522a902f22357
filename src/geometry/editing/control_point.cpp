/*
 * Moves control points under the pointer and finds the point a press hits, with window pixels
 * turned into world rays on the CPU. A begin request stores the point's coordinates and the
 * pointer pixel in a channel, then tries to find the grabbed world spot; a step retries a missing
 * grab, finds the spot under the present pointer and adds the displacement to the stored
 * coordinates. The three plane drags share one pair of functions driven by a plane value, while
 * the vertical drag has its own. A step does nothing unless a begin came first.
 */
#include "geometry/editing/control_point.h"

#include "geometry/editing/pointer_drag.h"

#include <cmath>

std::optional<Vec3> pointerOnAxisPlane(const ViewTransform& transform, int mx, int my, int axis,
                                       float value) {
  const std::optional<DVec3> hit = intersectAxisPlane(pointerRay(transform, mx, my), axis, value);
  if (!hit) return std::nullopt;
  const Vec3 world(static_cast<float>(hit->x), static_cast<float>(hit->y),
                   static_cast<float>(hit->z));
  // Narrowing to float can turn a finite double into infinity, so the check comes after the
  // conversion.
  if (!isFinite(world)) return std::nullopt;
  return world;
}

namespace {

enum class Plane { XY, ZY, XZ };

// The axis held constant by each plane drag.
int fixedAxis(Plane plane) { return plane == Plane::XY ? 2 : plane == Plane::ZY ? 0 : 1; }

// The two coordinates a plane drag moves, in the channel's order.
void planeCoordinates(Plane plane, const Vec3& p, float out[2]) {
  // ZY puts z first and y second; setPlaneCoordinates must use the same order, or a drag would
  // swap the two coordinates.
  switch (plane) {
    case Plane::XY: out[0] = p.x; out[1] = p.y; break;
    case Plane::ZY: out[0] = p.z; out[1] = p.y; break;
    case Plane::XZ: out[0] = p.x; out[1] = p.z; break;
  }
}

// The coordinate held constant is left alone, so every step of a drag meets the same plane.
void setPlaneCoordinates(Plane plane, const float in[2], Vec3& p) {
  switch (plane) {
    case Plane::XY: p.x = in[0]; p.y = in[1]; break;
    case Plane::ZY: p.z = in[0]; p.y = in[1]; break;
    case Plane::XZ: p.x = in[0]; p.z = in[1]; break;
  }
}

// Must name the same axis as fixedAxis: for XY that is axis 2 here and p.z there.
float fixedCoordinate(Plane plane, const Vec3& p) {
  return plane == Plane::XY ? p.z : plane == Plane::ZY ? p.x : p.y;
}

ViewTransform currentTransform(const Camera& camera, int width, int height) {
  return viewTransform(camera, width, height);
}

// Window pixel (mx, my) with y from the top, as y from the bottom.
int fromBottom(int my, int height) { return height - my; }

// Tries the grab of a plane drag from its begin mouse; true when the channel holds a grab.
bool tryGrab(Plane plane, DragChannel& ch, const Vec3& point, const ViewTransform& transform) {
  if (ch.grabbed) return true;
  // The begin pixel is used even when a step makes this call, so a late grab still measures
  // movement from where the drag began, though under the step's matrices.
  const std::optional<Vec3> under = pointerOnAxisPlane(
      transform, ch.beginMouse[0], ch.beginMouse[1], fixedAxis(plane), fixedCoordinate(plane, point));
  if (!under) return false;
  planeCoordinates(plane, *under, ch.grab);
  ch.grabbed = true;
  return true;
}

void beginPlaneDrag(Plane plane, DragChannel& ch, const Vec3& point, const Camera& camera, int mx,
                    int my, int width, int height) {
  // Saved even if the grab is refused below, because a later successful step adds its displacement
  // to these values.
  planeCoordinates(plane, point, ch.saved);
  ch.beginMouse[0] = mx;
  ch.beginMouse[1] = fromBottom(my, height);
  ch.active = true;
  ch.grabbed = false;
  // The result may be ignored: a failure leaves grabbed false, and stepPlaneDrag tries again.
  tryGrab(plane, ch, point, currentTransform(camera, width, height));
}

void stepPlaneDrag(Plane plane, DragChannel& ch, Vec3& point, const Camera& camera, int mx,
                   int my, int width, int height) {
  if (!ch.active) return;
  const ViewTransform transform = currentTransform(camera, width, height);
  if (!tryGrab(plane, ch, point, transform)) return;
  const std::optional<Vec3> under =
      pointerOnAxisPlane(transform, mx, fromBottom(my, height), fixedAxis(plane),
                         fixedCoordinate(plane, point));
  if (!under) return;  // the ray misses the plane: this step moves nothing
  float now[2];
  planeCoordinates(plane, *under, now);
  // Measured from the begin, not from the previous step, so rounding does not build up and a
  // skipped step loses nothing. With saved 2, grab 2.5 and the pointer now over 4, the coordinate
  // becomes 3.5.
  const float moved[2] = {now[0] - ch.grab[0] + ch.saved[0], now[1] - ch.grab[1] + ch.saved[1]};
  // Finite floats can still overflow in the sum. Both values are tested before either is written,
  // so the point never moves in one coordinate alone.
  if (!std::isfinite(moved[0]) || !std::isfinite(moved[1])) return;
  setPlaneCoordinates(plane, moved, point);
}

// The grab of the vertical drag from its begin mouse; true when the channel holds one.
bool tryGrabY(DragChannel& ch, const Vec3& point, float yaw, const ViewTransform& transform) {
  if (ch.grabbed) return true;
  const std::optional<float> h =
      heightOnFacingPlane(transform, yaw, point, ch.beginMouse[0], ch.beginMouse[1]);
  if (!h) return false;
  // A height is a single number, so the vertical drag uses only slot 0 of grab and saved.
  ch.grab[0] = *h;
  ch.grabbed = true;
  return true;
}

}  // namespace

ControlPoint::ControlPoint(const Vec3& position_, int index_, Camera& camera_)
    : position(position_), index(index_), camera(&camera_) {}

void ControlPoint::beginDragXY(int mx, int my, int width, int height) {
  if (camera) beginPlaneDrag(Plane::XY, channelXY, position, *camera, mx, my, width, height);
}
void ControlPoint::dragXY(int mx, int my, int width, int height) {
  if (camera) stepPlaneDrag(Plane::XY, channelXY, position, *camera, mx, my, width, height);
}
void ControlPoint::beginDragZY(int mx, int my, int width, int height) {
  if (camera) beginPlaneDrag(Plane::ZY, channelZY, position, *camera, mx, my, width, height);
}
void ControlPoint::dragZY(int mx, int my, int width, int height) {
  if (camera) stepPlaneDrag(Plane::ZY, channelZY, position, *camera, mx, my, width, height);
}
void ControlPoint::beginDragXZ(int mx, int my, int width, int height) {
  if (camera) beginPlaneDrag(Plane::XZ, channelXZ, position, *camera, mx, my, width, height);
}
void ControlPoint::dragXZ(int mx, int my, int width, int height) {
  if (camera) stepPlaneDrag(Plane::XZ, channelXZ, position, *camera, mx, my, width, height);
}

void ControlPoint::beginDragY(int mx, int my, int width, int height) {
  channelY.saved[0] = position.y;
  channelY.beginMouse[0] = mx;
  channelY.beginMouse[1] = fromBottom(my, height);
  channelY.active = true;
  channelY.grabbed = false;
  if (camera) tryGrabY(channelY, position, camera->yaw, currentTransform(*camera, width, height));
}

void ControlPoint::dragY(int mx, int my, int width, int height) {
  if (!camera || !channelY.active) return;
  const ViewTransform transform = currentTransform(*camera, width, height);
  if (!tryGrabY(channelY, position, camera->yaw, transform)) return;
  const std::optional<float> h =
      heightOnFacingPlane(transform, camera->yaw, position, mx, fromBottom(my, height));
  if (!h) return;  // the ray runs parallel to the plane: this step moves nothing
  // Same rule as the plane drags, for y alone. x and z stay fixed, so the upright plane through
  // the point stays put while the camera's heading does.
  const float y = *h - channelY.grab[0] + channelY.saved[0];
  if (std::isfinite(y)) position.y = y;
}

void ControlPoint::endDrags() {
  // A fresh channel has active false, which is what makes later steps return early. The position
  // keeps its last dragged value.
  for (DragChannel* ch : {&channelXY, &channelZY, &channelXZ, &channelY}) *ch = DragChannel{};
}

// Tests every sphere against one ray and keeps the smallest positive distance. The result points
// into the list's own object, so it is valid only as long as that entry lives.
ControlPoint* pickControlPoint(const ControlPointList& points, const Camera& camera, int mx,
                               int my, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  const ViewTransform transform = viewTransform(camera, width, height);
  const Ray ray = pointerRay(transform, mx, height - my);
  const DVec3& o = ray.origin;
  const DVec3& d = ray.direction;
  // Squared length of the direction, kept in the equation so the ray need not be of unit length;
  // zero would make the divisions below meaningless.
  const double dd = d.x * d.x + d.y * d.y + d.z * d.z;
  if (dd == 0.0) return nullptr;
  ControlPoint* best = nullptr;
  double bestT = 0.0;
  for (const auto& point : points) {
    // |o + t d - c|^2 = 1 for the unit sphere about the point; the nearer root in front.
    const DVec3 f{o.x - point->position.x, o.y - point->position.y, o.z - point->position.z};
    // b is half the usual linear coefficient, which removes the factors 2 and 4 from the root
    // formula. For a unit direction aimed at a centre 10 away, b = -10, c = 99, the discriminant
    // is 1 and t = 9.
    const double b = f.x * d.x + f.y * d.y + f.z * d.z;
    const double c = f.x * f.x + f.y * f.y + f.z * f.z - 1.0;
    const double discriminant = b * b - dd * c;
    if (discriminant < 0.0) continue;
    const double root = std::sqrt(discriminant);
    double t = (-b - root) / dd;
    if (t <= 0.0) t = (-b + root) / dd;  // the eye inside the sphere
    // Both roots lie at or behind the eye, so this sphere cannot be picked.
    if (t <= 0.0) continue;
    // The strict comparison keeps the earlier entry on a tie. Distances compare directly because
    // all are multiples of the same direction.
    if (!best || t < bestT) {
      best = point.get();
      bestT = t;
    }
  }
  return best;
}
