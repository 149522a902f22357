#include "app/tab_bar.h"

namespace {
const Tab allTabs[4] = {Tab::Project1A, Tab::Project1C, Tab::Project2AC, Tab::Project2B};
}

Tab TabBar::active() const {
  if (tabProject1A.pressed) return Tab::Project1A;
  if (tabProject1C.pressed) return Tab::Project1C;
  if (tabProject2B.pressed) return Tab::Project2B;
  return Tab::Project2AC;
}

Button& TabBar::button(Tab tab) {
  switch (tab) {
    case Tab::Project1A: return tabProject1A;
    case Tab::Project1C: return tabProject1C;
    case Tab::Project2B: return tabProject2B;
    case Tab::Project2AC: break;
  }
  return tabProject2AC;
}

void TabBar::select(Tab tab) {
  for (const Tab t : allTabs) button(t).pressed = (t == tab);
}

bool TabBar::press(int x, int y) {
  // 1. The first tab under the pointer that is not already active takes over.
  for (const Tab t : allTabs) {
    if (button(t).hitTest(x, y) && t != active()) {
      select(t);
      return true;
    }
  }
  // 2. The help toggle; the press still goes on to the scene.
  if (helpButton.hitTest(x, y)) helpButton.pressed = !helpButton.pressed;
  return false;
}

void TabBar::layout(int windowHeight) {
  tabProject1A.bottom = windowHeight - 30;
  tabProject1C.bottom = windowHeight - 60;
  tabProject2AC.bottom = windowHeight - 90;
  tabProject2B.bottom = windowHeight - 120;
  helpButton.bottom = windowHeight - 150;
}

void TabBar::draw() const {
  tabProject1A.draw();
  tabProject1C.draw();
  tabProject2AC.draw();
  tabProject2B.draw();
  helpButton.draw();
}
