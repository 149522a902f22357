#include "scenes/object_gesture.h"

namespace {
constexpr int kCtrl = 2;  // GLUT_ACTIVE_CTRL
constexpr int kAlt = 4;   // GLUT_ACTIVE_ALT

// Growth per scaling motion event, and its single-precision inverse for shrinking.
constexpr float kGrow = 1.02f;
// 1 / 1.02 is about 0.98039216, so a step out and a step back multiply to 1 within rounding.
constexpr float kShrink = 0.98039216f;
}  // namespace

float scaleStep(int now, int last, bool growsWhenLarger) {
  if (now == last) return 1.0f;
  // Moving up from y = 100 to y = 95 with growsWhenLarger false gives (95 > 100) == false, which
  // is true, so the object grows.
  return (now > last) == growsWhenLarger ? kGrow : kShrink;
}

void ObjectGesture::start(const PatchObject& object, const Snapping* snapping,
                          const Camera& camera, int windowHeight) {
  startCenter = object.center;
  const bool on = snapping && snapping->on && kind != GestureKind::None;
  snapSteps = on;
  gridStep = 0.0f;
  if (on && kind == GestureKind::Move) {
    // Depth is measured along the viewing direction, not straight from the camera to the center.
    const float depth = dot(object.center - camera.position, camera.direction());
    gridStep = gridStepFor(depth, camera.fov, windowHeight);
  }
}

void ObjectGesture::follow(PatchObject& object, int x, int y, int pressX, int pressY, int width,
                           int height) {
  const int pointer = tracksY() ? y : x;
  switch (kind) {
    case GestureKind::Move:
      if (axis == GestureAxis::Y) {
        if (!begun) object.beginDragY(static_cast<float>(pressX), static_cast<float>(pressY), width, height);
        object.dragY(x, y, width, height);
      } else {
        if (!begun) object.beginDragXZ(static_cast<float>(pressX), static_cast<float>(pressY), width, height);
        object.dragXZ(x, y, width, height);
      }
      begun = true;
      if (gridStep > 0.0f) {
        // The center on the grid: moved to the origin and out again, so that it lands there
        // exactly.
        const Vec3 c = object.center;
        Vec3 target = c;
        if (axis == GestureAxis::Y) {
          target.y = snapToStep(c.y, gridStep);
        } else {
          target.x = snapToStep(c.x, gridStep);
          target.z = snapToStep(c.z, gridStep);
        }
        const bool held = object.heldAtBound;
        if (isFinite(target) && !(target == c)) object.moveCenterTo(target);
        object.heldAtBound = object.heldAtBound || held;
      }
      break;
    case GestureKind::Rotate: {
      // A degree per pixel; snapped, whole steps of the turn since the press.
      float turn = static_cast<float>(pointer - lastPointer);
      if (snapSteps) turn = snapToStep(static_cast<float>(pointer - pressPointer), kSnapDegrees) - turned;
      if (!snapSteps || turn != 0.0f) {
        // A turn that would carry the object beyond the model's range is refused.
        const bool done = axis == GestureAxis::X ? object.rotateX(turn) : object.rotateY(turn);
        if (!done) turn = 0.0f;
      }
      turned += turn;
      break;
    }
    case GestureKind::Scale: {
      // Window y grows downwards, so moving up grows the object along y.
      const float step = scaleStep(pointer, lastPointer, !tracksY());
      float f = step;
      float want = scaled * step;
      if (snapSteps) {
        want = snapScale(asked * step);
        f = want / scaled;
        if (f == 1.0f) {
          asked *= step;
          break;
        }
      }
      // A scaling beyond the model's bounds is refused: the factor stays where it stopped.
      const bool done = axis == GestureAxis::X   ? object.scaleBy(f, 1.0f, 1.0f)
                        : axis == GestureAxis::Y ? object.scaleBy(1.0f, f, 1.0f)
                                                 : object.scaleBy(1.0f, 1.0f, f);
      if (done) {
        asked *= step;
        scaled = want;
      }
      break;
    }
    case GestureKind::None:
      break;
  }
  stoppedAtBound = object.heldAtBound;
  lastPointer = pointer;
}

ObjectGesture gestureForPress(EditMode mode, int modifiers, int x, int y) {
  // The test is for equality, not for a bit: Ctrl with Shift is 3 and gives the plain gesture.
  const bool ctrl = modifiers == kCtrl;
  const bool alt = modifiers == kAlt;
  ObjectGesture gesture;
  switch (mode) {
    case EditMode::Move:
      gesture.kind = GestureKind::Move;
      gesture.axis = ctrl ? GestureAxis::Y : GestureAxis::XZ;
      break;
    case EditMode::Rotate:
      gesture.kind = GestureKind::Rotate;
      gesture.axis = ctrl ? GestureAxis::X : GestureAxis::Y;
      break;
    case EditMode::Scale:
      gesture.kind = GestureKind::Scale;
      gesture.axis = ctrl ? GestureAxis::X : alt ? GestureAxis::Z : GestureAxis::Y;
      break;
    case EditMode::Delete:
      return gesture;
  }
  // tracksY reads kind and axis, so both must be set before this line.
  gesture.lastPointer = gesture.tracksY() ? y : x;
  gesture.pressPointer = gesture.lastPointer;
  return gesture;
}
