/*
 * Builds the text beside the pointer by joining pieces in a fixed order: the position, then the
 * grid or the step since the press, then the bound notice. Both gesture texts start with
 * positionText, so their coordinates read alike.
 */
#include "scenes/drag_readout.h"

#include "ui/overlay_text.h"

namespace {

// Added while the last step was held at a bound of the model.
const char* const kStoppedText = ", stopped at the bound";

}  // namespace

std::string positionText(const Vec3& p) {
  return "(" + readoutNumber(p.x) + ", " + readoutNumber(p.y) + ", " + readoutNumber(p.z) + ")";
}

std::string pointDragText(const PointGesture& gesture) {
  // Without a held point the text is empty, as the position below is read through that pointer.
  if (!gesture.point) return {};
  std::string text = positionText(gesture.point->position);
  if (gesture.gridStep > 0.0f) text += " on a grid of " + formatNumber(gesture.gridStep);
  if (gesture.stoppedAtBound) text += kStoppedText;
  return text;
}

std::string objectDragText(const ObjectGesture& gesture, const PatchObject& object) {
  const char* axis = gesture.axis == GestureAxis::X   ? "x"
                     : gesture.axis == GestureAxis::Y ? "y"
                                                      : "z";
  std::string text = positionText(object.center) + "  ";
  switch (gesture.kind) {
    case GestureKind::Move:
      // Measured from the press, not the last motion: a center gone from (-55, 10, 60) to (-50,
      // 10, 50) reads (5, 0, -10).
      text += "moved by " + positionText(object.center - gesture.startCenter);
      if (gesture.gridStep > 0.0f) text += " on a grid of " + formatNumber(gesture.gridStep);
      break;
    case GestureKind::Rotate:
      text += "turned by " + readoutNumber(gesture.turned) + " about " + axis;
      break;
    case GestureKind::Scale:
      text += "scaled by " + readoutNumber(gesture.scaled) + " along " + axis;
      break;
    case GestureKind::None:
      break;
  }
  if (gesture.stoppedAtBound) text += kStoppedText;
  return text;
}
