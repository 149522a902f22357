#include "app/tab_bar.h"

#include "platform/window_system.h"

namespace {
const Tab allTabs[4] = {Tab::Revolution, Tab::Coons, Tab::Objects, Tab::Morph};
}

Tab TabBar::active() const {
  if (revolutionTab.pressed) return Tab::Revolution;
  if (coonsTab.pressed) return Tab::Coons;
  if (morphTab.pressed) return Tab::Morph;
  return Tab::Objects;
}

Button& TabBar::button(Tab tab) {
  switch (tab) {
    case Tab::Revolution: return revolutionTab;
    case Tab::Coons: return coonsTab;
    case Tab::Morph: return morphTab;
    case Tab::Objects: break;
  }
  return objectsTab;
}

void TabBar::select(Tab tab) {
  for (const Tab t : allTabs) button(t).pressed = (t == tab);
}

bool TabBar::press(int x, int y) {
  // The first tab under the pointer that is not already active takes over.
  for (const Tab t : allTabs) {
    if (button(t).hitTest(x, y, windowHeight()) && t != active()) {
      select(t);
      return true;
    }
  }
  // The help toggle; the press still goes on to the scene.
  if (helpButton.hitTest(x, y, windowHeight())) helpButton.pressed = !helpButton.pressed;
  return false;
}

bool TabBar::contains(int x, int y) const {
  for (const Button* b : {&revolutionTab, &coonsTab, &objectsTab, &morphTab, &helpButton}) {
    if (b->hitTest(x, y, windowHeight())) return true;
  }
  return false;
}

void TabBar::layout(int windowHeight) {
  revolutionTab.bottom = windowHeight - 30;
  coonsTab.bottom = windowHeight - 60;
  objectsTab.bottom = windowHeight - 90;
  morphTab.bottom = windowHeight - 120;
  helpButton.bottom = windowHeight - 150;
}

void TabBar::draw(const WindowSize& window) const {
  revolutionTab.draw(window);
  coonsTab.draw(window);
  objectsTab.draw(window);
  morphTab.draw(window);
  helpButton.draw(window);
}
