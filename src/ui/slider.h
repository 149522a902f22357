#pragma once

#include "ui/number_label.h"
#include "ui/window_size.h"

#include <optional>
#include <string>

// A labelled bar over an integer setting that its owner keeps, with a range and a step. The
// slider holds where its marker stands; the owner reads the value a drag gives and hands
// the value to show when drawing.
// Rectangle in window pixels, `bottom` counted from the bottom edge of the window.
struct Slider {
  int minValue = 0;
  int maxValue = 1;
  int step = 1;
  int left = 0;
  int bottom = 0;
  int height = 0;
  int width = 0;
  std::string label;
  float fraction = 0.0f;   // marker position along the bar, 0 to 1
  mutable NumberLabel shownText;  // "label value" as last drawn

  // Places the marker at `value`: (value - min) / (max - min).
  void placeAt(int value);
  // If (x, y), y from the top of a window `windowHeight` pixels high, is on the slider: moves
  // the marker there and returns the snapped value; otherwise changes nothing and returns
  // nothing.
  std::optional<int> dragTo(int x, int y, int windowHeight);
  // Draws the bar, the white marker and "label value" into a window of the given size.
  void draw(const WindowSize& window, int value) const;
};

// A slider over [minValue, maxValue] in steps of `step` with the given rectangle (window
// pixels, `bottom` from the bottom edge); the marker starts at `value`.
Slider makeSlider(const std::string& label, int left, int bottom, int width, int height,
                  int minValue, int maxValue, int step, int value);

// The value a slider writes for a marker at `fraction`: the range stretched by one step,
// truncated toward zero, then dropped to the multiple of `step` at or below it.
int sliderValue(float fraction, int minValue, int maxValue, int step);
