/*
 * Checks the text shown during a drag: the current position, then the move, turn or scale since
 * the press, and the grid if one is set. The object gestures are started on a real object, but
 * their results are partly written straight into the gesture, without mouse motion.
 */
#include "scenes/drag_readout.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// x counts 0..3 within a row and z counts 0..3 over the rows, which puts the middle at (1.5, 0,
// 1.5).
std::array<Vec3, 16> flatPatch() {
  std::array<Vec3, 16> points;
  for (int k = 0; k < 16; ++k) points[k] = {static_cast<float>(k % 4), 0.0f, static_cast<float>(k / 4)};
  return points;
}

// The line beside the pointer: the position rounded to thousandths (no "-0"), and for
// objects the step since the press.
TEST(DragReadout, PositionAndStepInTheLabelFormat) {
  EXPECT_EQ(positionText({12.5f, 33.13972f, -1.0f}), "(12.5, 33.14, -1)");
  EXPECT_EQ(positionText({45.0f, -0.0f, 1.0f}), "(45, 0, 1)");
  EXPECT_EQ(positionText({45.00002f, -0.0001f, 0.99996f}), "(45, 0, 1)");

  Camera camera;
  PatchObject object(flatPatch(), camera);  // center (1.5, 0, 1.5)
  ObjectGesture move = gestureForPress(EditMode::Move, 0, 0, 0);
  // Started before the translation, so the step is measured from (1.5, 0, 1.5): 1.5 + 5 = 6.5 and
  // 1.5 - 10 = -8.5.
  move.start(object, nullptr, camera, 768);
  object.translate(5.0f, 0.0f, -10.0f);
  EXPECT_EQ(objectDragText(move, object), "(6.5, 0, -8.5)  moved by (5, 0, -10)");
  move.gridStep = 5.0f;
  EXPECT_EQ(objectDragText(move, object), "(6.5, 0, -8.5)  moved by (5, 0, -10) on a grid of 5");

  ObjectGesture turn = gestureForPress(EditMode::Rotate, 2, 0, 0);  // Ctrl: about x
  turn.start(object, nullptr, camera, 768);
  // Set by hand, so the object itself stays where the move left it.
  turn.turned = 45.0f;
  EXPECT_EQ(objectDragText(turn, object), "(6.5, 0, -8.5)  turned by 45 about x");

  ObjectGesture scale = gestureForPress(EditMode::Scale, 4, 0, 0);  // Alt: along z
  scale.start(object, nullptr, camera, 768);
  scale.scaled = 1.2f;
  EXPECT_EQ(objectDragText(scale, object), "(6.5, 0, -8.5)  scaled by 1.2 along z");
}

TEST(DragReadout, APointGestureShowsItsPointAndGrid) {
  Camera camera;
  ControlPoint point({1, 2, 3}, 0, camera);
  PointGesture gesture;
  // With no point held there is nothing to describe, and the text is empty.
  EXPECT_EQ(pointDragText(gesture), "");
  gesture.point = &point;
  EXPECT_EQ(pointDragText(gesture), "(1, 2, 3)");
  gesture.gridStep = 10.0f;
  EXPECT_EQ(pointDragText(gesture), "(1, 2, 3) on a grid of 10");
}

}  // namespace
