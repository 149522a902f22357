#pragma once

#include "geometry/view/camera.h"
#include "geometry/base/vec3.h"
#include "geometry/view/view_transform.h"

#include <deque>
#include <memory>
#include <optional>

// One constrained drag of a control point. Mouse positions are window pixels with y from
// the bottom. Every request is settled when it is made, with the camera's matrices computed
// on the CPU (viewTransform), so nothing waits for a frame:
//
//   request | state before      | what happens now                              | state after
//   begin   | any               | saved <- the point's coordinates; grab <- the | grabbed, or
//           |                   | world point under the begin mouse, if the ray | refused
//           |                   | reaches the plane                             |
//   step    | refused           | the grab is tried again from the begin mouse; | grabbed and
//           |                   | on success as below                           | moved
//   step    | grabbed           | point <- saved + (world point under the step  | grabbed
//           |                   | mouse - grab); a ray that misses the plane    |
//           |                   | moves nothing                                 |
//   end     | any               | nothing is kept                               | idle
//   step    | idle              | nothing                                       | idle
struct DragChannel {
  bool active = false;   // begun and not ended
  bool grabbed = false;  // the grab was found (a refused begin keeps it false)
  int beginMouse[2] = {0, 0};
  float grab[2] = {0.0f, 0.0f};   // world coordinates under the pointer at the begin
  float saved[2] = {0.0f, 0.0f};  // the point's coordinates at the begin
};

// A pickable point that can be dragged in the plane z = const (XY), x = const (ZY),
// y = const (XZ) or along the vertical (Y). Drag requests move the point at once; drawing
// (drawControlPoint) only draws.
class ControlPoint {
 public:
  bool selected = false;
  float colour[3] = {0.8f, 0.2f, 0.6f};
  DragChannel channelXY, channelZY, channelXZ, channelY;
  Vec3 position;
  int index = 0;
  Camera* camera = nullptr;  // not owned

  ControlPoint(const Vec3& position, int index, Camera& camera);

  // Begin and step requests; (mx, my) as GLUT reports them (y from the top) in a window of
  // width x height pixels. Every drag
  // follows the pointer ray exactly: the grabbed spot stays under the pointer (the vertical
  // drag on the upright plane through the point that faces the camera, heightOnFacingPlane).
  void beginDragXY(int mx, int my, int width, int height);
  void dragXY(int mx, int my, int width, int height);
  void beginDragZY(int mx, int my, int width, int height);
  void dragZY(int mx, int my, int width, int height);
  void beginDragXZ(int mx, int my, int width, int height);
  void dragXZ(int mx, int my, int width, int height);
  void beginDragY(int mx, int my, int width, int height);
  void dragY(int mx, int my, int width, int height);
  // Ends every drag of the point: later steps do nothing until the next begin.
  void endDrags();

};

// Where the pointer ray through (mx, my), y from the bottom, meets the plane on which
// coordinate `axis` (0 x, 1 y, 2 z) equals `value`; empty when it cannot reach it (parallel,
// or only behind the eye).
std::optional<Vec3> pointerOnAxisPlane(const ViewTransform& transform, int mx, int my, int axis,
                                       float value);

using ControlPointList = std::deque<std::unique_ptr<ControlPoint>>;

// The point under the press position (mx, my), y from the top, in a window of width x
// height pixels: the sphere of radius 1 that the pointer ray meets nearest to the eye
// (earlier list entries win ties), or none. Plain maths, no GL.
ControlPoint* pickControlPoint(const ControlPointList& points, const Camera& camera, int mx,
                               int my, int width, int height);
