#include "scenes/object_gesture.h"

#include <gtest/gtest.h>

namespace {

constexpr int kShift = 1, kCtrl = 2, kAlt = 4;

// The whole (mode x modifier state -> gesture) table, and which pointer coordinate each
// gesture tracks from the press.
TEST(GestureForPress, ModeAndExactModifierStateChooseTheGesture) {
  struct Case {
    EditMode mode;
    int modifiers;
    GestureKind kind;
    GestureAxis axis;
    bool tracksY;
  };
  const Case cases[] = {
      {EditMode::Move, 0, GestureKind::Move, GestureAxis::XZ, false},
      {EditMode::Move, kCtrl, GestureKind::Move, GestureAxis::Y, false},
      {EditMode::Move, kAlt, GestureKind::Move, GestureAxis::XZ, false},
      {EditMode::Move, kCtrl | kShift, GestureKind::Move, GestureAxis::XZ, false},
      {EditMode::Move, kShift, GestureKind::Move, GestureAxis::XZ, false},
      {EditMode::Rotate, 0, GestureKind::Rotate, GestureAxis::Y, false},
      {EditMode::Rotate, kCtrl, GestureKind::Rotate, GestureAxis::X, true},
      {EditMode::Rotate, kAlt, GestureKind::Rotate, GestureAxis::Y, false},
      {EditMode::Rotate, kCtrl | kShift, GestureKind::Rotate, GestureAxis::Y, false},
      {EditMode::Scale, 0, GestureKind::Scale, GestureAxis::Y, true},
      {EditMode::Scale, kCtrl, GestureKind::Scale, GestureAxis::X, false},
      {EditMode::Scale, kAlt, GestureKind::Scale, GestureAxis::Z, false},
      {EditMode::Scale, kCtrl | kAlt, GestureKind::Scale, GestureAxis::Y, true},
      {EditMode::Scale, kAlt | kShift, GestureKind::Scale, GestureAxis::Y, true},
      {EditMode::Delete, 0, GestureKind::None, GestureAxis::XZ, false},
      {EditMode::Delete, kCtrl, GestureKind::None, GestureAxis::XZ, false},
      {EditMode::Delete, kAlt, GestureKind::None, GestureAxis::XZ, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "mode " << static_cast<int>(c.mode) << " modifiers "
                                      << c.modifiers);
    const ObjectGesture g = gestureForPress(c.mode, c.modifiers, 300, 200);
    EXPECT_EQ(g.kind, c.kind);
    EXPECT_EQ(g.axis, c.axis);
    EXPECT_EQ(g.tracksY(), c.tracksY);
    EXPECT_FALSE(g.begun);
    if (c.kind != GestureKind::None) { EXPECT_EQ(g.lastPointer, c.tracksY ? 200 : 300); }
  }
}

}  // namespace
