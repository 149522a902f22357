/*
 * Offers a left press to the tab bar before the help panel, which is hit-tested and drawn from one
 * shared left edge.
 */
#include "app/chrome.h"

#include "ui/control_column.h"

#include <algorithm>

Chrome::Chrome(const std::vector<std::string>& labels, std::size_t activeTab) : tabBar_(labels, activeTab) {}

Chrome::Press Chrome::press(int x, int y, const WindowSize& window) {
  const bool onBar = tabBar_.contains(x, y);
  if (tabBar_.press(x, y)) return Press::SwitchedTab;
  if (onBar) return Press::Landed;
  // The panel's layout counts y from the bottom: 10 in a 600-pixel-high window becomes 590.
  if (!tabBar_.helpShown() || !helpScreen_.layout(window, helpPanelLeft_).contains(x, window.height - y)) {
    return Press::Missed;
  }
  helpScreen_.turnPage(window, helpPanelLeft_);
  return Press::Landed;
}

void Chrome::placeHelpPanel(int controlsRight) {
  // Narrow controls leave the panel at kPanelLeft; wider ones push it right.
  helpPanelLeft_ = std::max(static_cast<int>(HelpScreen::kPanelLeft), controlsRight + kControlGap);
}

void Chrome::drawTabBarAndHelp(const WindowSize& window) const {
  tabBar_.draw(window);
  if (tabBar_.helpShown()) helpScreen_.draw(window, helpPanelLeft_);
}
