/*
 * Keeps the bar's state in the buttons themselves: the active tab is the first whose pressed flag
 * is set, so select() rewrites every tab's flag. layout() sets only the bottom edges and must run
 * again when the window height changes.
 */
#include "app/tab_bar.h"

#include "platform/window_system.h"

TabBar::TabBar(const std::vector<std::string>& labels, std::size_t active)
    : helpButton{10, 0, 80, 20, false, "Help/About"} {
  for (const std::string& label : labels) tabs.push_back(Button{10, 0, 200, 20, false, label});
  select(active);
  layout(768);
}

std::size_t TabBar::active() const {
  for (std::size_t k = 0; k < tabs.size(); ++k) {
    if (tabs[k].pressed) return k;
  }
  return 0;
}

void TabBar::select(std::size_t tab) {
  // A `tab` past the end clears every flag, and active() then falls back to 0.
  for (std::size_t k = 0; k < tabs.size(); ++k) tabs[k].pressed = k == tab;
}

bool TabBar::press(int x, int y) {
  // The first tab under the pointer that is not already active takes over.
  for (std::size_t k = 0; k < tabs.size(); ++k) {
    if (tabs[k].hitTest(x, y, windowHeight()) && k != active()) {
      select(k);
      return true;
    }
  }
  // The help toggle; the press still goes on to the scene.
  if (helpButton.hitTest(x, y, windowHeight())) helpButton.pressed = !helpButton.pressed;
  return false;
}

bool TabBar::contains(int x, int y) const {
  for (const Button& tab : tabs) {
    if (tab.hitTest(x, y, windowHeight())) return true;
  }
  return helpButton.hitTest(x, y, windowHeight());
}

void TabBar::layout(int windowHeight) {
  // With height 768 and four tabs the bottoms are 738, 708, 678 and 648, and the help button's is
  // 618.
  for (std::size_t k = 0; k < tabs.size(); ++k) tabs[k].bottom = windowHeight - 30 * static_cast<int>(k + 1);
  helpButton.bottom = windowHeight - 30 * static_cast<int>(tabs.size() + 1);
}

void TabBar::draw(const WindowSize& window) const {
  for (const Button& tab : tabs) tab.draw(window);
  helpButton.draw(window);
}
