#pragma once

#include "ui/window_size.h"

#include <string>
#include <vector>

// One row of the help page: text with its baseline starting at (x, y), window pixels from the
// bottom-left corner. A line too wide for its column is wrapped onto several rows.
struct HelpRow {
  int x = 0;
  int y = 0;
  std::string text;
  int page = 0;  // the page it is on, from 0
};

// Where the help page goes in one window: the panel and the rows of text on it.
struct HelpLayout {
  int left = 0;  // the panel, window pixels from the bottom-left corner
  int bottom = 0;
  int right = 0;
  int top = 0;
  int spacing = 0;  // pixels from one baseline to the next
  int columns = 1;
  bool smallFont = false;  // the rows are in the small overlay font (drawSmallText)
  std::vector<HelpRow> rows;  // page by page, column by column, top to bottom
  int pages = 1;    // more than one where even the small font's closest rows do not fit
  int footerY = 0;  // with several pages: the baseline of the line naming the page shown

  // True when (x, y), y from the bottom, lies on the panel (its outline included).
  bool contains(int x, int y) const;
};

// Lays out `lines` for a window of the given size, right of the tab bar and of the scene's
// controls (x >= `left`, at least kPanelLeft), hanging from the top of the first tab and
// ending above the tip line and the counts at the bottom (kPanelBottom):
//   - one column at the Parts' 30 pixels from baseline to baseline while that fits;
//   - otherwise closer rows, down to kComfortableSpacing, then more columns where the window
//     is wide enough and they keep rows that far apart; then one column closer still, down
//     to kMinimumSpacing;
//   - below that, the same in the small overlay font (Helvetica 10, rows down to 10 pixels
//     apart), and only then more columns for more room;
//   - a line wider than its column is wrapped at spaces, its later rows indented.
//   - still too many rows: pages of as many rows as fit at the small font's closest
//     spacing, the panel's last row naming the page (HelpScreen::pageLine).
// In a 640 x 480 window the overlay font holds about 20 lines of today's length (37 rows
// 11 pixels apart); the small font about ten more.
//   - a centred line (eight or more leading spaces) too wide for its column first gives up
//     leading spaces, so that a heading is not split.
HelpLayout layoutHelpPage(const WindowSize& window, const std::vector<std::string>& lines,
                          int left = 220);

// The "Help/About" page: a dark translucent panel with the sixteen lines on the controls and
// the credits, and after them the lines on what was added since, laid out to fit the window.
// A press on the panel goes no further (World).
struct HelpScreen {
  static constexpr int kPanelLeft = 220;  // right of the tabs (10 .. 210) and the built controls
  // The panel's lowest edge: above the scenes' tip line (baseline 30) and the counts below it.
  static constexpr int kPanelBottom = 44;
  static constexpr int kComfortableSpacing = 14;
  // Rows of Helvetica 12 this close still do not overlap (a descender may touch the capital
  // below it).
  static constexpr int kMinimumSpacing = 11;

  // The sixteen lines, top to bottom.
  static const std::vector<std::string>& lines();
  // The lines shown after the sixteen, on the keys and start options added since, top to
  // bottom. New lines go at the end of this list.
  static const std::vector<std::string>& addedLines();
  // The sixteen lines and the added ones, in the order shown.
  static const std::vector<std::string>& shownLines();

  // The line under a page of several: "Page 1 of 2: a click on the page turns it".
  static std::string pageLine(int number, int pages);
  // A press on the panel: the next page where there are several (true), else nothing.
  bool turnPage(const WindowSize& window, int left = kPanelLeft);
  // The page shown, from 0 (of the layout's pages).
  int shownPage() const { return page_; }

  // The layout in a window of the given size, the panel starting at `left` or further right
  // (kept while the size and `left` stay).
  const HelpLayout& layout(const WindowSize& window, int left = kPanelLeft) const;
  // Draws the panel (from `left`) and the text into a window of the given size. Leaves GL_MODELVIEW
  // selected with lighting and depth testing enabled (inside an overlay pass: the pass's
  // state, restored by its end).
  void draw(const WindowSize& window, int left = kPanelLeft) const;

 private:
  mutable WindowSize laidOutFor{-1, -1};
  mutable int laidOutLeft = -1;
  int page_ = 0;
  mutable HelpLayout laidOut;
};
