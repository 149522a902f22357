#include "scenes/object_gesture.h"

namespace {
constexpr int kCtrl = 2;  // GLUT_ACTIVE_CTRL
constexpr int kAlt = 4;   // GLUT_ACTIVE_ALT
}  // namespace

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
