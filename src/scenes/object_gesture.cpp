#include "scenes/object_gesture.h"

namespace {
constexpr int kCtrl = 2;  // GLUT_ACTIVE_CTRL
constexpr int kAlt = 4;   // GLUT_ACTIVE_ALT

// Growth per scaling motion event, and its single-precision inverse for shrinking.
constexpr float kGrow = 1.02f;
constexpr float kShrink = 0.98039216f;
}  // namespace

float scaleStep(int now, int last, bool growsWhenLarger) {
  if (now == last) return 1.0f;
  return (now > last) == growsWhenLarger ? kGrow : kShrink;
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
      break;
    case GestureKind::Rotate:
      if (axis == GestureAxis::X) {
        object.rotateX(static_cast<float>(pointer - lastPointer));
      } else {
        object.rotateY(static_cast<float>(pointer - lastPointer));
      }
      break;
    case GestureKind::Scale: {
      // Window y grows downwards, so moving up grows the object along y.
      const float f = scaleStep(pointer, lastPointer, !tracksY());
      if (axis == GestureAxis::X) object.scaleBy(f, 1.0f, 1.0f);
      if (axis == GestureAxis::Y) object.scaleBy(1.0f, f, 1.0f);
      if (axis == GestureAxis::Z) object.scaleBy(1.0f, 1.0f, f);
      break;
    }
    case GestureKind::None:
      break;
  }
  lastPointer = pointer;
}

ObjectGesture gestureForPress(EditMode mode, int modifiers, int x, int y) {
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
  gesture.lastPointer = gesture.tracksY() ? y : x;
  return gesture;
}
