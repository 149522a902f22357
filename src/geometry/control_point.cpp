#include "geometry/control_point.h"

#include "app/window_system.h"
#include "geometry/selection_pass.h"
#include "geometry/sphere_cache.h"

#include <GL/freeglut.h>

#include <cmath>
#include <optional>
#include <vector>

RayAngles pointerRayAngles(const Camera& camera, int mx, int my, int width, int height) {
  RayAngles ray;
  ray.elevation = camera.pitch + camera.fov * static_cast<float>(my - height / 2) /
                                     static_cast<float>(height);
  ray.heading = camera.yaw + camera.aspect * camera.fov * static_cast<float>(mx - width / 2) /
                                 static_cast<float>(width);
  return ray;
}

Vec3 probeXY(const Vec3& eye, const Vec3& point, const RayAngles& ray) {
  const float va = degreesToRadians(ray.elevation);
  const float ha = degreesToRadians(ray.heading);
  const float r = (point.z - eye.z) / std::tan(ha) / std::cos(va);
  return {eye.x + r * std::cos(va), eye.y + r * std::sin(va), point.z};
}

Vec3 probeZY(const Vec3& eye, const Vec3& point, const RayAngles& ray) {
  const float va = degreesToRadians(ray.elevation);
  const float ha = degreesToRadians(ray.heading);
  const float r = (point.x - eye.x) / std::tan(ha) / std::cos(va);
  return {point.x, eye.y + r * std::sin(va), eye.z + r * std::cos(va)};
}

Vec3 probeXZ(const Vec3& eye, const Vec3& point, float elevation, float yaw) {
  const float va = degreesToRadians(elevation);
  const float heading = degreesToRadians(yaw);
  const float d = (point.y - eye.y) / std::tan(va);
  return {eye.x + d * std::cos(heading), point.y, eye.z + d * std::sin(heading)};
}

bool xzDragBlocked(float eyeY, float elevation) {
  return (eyeY >= 0.0f && elevation >= 0.0f) || (eyeY <= 0.0f && elevation <= 0.0f);
}

float verticalDragHeight(const Vec3& eye, float yaw, const Vec3& point, float elevation) {
  const float heading = degreesToRadians(yaw);
  const float distance =
      std::fabs((eye.x - point.x) * std::cos(heading) + (eye.z - point.z) * std::sin(heading));
  return eye.y + std::tan(degreesToRadians(elevation)) * distance;
}

namespace {

// The matrices and viewport of the frame, read once per draw that has work to do.
struct FrameMatrices {
  double modelview[16];
  double projection[16];
  GLint viewport[4];

  FrameMatrices() {
    glGetDoublev(GL_MODELVIEW_MATRIX, modelview);
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glGetIntegerv(GL_VIEWPORT, viewport);
  }

  // The world point under window pixel (mx, my) at the window depth of `probe`; false when
  // either projection fails or the result is not finite.
  bool underPointer(const Vec3& probe, int mx, int my, Vec3& world) const {
    double wx, wy, wz;
    if (gluProject(probe.x, probe.y, probe.z, modelview, projection, viewport, &wx, &wy, &wz) !=
        GL_TRUE)
      return false;
    double x, y, z;
    if (gluUnProject(mx, my, wz, modelview, projection, viewport, &x, &y, &z) != GL_TRUE)
      return false;
    world = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
    return isFinite(world);
  }
};

// The letters give the order of the values in grab and saved: ZY stores z first, then y.
enum class Plane { XY, ZY, XZ };

// The two coordinates a plane drag moves, in the channel's order.
void planeCoordinates(Plane plane, const Vec3& p, float out[2]) {
  switch (plane) {
    case Plane::XY: out[0] = p.x; out[1] = p.y; break;
    case Plane::ZY: out[0] = p.z; out[1] = p.y; break;
    case Plane::XZ: out[0] = p.x; out[1] = p.z; break;
  }
}

// The inverse of planeCoordinates, so both must use the same order. The fixed coordinate is left
// alone, which keeps the drag in its plane.
void setPlaneCoordinates(Plane plane, const float in[2], Vec3& p) {
  switch (plane) {
    case Plane::XY: p.x = in[0]; p.y = in[1]; break;
    case Plane::ZY: p.z = in[0]; p.y = in[1]; break;
    case Plane::XZ: p.x = in[0]; p.z = in[1]; break;
  }
}

// What one plane-drag resolution needs besides the channel.
struct PlaneDrag {
  Plane plane;
  const Camera& camera;
  int width, height;
  const FrameMatrices& frame;

  // Whether a request at (mx, my) must wait (only the XZ guard does that).
  bool blocked(const int mouse[2]) const {
    if (plane != Plane::XZ) return false;
    const RayAngles ray = pointerRayAngles(camera, mouse[0], mouse[1], width, height);
    return xzDragBlocked(camera.position.y, ray.elevation);
  }

  // The depth probe for a request at `mouse`; may be non-finite on the XY and ZY planes.
  Vec3 probe(const Vec3& point, const int mouse[2]) const {
    const RayAngles ray = pointerRayAngles(camera, mouse[0], mouse[1], width, height);
    switch (plane) {
      case Plane::XY: return probeXY(camera.position, point, ray);
      case Plane::ZY: return probeZY(camera.position, point, ray);
      case Plane::XZ: break;
    }
    return probeXZ(camera.position, point, ray.elevation, camera.yaw);
  }

  void resolveBegin(DragChannel& ch, const Vec3& point) const {
    if (!ch.beginPending || blocked(ch.beginMouse)) return;
    Vec3 probePoint = probe(point, ch.beginMouse);
    // The grab must be taken even where the probe formula breaks down (pointer on the
    // centre column with the heading along an axis): the point itself lies in the drag
    // plane and gives the plane's depth just as well.
    if (!isFinite(probePoint)) probePoint = point;
    Vec3 world;
    if (!frame.underPointer(probePoint, ch.beginMouse[0], ch.beginMouse[1], world)) return;
    planeCoordinates(plane, world, ch.grab);
    ch.beginPending = false;
  }

  void resolveStep(DragChannel& ch, Vec3& point) const {
    if (!ch.stepPending || ch.beginPending || blocked(ch.stepMouse)) return;
    ch.stepPending = false;
    const Vec3 probePoint = probe(point, ch.stepMouse);
    Vec3 world;
    if (!isFinite(probePoint) || !frame.underPointer(probePoint, ch.stepMouse[0],
                                                     ch.stepMouse[1], world))
      return;  // this one update is dropped
    float under[2] = {0.0f, 0.0f};
    planeCoordinates(plane, world, under);
    const float moved[2] = {under[0] - ch.grab[0] + ch.saved[0],
                            under[1] - ch.grab[1] + ch.saved[1]};
    if (!std::isfinite(moved[0]) || !std::isfinite(moved[1])) return;
    setPlaneCoordinates(plane, moved, point);
  }
};

// The vertical drag needs no projection: the height of the pointer ray over the point,
// measured along the camera heading.
struct VerticalDrag {
  const Camera& camera;
  int width, height;

  float rayHeight(const Vec3& point, const int mouse[2]) const {
    const RayAngles ray = pointerRayAngles(camera, mouse[0], mouse[1], width, height);
    return verticalDragHeight(camera.position, camera.yaw, point, ray.elevation);
  }

  void resolveBegin(DragChannel& ch, const Vec3& point) const {
    if (!ch.beginPending) return;
    const float h = rayHeight(point, ch.beginMouse);
    if (!std::isfinite(h)) return;
    ch.grab[0] = h;
    ch.beginPending = false;
  }

  void resolveStep(DragChannel& ch, Vec3& point) const {
    if (!ch.stepPending || ch.beginPending) return;
    ch.stepPending = false;
    const float y = rayHeight(point, ch.stepMouse) - ch.grab[0] + ch.saved[0];
    if (std::isfinite(y)) point.y = y;
  }
};

}  // namespace

ControlPoint::ControlPoint(const Vec3& position_, int index_, Camera& camera_)
    : position(position_), index(index_), camera(&camera_) {}

void ControlPoint::beginDragXY(int mx, int my) {
  channelXY.saved[0] = position.x;
  channelXY.saved[1] = position.y;
  channelXY.beginMouse[0] = mx;
  channelXY.beginMouse[1] = windowHeight() - my;
  channelXY.beginPending = true;
}

void ControlPoint::dragXY(int mx, int my) {
  channelXY.stepMouse[0] = mx;
  channelXY.stepMouse[1] = windowHeight() - my;
  channelXY.stepPending = true;
}

void ControlPoint::beginDragZY(int mx, int my) {
  channelZY.saved[0] = position.z;
  channelZY.saved[1] = position.y;
  channelZY.beginMouse[0] = mx;
  channelZY.beginMouse[1] = windowHeight() - my;
  channelZY.beginPending = true;
}

void ControlPoint::dragZY(int mx, int my) {
  channelZY.stepMouse[0] = mx;
  channelZY.stepMouse[1] = windowHeight() - my;
  channelZY.stepPending = true;
}

void ControlPoint::beginDragXZ(int mx, int my) {
  channelXZ.saved[0] = position.x;
  channelXZ.saved[1] = position.z;
  channelXZ.beginMouse[0] = mx;
  channelXZ.beginMouse[1] = windowHeight() - my;
  channelXZ.beginPending = true;
}

void ControlPoint::dragXZ(int mx, int my) {
  channelXZ.stepMouse[0] = mx;
  channelXZ.stepMouse[1] = windowHeight() - my;
  channelXZ.stepPending = true;
}

void ControlPoint::beginDragY(int mx, int my) {
  channelY.saved[0] = position.y;
  channelY.beginMouse[0] = mx;
  channelY.beginMouse[1] = windowHeight() - my;
  channelY.beginPending = true;
}

void ControlPoint::dragY(int mx, int my) {
  channelY.stepMouse[0] = mx;
  channelY.stepMouse[1] = windowHeight() - my;
  channelY.stepPending = true;
}

void ControlPoint::resolvePending() {
  DragChannel* const planes[3] = {&channelXY, &channelZY, &channelXZ};
  const Plane kinds[3] = {Plane::XY, Plane::ZY, Plane::XZ};
  bool planeWork = false;
  for (const DragChannel* ch : planes) planeWork = planeWork || ch->beginPending || ch->stepPending;
  const bool verticalWork = channelY.beginPending || channelY.stepPending;
  if (!camera || (!planeWork && !verticalWork)) return;

  const int width = windowWidth();
  const int height = windowHeight();
  // The three GL state reads, only when a plane drag has work to do.
  std::optional<FrameMatrices> frame;
  if (planeWork) frame.emplace();
  const VerticalDrag vertical{*camera, width, height};

  // Step 1: begins in the order XY, ZY, XZ, Y.
  for (int k = 0; k < 3 && frame; ++k)
    PlaneDrag{kinds[k], *camera, width, height, *frame}.resolveBegin(*planes[k], position);
  vertical.resolveBegin(channelY, position);

  // Step 2: steps in the same order, each relative to its channel's grab.
  for (int k = 0; k < 3 && frame; ++k)
    PlaneDrag{kinds[k], *camera, width, height, *frame}.resolveStep(*planes[k], position);
  vertical.resolveStep(channelY, position);
}

void ControlPoint::draw() {
  resolvePending();
  if (selected) glColor4f(0.8f, 0.8f, 0.8f, 0.8f);
  else glColor4f(colour[0], colour[1], colour[2], 0.4f);
  glPushMatrix();
  glTranslatef(position.x, position.y, position.z);
  drawSolidSphere(1.0, 7, 7);
  glPopMatrix();
}

void drawForPick(const ControlPointList& points) {
  GLuint name = 0;
  for (const auto& point : points) {
    glLoadName(name++);
    point->draw();
  }
}

ControlPoint* pickControlPoint(const ControlPointList& points, int mx, int my) {
  const std::optional<unsigned> name =
      selectNearest(points.size(), mx, my, [&points] { drawForPick(points); });
  if (!name || *name >= points.size()) return nullptr;
  return points[*name].get();
}
