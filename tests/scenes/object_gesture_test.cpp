#include "scenes/object_gesture.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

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

// One patch of 16 distinct points, none on an axis through its center.
std::array<Vec3, 16> probePoints() {
  std::array<Vec3, 16> points;
  for (int k = 0; k < 16; ++k) {
    points[k] = {static_cast<float>(k % 4) + 0.5f, 0.25f * static_cast<float>(k), static_cast<float>(k / 4)};
  }
  return points;
}

// A motion carries a rotation on by a degree per pixel and a scaling by one step per event,
// the way the pointer went; the tracked coordinate is remembered for the next motion.
TEST(ObjectGestureFollow, RotationAndScalingFollowThePointer) {
  Camera camera;
  const struct {
    const char* what;
    EditMode mode;
    int modifiers;
    int x, y;  // the motion, after a press at (300, 200)
    std::function<void(PatchObject&)> expected;
  } cases[] = {
      {"rotate about y, 10 px right", EditMode::Rotate, 0, 310, 200,
       [](PatchObject& o) { o.rotateY(10.0f); }},
      {"rotate about x, 4 px down", EditMode::Rotate, kCtrl, 300, 204,
       [](PatchObject& o) { o.rotateX(4.0f); }},
      {"scale along y, pointer up", EditMode::Scale, 0, 300, 150,
       [](PatchObject& o) { o.scaleBy(1.0f, 1.02f, 1.0f); }},
      {"scale along y, pointer down", EditMode::Scale, 0, 300, 260,
       [](PatchObject& o) { o.scaleBy(1.0f, 0.98039216f, 1.0f); }},
      {"scale along x, pointer right", EditMode::Scale, kCtrl, 390, 200,
       [](PatchObject& o) { o.scaleBy(1.02f, 1.0f, 1.0f); }},
      {"scale along z, pointer left", EditMode::Scale, kAlt, 250, 200,
       [](PatchObject& o) { o.scaleBy(1.0f, 1.0f, 0.98039216f); }},
      {"scale, pointer still on the tracked axis", EditMode::Scale, 0, 340, 200,
       [](PatchObject&) {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PatchObject object(probePoints(), camera);
    PatchObject expected(probePoints(), camera);
    ObjectGesture gesture = gestureForPress(c.mode, c.modifiers, 300, 200);
    gesture.follow(object, c.x, c.y, 300, 200, 800, 600);
    c.expected(expected);
    for (int k = 0; k < 16; ++k) {
      EXPECT_EQ(*object.patches[0]->controlPoint(k / 4, k % 4),
                *expected.patches[0]->controlPoint(k / 4, k % 4));
    }
    EXPECT_EQ(gesture.lastPointer, gesture.tracksY() ? c.y : c.x);
  }
}

// Snapped, a rotation turns by whole 15 degrees from the press, a scaling by whole tenths of
// the factor, and a move lands the center on the grid; the step since the press is kept for
// the line beside the pointer.
TEST(ObjectGestureFollow, SnappingTurnsScalesAndMovesInWholeSteps) {
  Camera camera;
  const Snapping on{true};
  {
    PatchObject object(probePoints(), camera);
    PatchObject expected(probePoints(), camera);
    ObjectGesture gesture = gestureForPress(EditMode::Rotate, 0, 300, 200);
    gesture.start(object, &on, camera, 600);
    for (const int x : {305, 308, 310, 322, 338}) gesture.follow(object, x, 200, 300, 200, 800, 600);
    EXPECT_EQ(gesture.turned, 45.0f);  // 38 pixels: 2.53 steps of 15, to the nearest: 3
    expected.rotateY(15.0f);
    expected.rotateY(15.0f);
    expected.rotateY(15.0f);
    for (int k = 0; k < 16; ++k) {
      const Vec3 a = *object.patches[0]->controlPoint(k / 4, k % 4);
      const Vec3 b = *expected.patches[0]->controlPoint(k / 4, k % 4);
      EXPECT_NEAR(a.x, b.x, 1e-5);
      EXPECT_NEAR(a.z, b.z, 1e-5);
    }
  }
  {
    PatchObject object(probePoints(), camera);
    const float height = object.boundsMax.y - object.boundsMin.y;
    ObjectGesture gesture = gestureForPress(EditMode::Scale, 0, 300, 200);
    gesture.start(object, &on, camera, 600);
    for (int y = 199; y >= 190; --y) gesture.follow(object, 300, y, 300, 200, 800, 600);
    // Ten steps of 1.02 ask for 1.219: scaled by 1.2.
    EXPECT_FLOAT_EQ(gesture.scaled, 1.2f);
    object.computeBounds();
    EXPECT_NEAR(object.boundsMax.y - object.boundsMin.y, 1.2f * height, 1e-4);
  }
  {
    camera.position = {0, 40, -60};
    camera.yaw = 90;
    camera.pitch = -30;
    PatchObject object(probePoints(), camera);
    ObjectGesture gesture = gestureForPress(EditMode::Move, 0, 400, 300);
    gesture.start(object, &on, camera, 600);
    ASSERT_GT(gesture.gridStep, 0.0f);
    gesture.follow(object, 430, 320, 400, 300, 800, 600);
    gesture.follow(object, 470, 350, 400, 300, 800, 600);
    EXPECT_EQ(std::fmod(object.center.x, gesture.gridStep), 0.0f) << object.center.x;
    EXPECT_EQ(std::fmod(object.center.z, gesture.gridStep), 0.0f) << object.center.z;
    EXPECT_NE(object.center, gesture.startCenter);
  }
}

}  // namespace
