#pragma once

#include "ui/window_size.h"

#include <string>

// A labelled rectangle used as push button, toggle and tab. It holds no state of its own:
// its owner keeps what it shows and tells it when drawing whether it is pressed; a press on it
// (hitTest) is the owner's to act on.
// Rectangle in window pixels, `bottom` counted from the bottom edge of the window.
struct Button {
  int left = 0;
  int bottom = 0;
  int width = 0;
  int height = 0;
  std::string label;
  // The label shown while pressed, for a toggle that names the action a next click takes
  // ("Show Faces" / "Hide Faces"); empty: `label` either way.
  std::string pressedLabel;

  // True when the pointer (x, y), y from the top as GLUT delivers it, lies strictly inside;
  // `windowHeight` (pixels) is the height of the window the pointer is in.
  bool hitTest(int x, int y, int windowHeight) const;
  // The label shown when the button is drawn pressed or not.
  const std::string& shownLabel(bool pressed) const {
    return pressed && !pressedLabel.empty() ? pressedLabel : label;
  }
  // Draws the translucent rectangle (green when `pressed`, grey otherwise) and the label shown
  // into a window of the given size.
  void draw(const WindowSize& window, bool pressed) const;
};

// A button with the given rectangle (window pixels, `bottom` from the bottom edge of the
// window) and, optionally, the label it shows while pressed.
Button makeButton(const std::string& label, int left, int bottom, int width, int height,
                  const std::string& pressedLabel = "");

// True when (x, y), y from the top, lies strictly inside the rectangle whose bottom edge
// is counted from the bottom of a window `windowHeight` pixels high. Outline pixels are outside.
bool insideRect(int left, int bottom, int width, int height, int x, int y, int windowHeight);
