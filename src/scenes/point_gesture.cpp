/*
 * Carries one held control point from press to release. A press picks the point and stores the
 * start position and grid step, which later motions read. Each motion drags the point, then snaps
 * it, then clamps it, so the bound has the last word over the grid. Release resets that shared
 * state.
 */
#include "scenes/point_gesture.h"

#include "geometry/base/model_bounds.h"
#include "platform/window_system.h"

ControlPoint* PointGesture::press(const ControlPointList& points, const Camera& camera, int x,
                                  int y, int width, int height, PointDrag dragKind,
                                  const Snapping* snapping) {
  // Ends a gesture still open, so a press that misses also leaves nothing held.
  release();
  ControlPoint* hit = pickControlPoint(points, camera, x, y, width, height);
  if (!hit) return nullptr;
  point = hit;
  point->selected = true;
  drag = dragKind;
  pressPosition[0] = x;
  pressPosition[1] = y;
  state = State::Pressed;
  gridStep = 0.0f;
  if (snapping && snapping->on) {
    // Depth is measured along the viewing direction, not as straight-line distance to the camera.
    const float depth = dot(point->position - camera.position, camera.direction());
    gridStep = gridStepFor(depth, camera.fov, height);
  }
  return point;
}

bool PointGesture::motion(int x, int y) {
  if (!point) return false;
  const int width = windowWidth();
  const int height = windowHeight();
  if (state == State::Pressed) {
    switch (drag) {
      // Anchored at the press, so movement before the first motion event still counts.
      case PointDrag::XY: point->beginDragXY(pressPosition[0], pressPosition[1], width, height); break;
      case PointDrag::ZY: point->beginDragZY(pressPosition[0], pressPosition[1], width, height); break;
      case PointDrag::XZ: point->beginDragXZ(pressPosition[0], pressPosition[1], width, height); break;
      case PointDrag::Y: point->beginDragY(pressPosition[0], pressPosition[1], width, height); break;
    }
    state = State::Dragging;
  }
  switch (drag) {
    case PointDrag::XY: point->dragXY(x, y, width, height); break;
    case PointDrag::ZY: point->dragZY(x, y, width, height); break;
    case PointDrag::XZ: point->dragXZ(x, y, width, height); break;
    case PointDrag::Y: point->dragY(x, y, width, height); break;
  }
  if (gridStep > 0.0f) {
    // The coordinates the drag moves, on the grid; the one its plane holds stays.
    Vec3& p = point->position;
    const bool movesX = drag == PointDrag::XY || drag == PointDrag::XZ;
    // Every kind except XZ moves y: XY gives x and y, Y gives y alone.
    const bool movesY = drag != PointDrag::XZ;
    const bool movesZ = drag == PointDrag::ZY || drag == PointDrag::XZ;
    if (movesX) p.x = snapToStep(p.x, gridStep);
    if (movesY) p.y = snapToStep(p.y, gridStep);
    if (movesZ) p.z = snapToStep(p.z, gridStep);
  }
  // Never beyond the model's range: the point stops at the bound.
  const Vec3 held = clampToModelRange(point->position);
  // Compared before the write below, which would make both sides equal.
  stoppedAtBound = !(held == point->position);
  point->position = held;
  return true;
}

void PointGesture::release() {
  if (point) {
    // Must run before the pointer is cleared.
    point->endDrags();
    point->selected = false;
  }
  point = nullptr;
  state = State::Idle;
  gridStep = 0.0f;
  stoppedAtBound = false;
}
