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
  std::vector<HelpRow> rows;  // column by column, top to bottom

  // True when (x, y), y from the bottom, lies on the panel (its outline included).
  bool contains(int x, int y) const;
};

// Lays out `lines` for a window of the given size, right of the tab bar and of every scene's
// controls (x >= kPanelLeft) and hanging from the top of the first tab:
//   - one column at the Parts' 30 pixels from baseline to baseline while that fits;
//   - otherwise closer rows, down to kComfortableSpacing, then more columns where the window
//     is wide enough and they keep rows that far apart; then one column closer still, down
//     to kMinimumSpacing;
//   - below that, the same in the small overlay font (Helvetica 10, rows down to 10 pixels
//     apart), and only then more columns for more room;
//   - a line wider than its column is wrapped at spaces, its later rows indented.
// In a 640 x 480 window the overlay font holds about 24 lines of today's length (40 rows
// 11 pixels apart); the small font about ten more.
HelpLayout layoutHelpPage(const WindowSize& window, const std::vector<std::string>& lines);

// The "Help/About" page: a dark translucent panel with the sixteen lines on the controls and
// the credits, and after them the lines on what was added since, laid out to fit the window.
// A press on the panel goes no further (World).
struct HelpScreen {
  static constexpr int kPanelLeft = 220;  // right of the tabs (10 .. 210) and all scene controls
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

  // The layout in a window of the given size (kept while the size stays).
  const HelpLayout& layout(const WindowSize& window) const;
  // Draws the panel and the text into a window of the given size. Leaves GL_MODELVIEW
  // selected with lighting and depth testing enabled (inside an overlay pass: the pass's
  // state, restored by its end).
  void draw(const WindowSize& window) const;

 private:
  mutable WindowSize laidOutFor{-1, -1};
  mutable HelpLayout laidOut;
};
