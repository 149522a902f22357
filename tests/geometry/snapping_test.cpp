#include "geometry/editing/snapping.h"

#include <gtest/gtest.h>

namespace {

TEST(SnapToStep, NearestMultipleOfTheStep) {
  const struct {
    float value, step, snapped;
  } cases[] = {
      {12.4f, 1, 12},    {12.5f, 1, 13},    {-12.5f, 1, -13},  {-0.4f, 1, 0},
      {33.1397f, 5, 35}, {32.4f, 5, 30},    {-2.6f, 5, -5},    {2.5f, 5, 5},
      {44.9f, 10, 40},   {45.0f, 10, 50},   {-1234.5f, 10, -1230}, {0, 10, 0},
      {1e7f, 5, 1e7f},   {95, 15, 90},      {-97.6f, 15, -105}, {7.4f, 15, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(snapToStep(c.value, c.step), c.snapped) << c.value << " by " << c.step;
  }
  // A step of 0 snaps nothing.
  EXPECT_EQ(snapToStep(3.3f, 0.0f), 3.3f);
}

TEST(SnapScale, TenthsAndNeverBelowOneTenth) {
  const struct {
    float factor, snapped;
  } cases[] = {{1.0f, 1.0f}, {1.04f, 1.0f}, {1.06f, 1.1f}, {2.349f, 2.3f},
               {0.26f, 0.3f}, {0.04f, 0.1f}, {0.0f, 0.1f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(snapScale(c.factor), c.snapped) << c.factor;
}

// The step fits the view: fine close up, coarse far away, for a 45-degree view 768 rows high
// (one unit spans 12 pixels at about 77.3 units, five at about 386).
TEST(GridStepFor, TheSmallestStepSpanningTwelvePixels) {
  const struct {
    float distance, step;
  } cases[] = {{20, 1}, {77, 1}, {78, 5}, {141, 5}, {386, 5}, {387, 10}, {5000, 10}, {0, 1}};
  for (const auto& c : cases) {
    EXPECT_EQ(gridStepFor(c.distance, 45.0f, 768), c.step) << c.distance;
  }
  EXPECT_EQ(gridStepFor(100, 45.0f, 0), 1.0f);
}

}  // namespace
