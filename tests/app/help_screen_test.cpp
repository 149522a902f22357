#include "app/help_screen.h"
#include "app/world.h"
#include "platform/window_system.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"
#include "ui/text_width.h"

#include "world_driver.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

std::size_t leadingSpaces(const std::string& s) { return s.find_first_not_of(' '); }

TEST(HelpScreen, SixteenLinesWithTheHeadingAndCreditsIndented) {
  const auto& lines = HelpScreen::lines();
  ASSERT_EQ(lines.size(), 16u);
  EXPECT_EQ(lines[0], std::string(43, ' ') + "HELP / ABOUT");
  for (int k = 13; k < 16; ++k) {
    EXPECT_EQ(leadingSpaces(lines[k]), 22u) << "line " << k + 1;
  }
  for (int k = 1; k < 13; ++k) {
    EXPECT_LE(leadingSpaces(lines[k]), 2u) << "line " << k + 1;
  }
  EXPECT_EQ(lines[2], "Press F to Toggle Fullscreen");
}

TEST(HelpScreen, TheLinesAfterTheSixteenNameTheNewKeysAndOptions) {
  std::string all;
  for (const std::string& line : HelpScreen::addedLines()) all += line + "\n";
  for (const char* name : {"Ctrl+S", "Ctrl+O", "workbench.session", "Home", "--session FILE", ".bcbpf",
                           "Ctrl+Z", "Ctrl+Y", "Ctrl+Shift+Z", "Ctrl+Shift+E", "STEP", "Escape",
                           "[ and ]", "\\"}) {
    EXPECT_NE(all.find(name), std::string::npos) << name;
  }
  // They follow the credits rather than replacing any of the sixteen.
  for (const std::string& line : HelpScreen::addedLines()) {
    for (const std::string& fixed : HelpScreen::lines()) EXPECT_NE(line, fixed);
  }
}

// The words of `lines` in order, whatever the rows they were wrapped onto.
std::vector<std::string> wordsOf(const std::vector<std::string>& lines) {
  std::vector<std::string> words;
  for (const std::string& line : lines) {
    std::istringstream in(line);
    std::string word;
    while (in >> word) words.push_back(word);
  }
  return words;
}

bool overlaps(const HelpLayout& page, int left, int bottom, int width, int height) {
  return left <= page.right && left + width >= page.left && bottom <= page.top &&
         bottom + height >= page.bottom;
}

// In every window from 640 x 480 up every row lies whole on the panel, the panel in the
// window, the rows apart by at least the minimum spacing, and every word shown in order.
TEST(HelpLayout, EveryRowFitsOnThePanelInsideTheWindow) {
  // A longer list than today's, as more keys come: the page must still fit the smallest
  // window, in the small font there.
  std::vector<std::string> longer = HelpScreen::shownLines();
  for (int k = 0; k < 10; ++k) longer.push_back("Ctrl+Shift+E: a line as long as the others, naming one more key");
  const WindowSize windows[] = {{640, 480}, {800, 500}, {800, 600}, {1024, 768},
                                {1920, 1080}, {640, 1200}, {2560, 480}};
  for (const std::vector<std::string>* lines : {&HelpScreen::shownLines(), static_cast<const std::vector<std::string>*>(&longer)}) {
    for (const WindowSize& window : windows) {
      SCOPED_TRACE(::testing::Message() << window.width << " x " << window.height << ", "
                                        << lines->size() << " lines");
      const HelpLayout page = layoutHelpPage(window, *lines);
      EXPECT_GE(page.left, 0);
      EXPECT_LE(page.right, window.width);
      EXPECT_GE(page.bottom, 0);
      EXPECT_LE(page.top, window.height);
      EXPECT_GE(page.spacing, HelpScreen::kMinimumSpacing - (page.smallFont ? 1 : 0));
      // The small font only where the overlay font's rows would overlap: not in windows
      // from 800 x 600 up with today's lines, but for the longer list at 640 x 480.
      if (lines != &longer && window.width >= 800 && window.height >= 600) {
        EXPECT_FALSE(page.smallFont);
      }
      if (lines == &longer && window.width == 640 && window.height == 480) {
        EXPECT_TRUE(page.smallFont);
      }
      const auto measure = page.smallFont ? smallTextWidth : textWidth;
      std::vector<std::string> shown;
      for (const HelpRow& row : page.rows) {
        EXPECT_GE(row.x, page.left);
        EXPECT_LE(row.x + measure(row.text), page.right) << row.text;
        EXPECT_GE(row.y - 3, page.bottom) << row.text;
        EXPECT_LE(row.y + 9, page.top) << row.text;
        shown.push_back(row.text);
      }
      EXPECT_EQ(wordsOf(shown), wordsOf(*lines));
    }
  }
}

// Where the window allows, the page is the first one: one column, a row every 30 pixels,
// every line whole and in its order. The window is as tall as the lines need (the page grows
// with each key added), plus a little.
TEST(HelpLayout, ALargeWindowKeepsThirtyPixelRowsAndWholeLines) {
  const int rows = static_cast<int>(HelpScreen::shownLines().size());
  const int height = HelpScreen::kPanelBottom + 30 * (rows + 1) + 20;
  const HelpLayout page = layoutHelpPage({1280, height}, HelpScreen::shownLines());
  EXPECT_EQ(page.columns, 1);
  EXPECT_EQ(page.spacing, 30);
  ASSERT_EQ(page.rows.size(), HelpScreen::shownLines().size());
  for (std::size_t k = 0; k < page.rows.size(); ++k) {
    EXPECT_EQ(page.rows[k].text, HelpScreen::shownLines()[k]);
    EXPECT_EQ(page.rows[k].y, page.top - 30 * static_cast<int>(k + 1));
  }
}

// The panel covers no control: not the tab bar, not a button or slider of any scene.
TEST(HelpLayout, ThePanelCoversNoControl) {
  FakeWindow fake;
  useFakeWindow(&fake);
  World world;
  for (const WindowSize window : {WindowSize{640, 480}, WindowSize{800, 500}, WindowSize{1024, 768}}) {
    SCOPED_TRACE(::testing::Message() << window.width << " x " << window.height);
    fake.width = window.width;
    fake.height = window.height;
    world.layoutTabBar();
    const HelpLayout& page = world.helpScreen().layout(window);
    for (const Button* b : {&world.tabBar().tabs[0], &world.tabBar().tabs[1], &world.tabBar().tabs[2],
                            &world.tabBar().tabs[3], &world.tabBar().helpButton}) {
      EXPECT_FALSE(overlaps(page, b->left, b->bottom, b->width, b->height)) << b->label;
    }
    const WorldDriver drive(world, fake);
    const RevolutionScene& r = drive.read<RevolutionScene>();
    const CoonsScene& c = drive.read<CoonsScene>();
    const ObjectEditScene& o = drive.read<ObjectEditScene>();
    const MorphScene& m = drive.read<MorphScene>();
    for (const Button* b :
         {&r.editCurveButton, &r.writeButton, &r.facesButton, &r.edgesButton, &c.editLeftButton,
          &c.editRightButton, &c.editTopButton, &c.editBottomButton, &c.writeButton,
          &c.showSurfaceButton, &c.facesButton, &c.edgesButton, &o.moveButton, &o.rotateButton,
          &o.scaleButton, &o.deleteButton, &o.facesButton, &o.edgesButton,
          &o.controlPointsButton, &o.writeButton, &o.addTeapotButton, &o.addBodyButton,
          &o.addHandleButton, &o.addSproutButton, &o.addCoverButton, &o.addCubeButton,
          &m.facesButton, &m.edgesButton, &m.controlPointsButton, &m.writeButton}) {
      EXPECT_FALSE(overlaps(page, b->left, b->bottom, b->width, b->height)) << b->label;
    }
    for (const Slider* s : {&r.samplesSlider, &r.rotationSlider, &r.sliceSlider, &c.uSlider,
                            &c.vSlider, &o.uSlider, &o.vSlider}) {
      EXPECT_FALSE(overlaps(page, s->left, s->bottom, s->width, s->height)) << s->label;
    }
  }
  useFakeWindow(nullptr);
}

// A centred heading or credit too wide for its column gives up leading spaces rather than
// being split ("HELP /" on one row and "ABOUT" on the next), and no row of the page at
// 640 x 480 reaches below the panel's bottom above the tip line.
TEST(HelpLayout, TheHeadingStaysWholeAndThePanelEndsAboveTheTipLine) {
  for (const WindowSize window : {WindowSize{640, 480}, WindowSize{800, 600}, WindowSize{1024, 768}}) {
    for (const int left : {220, 275, 320}) {
      SCOPED_TRACE(::testing::Message() << window.width << " x " << window.height << " from " << left);
      const HelpLayout page = layoutHelpPage(window, HelpScreen::shownLines(), left);
      ASSERT_FALSE(page.rows.empty());
      EXPECT_EQ(page.rows[0].text.substr(page.rows[0].text.find_first_not_of(' ')), "HELP / ABOUT");
      EXPECT_GE(page.bottom, HelpScreen::kPanelBottom);
      EXPECT_GE(page.left, left);
      for (const HelpRow& row : page.rows) EXPECT_GE(row.y - 3, page.bottom) << row.text;
      if (page.pages > 1) {
        EXPECT_GE(page.footerY - 3, page.bottom);
      }
    }
  }
}

// Where even the small font's closest rows do not fit, the page is split into pages, the
// last row naming the page, and a press on the panel turns it.
TEST(HelpLayout, TooManyRowsMakePagesThatAPressTurns) {
  std::vector<std::string> many = HelpScreen::shownLines();
  for (int k = 0; k < 40; ++k) many.push_back("One more line of help, long enough to take a row of its own there");
  const HelpLayout page = layoutHelpPage({640, 480}, many);
  ASSERT_GT(page.pages, 1);
  EXPECT_TRUE(page.smallFont);
  EXPECT_EQ(page.spacing, HelpScreen::kMinimumSpacing - 1);
  int lastPage = 0;
  for (const HelpRow& row : page.rows) {
    EXPECT_GE(row.page, lastPage);  // page by page
    lastPage = row.page;
    EXPECT_GT(row.y, page.footerY) << row.text;
  }
  EXPECT_EQ(lastPage, page.pages - 1);
  EXPECT_EQ(HelpScreen::pageLine(1, 2), "Page 1 of 2: a click on the page turns it");

  // Today's lines at 640 x 480 right of the objects scene's two columns: pages, turned by a
  // press and round again.
  HelpScreen screen;
  const int pages = screen.layout({640, 480}, 275).pages;
  for (int k = 1; k <= pages; ++k) {
    EXPECT_EQ(screen.turnPage({640, 480}, 275), pages > 1);
    EXPECT_EQ(screen.shownPage(), pages > 1 ? k % pages : 0);
  }
}

TEST(HelpLayout, ALineTooWideIsWrappedAtSpacesWithItsLaterRowsIndented) {
  const std::string line = "  Click and drag morph points to move them on the horizontal plane, "
                           "CTRL+Click and drag to move them vertically";
  const HelpLayout page = layoutHelpPage({640, 480}, {line});
  ASSERT_GE(page.rows.size(), 2u);
  EXPECT_EQ(page.rows[0].text.rfind("  Click", 0), 0u);
  for (std::size_t k = 1; k < page.rows.size(); ++k) {
    EXPECT_EQ(page.rows[k].text.rfind("      ", 0), 0u) << page.rows[k].text;
    EXPECT_NE(page.rows[k].text[6], ' ');
  }
}

}  // namespace
