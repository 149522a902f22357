#pragma once

#include "ui/button.h"
#include "ui/window_size.h"

// The four scene tabs, in the order they hang from the top-left corner.
enum class Tab { Revolution, Coons, Objects, Morph };

// The bar of five buttons in the top-left corner: four tabs forming a radio group (the
// pressed one is the active scene) and the "Help/About" toggle. Bottom edges follow the
// window height H: tabs at H-30, H-60, H-90, H-120 and the help button at H-150.
struct TabBar {
  Button revolutionTab{10, 768 - 30, 200, 20, false, "Project 1 Part A"};
  Button coonsTab{10, 768 - 60, 200, 20, false, "Project 1 Part C"};
  Button helpButton{10, 768 - 150, 80, 20, false, "Help/About"};
  Button objectsTab{10, 768 - 90, 200, 20, true, "Project 2 Part A/C"};
  Button morphTab{10, 768 - 120, 200, 20, false, "Project 2 Part B"};

  // The tab whose button is pressed.
  Tab active() const;
  // The button of `tab`.
  Button& button(Tab tab);
  // Makes `tab` the only pressed tab.
  void select(Tab tab);
  // Left-button press at (x, y), y from the top. Press rules (the World lets no press on
  // any of the five buttons go further, contains()):
  //   pointer on a tab that is not active -> that tab becomes active; true
  //   pointer on the active tab           -> nothing changes; false
  //   pointer on "Help/About"             -> help page toggled; false
  //   anywhere else                       -> nothing changes; false
  bool press(int x, int y);
  // True when (x, y), y from the top, lies on one of the five buttons.
  bool contains(int x, int y) const;
  // Hangs the bar from the top-left corner of a window `windowHeight` pixels high.
  void layout(int windowHeight);
  // Draws the four tabs, then the help button, into a window of the given size.
  void draw(const WindowSize& window) const;
  // Whether the help page is switched on.
  bool helpShown() const { return helpButton.pressed; }
};
