#pragma once

#include "app/camera.h"
#include "geometry/vec3.h"

#include <deque>
#include <memory>

// One constrained drag of a control point. Mouse positions are window pixels with y from
// the bottom. States: idle -> begin pending -> grabbed -> step pending -> grabbed ...
//
//   request | recorded now                        | resolved at the next draw
//   begin   | saved coordinates, begin mouse      | grab <- world point under the begin mouse
//   step    | step mouse (the last one counts)    | point <- saved + (world point under the
//           |                                     |          step mouse - grab)
//
// A step waits while its channel's begin is pending, so it never moves from a stale grab.
// The XZ channel keeps a request pending while the pointer ray cannot reach its plane.
struct DragChannel {
  bool stepPending = false;
  int stepMouse[2] = {0, 0};
  int beginMouse[2] = {0, 0};
  float grab[2] = {0.0f, 0.0f};   // world coordinates under the pointer at the begin
  float saved[2] = {0.0f, 0.0f};  // the point's coordinates at the begin
  bool beginPending = false;
};

// A pickable point that can be dragged in the plane z = const (XY), x = const (ZY),
// y = const (XZ) or along the vertical (Y). Drag requests only record the pointer; they are
// resolved at the start of draw(), under the frame's matrices.
class ControlPoint {
 public:
  bool selected = false;
  float colour[3] = {0.8f, 0.2f, 0.6f};
  DragChannel channelXY, channelZY, channelXZ, channelY;
  Vec3 position;
  int index = 0;
  Camera* camera = nullptr;  // not owned

  ControlPoint(const Vec3& position, int index, Camera& camera);

  // Begin and step requests; (mx, my) as GLUT reports them (y from the top).
  void beginDragXY(int mx, int my);
  void dragXY(int mx, int my);
  void beginDragZY(int mx, int my);
  void dragZY(int mx, int my);
  void beginDragXZ(int mx, int my);
  void dragXZ(int mx, int my);
  void beginDragY(int mx, int my);
  void dragY(int mx, int my);

  // Resolves pending begins, then pending steps (XY, ZY, XZ, Y), then draws the sphere.
  // Call under the frame's modelview and projection. A step whose result would not be
  // finite is dropped; the point never receives a non-finite coordinate.
  void draw();

 private:
  void resolvePending();
};

// The two angles of the ray under the pointer, degrees.
struct RayAngles {
  float elevation = 0.0f;  // pitch + fov * (my - H / 2) / H
  float heading = 0.0f;    // yaw + aspect * fov * (mx - W / 2) / W
};

// Ray angles for the pointer at (mx, my), window pixels with y from the bottom, in a window
// of width x height pixels; linear in pixels about the integer window centre.
RayAngles pointerRayAngles(const Camera& camera, int mx, int my, int width, int height);
// Depth probe of the XY drag: a point of the plane z = point.z chosen from the ray angles.
// Not finite when the heading is a multiple of 180 degrees or the elevation is +-90.
Vec3 probeXY(const Vec3& eye, const Vec3& point, const RayAngles& ray);
// Depth probe of the ZY drag: a point of the plane x = point.x; not finite in the same cases.
Vec3 probeZY(const Vec3& eye, const Vec3& point, const RayAngles& ray);
// Depth probe of the XZ drag: a point of the plane y = point.y along the camera heading
// `yaw` (degrees), reached by a ray of `elevation` degrees.
Vec3 probeXZ(const Vec3& eye, const Vec3& point, float elevation, float yaw);
// True when the XZ drag must wait: the eye at or above y = 0 with a level or rising ray,
// or at or below it with a level or falling one.
bool xzDragBlocked(float eyeY, float elevation);
// World height of the pointer ray above `point`: eye.y + tan(elevation) * D, D being the
// distance from the eye to the point along the horizontal heading `yaw` (degrees).
float verticalDragHeight(const Vec3& eye, float yaw, const Vec3& point, float elevation);

using ControlPointList = std::deque<std::unique_ptr<ControlPoint>>;

// Selection-mode pick at the press position (mx, my), y from the top: the point whose hit
// has the smallest depth, or none. Call under the camera's modelview matrix.
ControlPoint* pickControlPoint(const ControlPointList& points, int mx, int my);
// Names every point by its list position and draws it (used by the pick pass).
void drawForPick(const ControlPointList& points);
