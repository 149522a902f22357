#include "app/chrome.h"
#include "platform/window_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::vector<std::string> kLabels = {"Project 1 Part A", "Project 1 Part C", "Project 2 Part A/C",
                                          "Project 2 Part B"};
// GLUT y (from the top) of the middle of the k-th button of the bar from the top (4: help).
int rowY(int k) { return 30 * (k + 1) - 10; }

class ChromeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window.width = 640;
    window.height = 480;
    useFakeWindow(&window);
    chrome.layout(window.height);
    // Right of the objects scene's two columns: in 640 x 480 the help page takes pages.
    chrome.placeHelpPanel(265);
  }
  void TearDown() override { useFakeWindow(nullptr); }
  FakeWindow window;
  Chrome chrome{kLabels, 2};
  const WindowSize size{640, 480};
};

// A press on a tab switches to it only when it is not the active one; a press on the help
// button toggles the page but switches nothing; both go no further. On the panel, only while
// the page is shown, a press turns the page; elsewhere it reaches the scene.
TEST_F(ChromeTest, PressesLandOnTheBarAndOnTheShownHelpPanelOnly) {
  const HelpLayout& page = chrome.helpScreen().layout(size, chrome.helpPanelLeft());
  ASSERT_GT(page.pages, 1);
  const int panelX = (page.left + page.right) / 2;
  const int panelY = size.height - (page.bottom + page.top) / 2;
  struct Case {
    const char* what;
    bool helpBefore;
    int x, y;
    Chrome::Press expected;
    std::size_t activeAfter;
    bool helpAfter;
    int pageAfter;
  } cases[] = {
      {"an inactive tab", false, 100, rowY(0), Chrome::Press::SwitchedTab, 0, false, 0},
      {"the active tab", false, 100, rowY(2), Chrome::Press::Landed, 2, false, 0},
      {"the help button", false, 50, rowY(4), Chrome::Press::Landed, 2, true, 0},
      {"the help button, page shown", true, 50, rowY(4), Chrome::Press::Landed, 2, false, 0},
      {"the hidden panel", false, panelX, panelY, Chrome::Press::Missed, 2, false, 0},
      {"the shown panel", true, panelX, panelY, Chrome::Press::Landed, 2, true, 1},
      {"right of the bar, below the panel", true, 150, size.height - 5, Chrome::Press::Missed, 2, true, 0},
  };
  for (const Case& c : cases) {
    Chrome fresh{kLabels, 2};
    fresh.layout(window.height);
    fresh.placeHelpPanel(265);
    fresh.showHelp(c.helpBefore);
    EXPECT_EQ(fresh.press(c.x, c.y, size), c.expected) << c.what;
    EXPECT_EQ(fresh.activeTab(), c.activeAfter) << c.what;
    EXPECT_EQ(fresh.tabBar().helpShown(), c.helpAfter) << c.what;
    EXPECT_EQ(fresh.helpScreen().shownPage(), c.pageAfter) << c.what;
  }
}

// The help panel starts right of the scene's controls, a gap further, never left of its
// usual place.
TEST_F(ChromeTest, HelpPanelStartsRightOfTheControls) {
  const struct {
    int controlsRight;
    int left;
  } cases[] = {{0, HelpScreen::kPanelLeft}, {210, HelpScreen::kPanelLeft}, {211, 221}, {265, 275}};
  for (const auto& c : cases) {
    chrome.placeHelpPanel(c.controlsRight);
    EXPECT_EQ(chrome.helpPanelLeft(), c.left) << c.controlsRight;
  }
}

}  // namespace
