#include "app/fps_counter.h"

#include "ui/overlay_text.h"

bool FpsCounter::countFrame(long long nowTicks) {
  ++frameCount;
  if (frameCount % framesPerSample != 0) return false;
  const float elapsedSeconds = static_cast<float>(static_cast<double>(nowTicks - lastSampleTicks) / 1000.0);
  // 50 frames within one clock tick: no measurable interval, keep the last rate.
  if (elapsedSeconds > 0.0f) fps = static_cast<float>(framesPerSample) / elapsedSeconds;
  lastSampleTicks = nowTicks;
  return true;
}

std::string fpsLineText(float fps) { return "FPS: " + formatNumber(fps); }
