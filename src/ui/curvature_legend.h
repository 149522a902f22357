#pragma once

#include "ui/window_size.h"

#include <array>
#include <string>

// The legend of the curvature colours: a bar running from blue (-range) through white (0) to
// red (+range), with the end values in the label number format left and right of it, the
// left label's baseline at (left, bottom), window pixels from the bottom-left corner. The
// bar spans x from left + kBarOffset to left + kBarOffset + kBarWidth. Inside an overlay
// pass it goes to the pass's batch; on its own it leaves the state drawText leaves.
class CurvatureLegend {
 public:
  static constexpr int kBarOffset = 80;  // from the left label to the bar, pixels
  static constexpr int kBarWidth = 200;  // pixels
  static constexpr int kBarHeight = 12;  // pixels
  static constexpr int kSteps = 40;      // colour steps along the bar

  // Draws it for the colour range `range` (> 0; 0 shows a white bar labelled 0 and 0), with
  // `note` (where the range comes from) after the right label.
  static void draw(const WindowSize& window, int left, int bottom, float range,
                   const std::string& note = {});
  // The labels of the two ends, -range and range to three significant digits ("0" and "0"
  // for a range that is not positive).
  static std::array<std::string, 2> labels(float range);
};
