#include "app/tab_bar.h"
#include "app/world.h"
#include "platform/window_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::size_t allTabs[] = {0, 1, 2, 3};
const std::vector<std::string> kLabels = {"Project 1 Part A", "Project 1 Part C", "Project 2 Part A/C",
                                          "Project 2 Part B"};

// GLUT y (from the top) of the middle of the k-th button from the top (k = 0 .. 4): the bar
// hangs from the top edge, one 20-pixel button every 30 pixels, whatever the window height.
int rowY(int k) { return 30 * (k + 1) - 10; }
const int tabX = 100;   // inside the tabs (10 .. 210) and right of the help button (10 .. 90)
const int helpX = 50;

std::vector<bool> pressedFlags(const TabBar& bar) {
  std::vector<bool> flags;
  for (std::size_t k = 0; k < bar.tabs.size(); ++k) flags.push_back(k == bar.active());
  return flags;
}

class TabBarTest : public ::testing::Test {
 protected:
  void SetUp() override { useFakeWindow(&window); }
  void TearDown() override { useFakeWindow(nullptr); }
  FakeWindow window;
  TabBar bar{kLabels, 2};
};

TEST_F(TabBarTest, StartsOnTheObjectTabWithHelpOff) {
  EXPECT_EQ(bar.active(), 2u);
  EXPECT_EQ(pressedFlags(bar), (std::vector<bool>{false, false, true, false}));
  EXPECT_FALSE(bar.helpShown());
}

TEST_F(TabBarTest, PressOnAnotherTabSwitchesAndIsConsumed) {
  // allTabs is in the order of the rows from the top, and of pressedFlags.
  const std::size_t* rows = allTabs;
  for (int from = 0; from < 4; ++from) {
    for (int to = 0; to < 4; ++to) {
      if (from == to) continue;
      TabBar b{kLabels, 2};
      b.select(rows[from]);
      EXPECT_TRUE(b.press(tabX, rowY(to)));
      EXPECT_EQ(b.active(), rows[to]);
      std::vector<bool> expected(4, false);
      expected[to] = true;
      EXPECT_EQ(pressedFlags(b), expected) << "from " << from << " to " << to;
    }
  }
}

TEST_F(TabBarTest, PressOnTheActiveTabIsNotConsumedAndChangesNothing) {
  for (int row = 0; row < 4; ++row) {
    TabBar b{kLabels, 2};
    b.select(allTabs[row]);
    EXPECT_FALSE(b.press(tabX, rowY(row)));
    EXPECT_EQ(b.active(), allTabs[row]);
    EXPECT_FALSE(b.helpShown());
  }
}

TEST_F(TabBarTest, HelpPressTogglesAndIsNotConsumed) {
  EXPECT_FALSE(bar.press(helpX, rowY(4)));
  EXPECT_TRUE(bar.helpShown());
  EXPECT_EQ(bar.active(), 2u);
  EXPECT_FALSE(bar.press(helpX, rowY(4)));
  EXPECT_FALSE(bar.helpShown());
}

TEST_F(TabBarTest, PressesOutsideEveryButtonFallThrough) {
  const int points[][2] = {
      {500, 400},               // the 3-D view
      {5, rowY(0)},             // left of the bar
      {tabX, 35},               // gap between the first two tabs
      {tabX, 30},               // bottom outline of the first tab
      {210, rowY(1)},           // right outline of a tab
      {150, rowY(4)},           // right of the narrower help button
      {tabX, 10},               // top outline of the first tab
  };
  for (const auto& p : points) {
    TabBar b{kLabels, 2};
    EXPECT_FALSE(b.press(p[0], p[1])) << p[0] << ", " << p[1];
    EXPECT_EQ(pressedFlags(b), pressedFlags(bar));
    EXPECT_FALSE(b.helpShown());
  }
}

TEST_F(TabBarTest, LayoutKeepsTheBarAtTheTopLeftAfterAResize) {
  const int heights[] = {1024, 500, 200};
  for (const int h : heights) {
    window.height = h;
    TabBar b{kLabels, 2};
    b.layout(h);
    EXPECT_EQ(b.tabs[0].bottom, h - 30);
    EXPECT_EQ(b.helpButton.bottom, h - 150);
    EXPECT_TRUE(b.press(tabX, rowY(3)));
    EXPECT_EQ(b.active(), 3u);
    b.press(helpX, rowY(4));
    EXPECT_TRUE(b.helpShown()) << "height " << h;
  }
}

TEST_F(TabBarTest, WithoutLayoutAResizedWindowMissesTheBar) {
  // The hit test flips y with the current height: a bar laid out for 768 lies elsewhere
  // in a 500-pixel window until it is laid out again.
  window.height = 500;
  EXPECT_FALSE(bar.press(tabX, rowY(0)));
  bar.layout(500);
  EXPECT_TRUE(bar.press(tabX, rowY(0)));
}

class WorldTabTest : public ::testing::Test {
 protected:
  void SetUp() override { useFakeWindow(&window); }
  void TearDown() override { useFakeWindow(nullptr); }
  FakeWindow window;
};

TEST_F(WorldTabTest, SwitchingTabsUnlocksTheCamera) {
  World world;
  world.camera().locked = true;
  EXPECT_FALSE(world.pressTabBar(tabX, rowY(2)));  // the active tab: stays locked
  EXPECT_TRUE(world.camera().locked);
  EXPECT_FALSE(world.pressTabBar(helpX, rowY(4)));
  EXPECT_TRUE(world.camera().locked);
  EXPECT_TRUE(world.pressTabBar(tabX, rowY(0)));
  EXPECT_FALSE(world.camera().locked);
  EXPECT_EQ(world.activeTab(), tabOf<RevolutionScene>());
}

TEST_F(WorldTabTest, LayoutFollowsTheWindowHeight) {
  World world;
  window.height = 600;
  world.layoutTabBar();
  EXPECT_EQ(world.tabBar().tabs[3].bottom, 600 - 120);
  EXPECT_TRUE(world.pressTabBar(tabX, rowY(1)));
  EXPECT_EQ(world.activeTab(), tabOf<CoonsScene>());
}

}  // namespace
