#pragma once

#include "app/camera.h"
#include "geometry/vec3.h"

#include <deque>
#include <memory>

// One constrained drag of a control point. Mouse positions are window pixels with y from
// the bottom. States: idle -> begin pending -> grabbed -> step pending -> grabbed ...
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
  void draw();
};

using ControlPointList = std::deque<std::unique_ptr<ControlPoint>>;

// Selection-mode pick at the press position (mx, my), y from the top: the point whose hit
// has the smallest depth, or none. Call under the camera's modelview matrix.
ControlPoint* pickControlPoint(const ControlPointList& points, int mx, int my);
// Names every point by its list position and draws it (used by the pick pass).
void drawForPick(const ControlPointList& points);
