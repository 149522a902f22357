/*
 * Drives FpsCounter with hand-picked millisecond clocks, so rates come out exactly without drawing
 * or waiting. The counting tests set lastSampleTicks, feed frames through countFrames and check
 * that a fiftieth frame takes a sample: 50 frames over the seconds since the previous one.
 */
#include "app/fps_counter.h"

#include <gtest/gtest.h>

namespace {

// Counts `frames` frames, all drawn at clock `ticks`; returns how many took a sample.
int countFrames(FpsCounter& counter, int frames, long long ticks) {
  int samples = 0;
  for (int i = 0; i < frames; ++i) samples += counter.countFrame(ticks) ? 1 : 0;
  return samples;
}

TEST(FpsCounter, ReadsZeroUntilTheFiftiethFrame) {
  FpsCounter counter;
  counter.lastSampleTicks = 1000;
  EXPECT_EQ(countFrames(counter, 49, 1900), 0);
  EXPECT_EQ(counter.fps, 0.0f);
  EXPECT_EQ(counter.lastSampleTicks, 1000);
  EXPECT_EQ(fpsLineText(counter.fps), "FPS: 0");
  EXPECT_TRUE(counter.countFrame(2000));
  EXPECT_FLOAT_EQ(counter.fps, 50.0f);
  EXPECT_EQ(counter.lastSampleTicks, 2000);
}

TEST(FpsCounter, RateIsFiftyFramesOverTheSecondsSinceTheLastSample) {
  struct Case {
    long long start;
    long long end;
    float expected;
  };
  // Start, end, rate: 5000 to 5800 is 0.8 s, and 50 / 0.8 = 62.5.
  const Case cases[] = {
      {0, 1000, 50.0f}, {5000, 5800, 62.5f}, {0, 840, 59.52381f}, {100, 103, 16666.666f},
      {0, 10000, 5.0f},
  };
  for (const Case& c : cases) {
    FpsCounter counter;
    counter.lastSampleTicks = c.start;
    EXPECT_EQ(countFrames(counter, 50, c.end), 1);
    EXPECT_NEAR(counter.fps, c.expected, c.expected * 1e-5f) << c.start << " to " << c.end;
  }
}

TEST(FpsCounter, EachSampleMeasuresFromThePreviousOne) {
  FpsCounter counter;
  counter.lastSampleTicks = 0;
  countFrames(counter, 50, 500);    // 100 fps
  // Frames 51 to 99 take no sample, so the rate from frame 50 still stands until frame 100.
  countFrames(counter, 49, 1400);
  EXPECT_FLOAT_EQ(counter.fps, 100.0f);
  EXPECT_TRUE(counter.countFrame(1500));  // 50 frames in the 1000 ms since the last sample
  EXPECT_FLOAT_EQ(counter.fps, 50.0f);
  EXPECT_EQ(counter.frameCount, 100u);
}

TEST(FpsCounter, NoElapsedTimeKeepsTheLastRate) {
  FpsCounter counter;
  counter.lastSampleTicks = 0;
  countFrames(counter, 50, 2000);   // 25 fps
  // This batch ends on the tick of the last sample. Its fiftieth frame still counts as a sample,
  // but 0 ms gives no rate, so 25 stays.
  EXPECT_EQ(countFrames(counter, 50, 2000), 1);
  EXPECT_FLOAT_EQ(counter.fps, 25.0f);
  EXPECT_EQ(counter.lastSampleTicks, 2000);
}

TEST(FpsCounter, LineTextUsesTheLabelNumberFormat) {
  EXPECT_EQ(fpsLineText(59.52381f), "FPS: 59.5238");
  EXPECT_EQ(fpsLineText(60.0f), "FPS: 60");
  EXPECT_EQ(fpsLineText(1234567.0f), "FPS: 1.23457e+06");
}

}  // namespace
