#pragma once

#include "ui/window_size.h"

#include <string>

// A labelled rectangle with a pressed flag, used as push button, toggle and tab.
// Rectangle in window pixels, `bottom` counted from the bottom edge of the window.
struct Button {
  int left = 0;
  int bottom = 0;
  int width = 0;
  int height = 0;
  bool pressed = false;
  std::string label;

  // True when the pointer (x, y), y from the top as GLUT delivers it, lies strictly inside;
  // `windowHeight` (pixels) is the height of the window the pointer is in.
  bool hitTest(int x, int y, int windowHeight) const;
  // Draws the translucent rectangle (green when pressed, grey otherwise) and the label into a
  // window of the given size.
  void draw(const WindowSize& window) const;
};

// A button with the given rectangle (window pixels, `bottom` from the bottom edge of the window).
Button makeButton(const std::string& label, int left, int bottom, int width, int height,
                  bool pressed);

// True when (x, y), y from the top, lies strictly inside the rectangle whose bottom edge
// is counted from the bottom of a window `windowHeight` pixels high. Outline pixels are outside.
bool insideRect(int left, int bottom, int width, int height, int x, int y, int windowHeight);
