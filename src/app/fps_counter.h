#pragma once

#include <cstdint>
#include <string>

// Frames-per-second measurement: the rate is sampled once every 50 frames from the process
// clock (milliseconds), so it costs nothing in the other frames.
struct FpsCounter {
  static constexpr std::uint32_t framesPerSample = 50;

  std::uint32_t frameCount = 0;     // frames drawn so far
  float fps = 0.0f;                 // rate of the last sample, frames per second
  long long lastSampleTicks = 0;    // clock (ms) of the last sample or of the start

  // Counts one frame drawn at clock `nowTicks` (ms). Every 50th frame sets `fps` to 50 over
  // the seconds since the last sample (kept as it was when no time has passed) and restarts
  // the interval. Returns true when this frame took a sample.
  bool countFrame(long long nowTicks);
};

// The FPS line's text: "FPS: " followed by the rate in the label number format.
std::string fpsLineText(float fps);
