#pragma once

#include "ui/button.h"
#include "ui/window_size.h"

#include <string>
#include <vector>

// The "Help/About" page: a dark translucent panel right of the help button, its top level
// with the button's top, with sixteen lines of text on the controls and the credits.
struct HelpScreen {
  // The sixteen lines, top to bottom.
  static const std::vector<std::string>& lines();
  // The lines shown after the sixteen, on the keys and start options added since, top to
  // bottom; drawn every kAddedLineSpacing pixels, the panel growing to hold them.
  static const std::vector<std::string>& addedLines();
  // Pixels between the added lines: closer than the sixteen's 30, so that all of them fit
  // a window 768 pixels high.
  static constexpr float kAddedLineSpacing = 20.0f;
  // The panel's height in pixels: 500 for the sixteen lines and kAddedLineSpacing more for
  // each added one. It spans x 90 to 800 and hangs from the help button's top.
  static float panelHeight();
  // Draws the panel and the text next to `helpButton` (window pixels from the bottom-left)
  // into a window of the given size. Leaves GL_MODELVIEW selected with lighting and depth
  // testing enabled (inside an overlay pass: the pass's state, restored by its end).
  void draw(const WindowSize& window, const Button& helpButton) const;
};
