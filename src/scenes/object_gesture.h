#pragma once

#include "geometry/view/camera.h"
#include "geometry/objects/patch_object.h"
#include "geometry/editing/snapping.h"
#include "geometry/base/vec3.h"

// The editing modes of the objects scene: which of its four radio buttons is pressed.
enum class EditMode { Move = 1, Rotate = 2, Scale = 3, Delete = 4 };

// What a held left button does to the picked object, chosen once at the press.
enum class GestureKind { None, Move, Rotate, Scale };
// The axis of the gesture: the horizontal plane (XZ) or the vertical (Y) for a move, the
// axis turned about or scaled along otherwise.
enum class GestureAxis { X, Y, Z, XZ };

// One press-drag-release in the objects scene. The table of which press starts which
// gesture (modifier tests compare the whole modifier state: "Ctrl" is Ctrl alone, "Alt" is
// Alt alone; any other combination counts as none):
//
//   mode   | Ctrl                     | Alt                      | none / other
//   -------+--------------------------+--------------------------+-------------------------
//   Move   | Move Y   (vertical drag) | Move XZ                  | Move XZ (horizontal drag)
//   Rotate | Rotate X (tracks y)      | Rotate Y (tracks x)      | Rotate Y (tracks x)
//   Scale  | Scale X  (tracks x)      | Scale Z  (tracks x)      | Scale Y  (tracks y)
//   Delete | None                     | None                     | None
//
// `lastPointer` is the tracked pointer coordinate (GLUT, y from the top) of the last event.
// Move begins its drag from the press position at the first motion (`begun`). The release
// ends every gesture, whatever modifiers are held by then. With snapping on at the press a
// move lands the center on the grid step that fits the view there, a rotation turns by whole
// kSnapDegrees from the press and a scaling by whole kSnapScale steps of the factor. A step
// that would carry the object beyond the model's bounds stops it there (a move at the bound,
// a turn or scaling where it was), and `stoppedAtBound` says so.
struct ObjectGesture {
  GestureKind kind = GestureKind::None;
  GestureAxis axis = GestureAxis::XZ;
  int lastPointer = 0;
  bool begun = false;  // Move only: the drag has been begun from the press
  int pressPointer = 0;     // the tracked coordinate at the press
  Vec3 startCenter;         // the object's center at the press
  float turned = 0.0f;      // degrees turned since the press
  float scaled = 1.0f;      // factor scaled by since the press
  float asked = 1.0f;       // the factor the pointer asks for, before snapping
  float gridStep = 0.0f;    // > 0: a move snaps the center to its multiples
  bool snapSteps = false;   // rotations and scalings snap
  bool stoppedAtBound = false;  // the last step was held at a bound of the model

  // True when the gesture follows the pointer's y (rotation about x, scaling along y).
  bool tracksY() const {
    return (kind == GestureKind::Rotate && axis == GestureAxis::X) ||
           (kind == GestureKind::Scale && axis == GestureAxis::Y);
  }
  // Takes `object` as it is at the press, and the snapping then (none: off), the grid step
  // fitting the view of `camera` at its center in a window `windowHeight` pixels high.
  void start(const PatchObject& object, const Snapping* snapping, const Camera& camera,
             int windowHeight);
  // Carries the gesture on to a motion to (x, y), GLUT coordinates, in a window of width x
  // height: a move drags `object` (begun from the press at pressX, pressY), a rotation turns
  // it a degree per pixel, a scaling grows or shrinks it by one step per event. No
  // re-tessellation.
  void follow(PatchObject& object, int x, int y, int pressX, int pressY, int width, int height);
};

// Scale factor for one motion event along an axis: 1.02 when the pointer went the growing
// way, its single-precision inverse when it went back, 1 when it stayed.
float scaleStep(int now, int last, bool growsWhenLarger);

// The gesture a left press at (x, y), GLUT coordinates, starts in `mode` with the modifier
// bits `modifiers` (shift 1, ctrl 2, alt 4) held.
ObjectGesture gestureForPress(EditMode mode, int modifiers, int x, int y);
