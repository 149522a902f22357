#pragma once

#include "app/help_screen.h"
#include "app/tab_bar.h"
#include "ui/status_line.h"
#include "ui/window_size.h"

#include <cstddef>
#include <string>
#include <vector>

// What frames every scene: the tab bar in the top-left corner, the help page right of it and
// the status line along the bottom. Keeps which tab is active, whether the help page is shown
// and which of its pages, and what the status line says; the World routes the presses that
// land on it here and draws it over the active scene.
class Chrome {
 public:
  // What a left press did to the chrome.
  enum class Press {
    Missed,       // it landed elsewhere: the active scene takes it
    Landed,       // on the tab bar or the help panel, switching no tab: it goes no further
    SwitchedTab,  // on a tab that was not active, which now is
  };

  // Tabs with these labels, from the top, the one at `activeTab` active.
  Chrome(const std::vector<std::string>& labels, std::size_t activeTab);

  const TabBar& tabBar() const { return tabBar_; }
  // The tab bar, for the parts that select the tab a session opens on (the keeper of files).
  TabBar& tabBar() { return tabBar_; }
  const HelpScreen& helpScreen() const { return helpScreen_; }
  const StatusLine& statusLine() const { return statusLine_; }
  // The status line, for the parts that say what came of their work (histories, keeper).
  StatusLine& statusLine() { return statusLine_; }

  std::size_t activeTab() const { return tabBar_.active(); }
  void selectTab(std::size_t tab) { tabBar_.select(tab); }
  // Switches the help page on or off, as its button does.
  void showHelp(bool shown) { tabBar_.showHelp(shown); }

  // Left-button press at (x, y), GLUT coordinates, on the tab bar alone: true when it
  // switched tabs (TabBar::press).
  bool pressTab(int x, int y) { return tabBar_.press(x, y); }
  // Left-button press at (x, y), GLUT coordinates, in a window of the given size: the tab bar
  // first, then, while it is shown, the help panel (a press on it turns the page).
  Press press(int x, int y, const WindowSize& window);

  // Hangs the tab bar from the top-left corner of a window `windowHeight` pixels high.
  void layout(int windowHeight) { tabBar_.layout(windowHeight); }
  // The lowest edge of the tab bar, pixels from the window's bottom.
  int tabBarBottom() const { return tabBar_.bottom(); }
  // Starts the help panel right of the tab bar and of the scene's controls, which end at
  // `controlsRight`.
  void placeHelpPanel(int controlsRight);
  // Where the help panel starts.
  int helpPanelLeft() const { return helpPanelLeft_; }

  // Draws the tab bar and, while switched on, the help page, into a window of the given size.
  void drawTabBarAndHelp(const WindowSize& window) const;
  // Draws the status line into a window of the given size.
  void drawStatusLine(const WindowSize& window) const { statusLine_.draw(window); }

 private:
  TabBar tabBar_;
  HelpScreen helpScreen_;
  StatusLine statusLine_;  // what the last write, save or open came to
  int helpPanelLeft_ = HelpScreen::kPanelLeft;
};
