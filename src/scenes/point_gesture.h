#pragma once

#include "geometry/view/camera.h"
#include "geometry/editing/control_point.h"
#include "geometry/editing/snapping.h"

// How the held point follows the pointer: in the plane of constant z (XY) or x (ZY), in the
// horizontal plane (XZ), or along the vertical (Y).
enum class PointDrag { XY, ZY, XZ, Y };

// One press-drag-release of a control point, shared by every scene that edits points. Each
// event is settled when it arrives: the press picks at once, each motion moves the point at
// once, the release ends everything the press started.
//
//   state    | event                 | action                                  | next
//   ---------+-----------------------+-----------------------------------------+---------
//   idle     | press over a point    | select and highlight it                 | pressed
//   idle     | press elsewhere       | nothing                                 | idle
//   idle     | motion                | nothing                                 | idle
//   pressed  | motion                | begin the drag from the press position, | dragging
//            |                       | then step it to the pointer             |
//   dragging | motion                | step the drag to the pointer            | dragging
//   pressed, | release, or the scene | end the point's drags, clear the        | idle
//   dragging | drops the point       | highlight and the selection             |
//
// A drag whose grab is refused (the pointer ray cannot reach its plane) keeps trying from
// the press position at every motion of the same gesture, never after the release. With
// snapping on at the press, the coordinates the drag moves land on the grid step that fits
// the view at the point (gridStepFor). A step that would take the point beyond the model's
// range (geometry/model_bounds.h) stops it at the bound, and `stoppedAtBound` says so until
// the release; a scene that stops it at a bound of its own sets the flag as well.
class PointGesture {
 public:
  enum class State { Idle, Pressed, Dragging };

  State state = State::Idle;
  ControlPoint* point = nullptr;  // the held point, not owned; none while idle
  PointDrag drag = PointDrag::XY;
  int pressPosition[2] = {0, 0};  // GLUT coordinates (y from the top)
  float gridStep = 0.0f;          // > 0: the moved coordinates snap to its multiples
  bool stoppedAtBound = false;    // the last step was held at a bound

  // A press at (x, y), GLUT coordinates, in a window of width x height pixels: picks the
  // nearest point under the pointer now. Returns it, or none (the gesture stays idle).
  // `snapping` (none: off) is read at the press.
  ControlPoint* press(const ControlPointList& points, const Camera& camera, int x, int y,
                      int width, int height, PointDrag drag, const Snapping* snapping = nullptr);
  // Pointer motion to (x, y), GLUT coordinates: begins or steps the drag. True when a point
  // is held (and so may have moved).
  bool motion(int x, int y);
  // The button came up: ends the gesture.
  void release();
  // True while a point is held.
  bool holding() const { return point != nullptr; }
  // True while a held point is being dragged (it has had a motion).
  bool dragging() const { return point != nullptr && state == State::Dragging; }
};
