#pragma once

#include "ui/button.h"

#include <string>
#include <vector>

// The "Help/About" page: a dark translucent panel right of the help button, its top level
// with the button's top, with sixteen lines of text on the controls and the credits.
struct HelpScreen {
  // The sixteen lines, top to bottom.
  static const std::vector<std::string>& lines();
  // The lines shown after the sixteen, on the keys and start options added since, top to
  // bottom; drawn in the same 30-pixel rhythm, the panel growing to hold them.
  static const std::vector<std::string>& addedLines();
  // Draws the panel and the text next to `helpButton` (window pixels from the bottom-left).
  // Leaves GL_MODELVIEW selected with lighting and depth testing enabled (inside an overlay
  // pass: the pass's state, restored by its end).
  void draw(const Button& helpButton) const;
};
