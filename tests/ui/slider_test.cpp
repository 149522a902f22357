#include "ui/slider.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

// Sliders 120 pixels wide and 20 high at x 30 .. 150, y 50 .. 70 from the bottom of a
// 768-pixel window: GLUT y 698 .. 718; the middle row is GLUT y 708.
const int sliderLeft = 30;
const int rowY = 708;
const int windowHeight = 768;

class SliderTest : public ::testing::Test {
 protected:
  Slider make(int minValue, int maxValue, int step) {
    Slider s;
    s.minValue = minValue;
    s.maxValue = maxValue;
    s.step = step;
    s.left = sliderLeft;
    s.bottom = 50;
    s.height = 20;
    s.width = 120;
    s.label = "Samples: ";
    s.placeAt(setting);
    return s;
  }

  int setting = 20;
};

TEST_F(SliderTest, DragWritesTheSnappedValue) {
  struct Case {
    int minValue, maxValue, step;
    int offset;     // x - left
    int expected;
  };
  const Case cases[] = {
      {6, 80, 2, 1, 6},       // leftmost inner pixel
      {6, 80, 2, 119, 80},    // rightmost inner pixel
      {6, 80, 2, 60, 42},     // middle
      {10, 360, 10, 1, 10},
      {10, 360, 10, 119, 360},
      {10, 360, 10, 60, 180},
      {5, 25, 10, 1, 0},      // min not a multiple of the step: snaps below min
  };
  for (const Case& c : cases) {
    Slider s = make(c.minValue, c.maxValue, c.step);
    EXPECT_EQ(s.dragTo(sliderLeft + c.offset, rowY, windowHeight), c.expected) << c.minValue << ".." << c.maxValue << " at " << c.offset;
    // The marker follows the pointer, not the snapped value.
    EXPECT_FLOAT_EQ(s.fraction, c.offset / 121.0f);
  }
}

TEST_F(SliderTest, EveryInnerPixelGivesAMultipleOfTheStepInRange) {
  const int ranges[][3] = {{6, 80, 2}, {10, 360, 10}, {1, 50, 1}};
  for (const auto& r : ranges) {
    Slider s = make(r[0], r[1], r[2]);
    int previous = r[0];
    for (int offset = 1; offset < 120; ++offset) {
      const std::optional<int> value = s.dragTo(sliderLeft + offset, rowY, windowHeight);
      ASSERT_TRUE(value);
      const int setting = *value;
      EXPECT_EQ(setting % r[2], 0);
      EXPECT_GE(setting, r[0]);
      EXPECT_LE(setting, r[1]);
      EXPECT_GE(setting, previous) << "values never decrease left to right";
      previous = setting;
    }
    EXPECT_EQ(previous, r[1]) << "the right end reaches the maximum";
  }
}

TEST_F(SliderTest, PointsOnOrOutsideTheOutlineChangeNothing) {
  const int points[][2] = {
      {sliderLeft, rowY}, {sliderLeft + 120, rowY},   // left and right edges
      {90, 718}, {90, 698},                           // bottom and top edges
      {10, rowY}, {90, 300},
  };
  for (const auto& p : points) {
    Slider s = make(6, 80, 2);
    const float fraction = s.fraction;
    EXPECT_EQ(s.dragTo(p[0], p[1], windowHeight), std::nullopt) << p[0] << ", " << p[1];
    EXPECT_EQ(s.fraction, fraction);
  }
}

TEST_F(SliderTest, MarkerStartsAtTheInitialSetting) {
  setting = 43;
  const Slider s = make(6, 80, 2);
  EXPECT_FLOAT_EQ(s.fraction, 0.5f);
}

}  // namespace
