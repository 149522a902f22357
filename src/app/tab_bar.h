#pragma once

#include "ui/button.h"
#include "ui/window_size.h"

#include <cstddef>
#include <string>
#include <vector>

// The bar of buttons in the top-left corner: one tab per scene of the scene list, forming a
// radio group (the active scene's tab drawn pressed), and the "Help/About" toggle below them.
// The bar keeps which tab is active and whether the help page is shown; its buttons only
// show that.
// Bottom edges follow the window height H: tab k (from 0) at H - 30 (k + 1), the help button
// 30 pixels below the last tab.
struct TabBar {
  std::vector<Button> tabs;  // from the top
  Button helpButton;

  // Tabs with these labels, from the top, the one at `active` pressed; laid out for a window
  // 768 pixels high.
  TabBar(const std::vector<std::string>& labels, std::size_t active);

  // The position of the active tab.
  std::size_t active() const { return active_; }
  // Makes the tab at `tab` the active one.
  void select(std::size_t tab) { active_ = tab; }
  // Left-button press at (x, y), y from the top. Press rules (the World lets no press on
  // any of the buttons go further, contains()):
  //   pointer on a tab that is not active -> that tab becomes active; true
  //   pointer on the active tab           -> nothing changes; false
  //   pointer on "Help/About"             -> help page toggled; false
  //   anywhere else                       -> nothing changes; false
  bool press(int x, int y);
  // True when (x, y), y from the top, lies on one of the five buttons.
  bool contains(int x, int y) const;
  // Hangs the bar from the top-left corner of a window `windowHeight` pixels high.
  void layout(int windowHeight);
  // The lowest edge of the bar (the help button's bottom), pixels from the window's bottom.
  int bottom() const { return helpButton.bottom; }
  // Draws the tabs, then the help button, into a window of the given size.
  void draw(const WindowSize& window) const;
  // Whether the help page is switched on.
  bool helpShown() const { return helpShown_; }
  // Switches the help page on or off.
  void showHelp(bool shown) { helpShown_ = shown; }

 private:
  std::size_t active_ = 0;
  bool helpShown_ = false;
};
