#include "app/tab_bar.h"

#include "platform/window_system.h"

TabBar::TabBar(const std::vector<std::string>& labels, std::size_t active)
    : helpButton(makeButton("Help/About", 10, 0, 80, 20)) {
  for (const std::string& label : labels) tabs.push_back(makeButton(label, 10, 0, 200, 20));
  select(active);
  layout(768);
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
  if (helpButton.hitTest(x, y, windowHeight())) helpShown_ = !helpShown_;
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
  for (std::size_t k = 0; k < tabs.size(); ++k) tabs[k].draw(window, k == active_);
  helpButton.draw(window, helpShown_);
}
