#pragma once

#include "ui/button.h"

#include <string>
#include <vector>

// The "Help/About" page: a dark translucent panel right of the help button, its top level
// with the button's top, with sixteen lines of text on the controls and the credits.
struct HelpScreen {
  // The sixteen lines, top to bottom.
  static const std::vector<std::string>& lines();
  // The lines on keeping work and the start options, drawn after the sixteen in the same
  // 30-pixel rhythm.
  static const std::vector<std::string>& extraLines();
  // Draws the panel and the text next to `helpButton` (window pixels from the bottom-left).
  // Leaves GL_MODELVIEW selected with lighting and depth testing enabled.
  void draw(const Button& helpButton) const;
};
