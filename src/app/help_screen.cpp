#include "app/help_screen.h"

#include "ui/overlay_2d.h"
#include "ui/overlay_text.h"
#include "ui/text_width.h"

#include <algorithm>
#include <utility>

const std::vector<std::string>& HelpScreen::lines() {
  static const std::vector<std::string> text = {
      "                                           HELP / ABOUT",
      "Use Arrow Keys to move/strafe view. Click and hold Right Mouse Button to rotate view",
      "Press F to Toggle Fullscreen",
      "Project 1 A  : Rotation of a composite bezier curve around an arbitrary axis",
      "Project 1 C  : Blended surface/coons patch of 4 composite bezier curves",
      "  In Project 1 to edit the curves, click on the appropriate button, and then click+drag the control points",
      "Project 2 A/C: Affine transformations of bezier patch objects",
      "Select the appropriate mode you want: Move, Scale, Rotate or Delete",
      "  To Move on the horizontal plane, click and drag an object. To move on the vertical, CTRL+Click and drag",
      "  Scaling: Click and drag scales vertically, CTRL+Click and Alt+Click to scale on the two horizontal axis",
      "  Rotation: Click and drag rotates around vertical axis, CTRL+Click and drag rotates around horizontal",
      "Project 2 B  : Trilinear morph of a bezier object (in this case the Utah Teapot)",
      "  Click and drag morph points to move them on the horizontal plane, CTRL+Click and drag to move them vertically",
      "                      Made by the Workbench team",
      "                      Curve & Surface Workbench, last edited 2026-12-20",
      "                      Built with C++17, OpenGL 1.x, GLU and freeglut",
  };
  return text;
}

const std::vector<std::string>& HelpScreen::addedLines() {
  static const std::vector<std::string> text = {
      "Ctrl+Z: undo; Ctrl+Y or Ctrl+Shift+Z: redo; Ctrl+S: save workbench.session; Ctrl+O: open it",
      "Ctrl+E: write the mesh as .glb, .obj and .stl; F12: save a picture (PNG); G: smooth shading",
      "Home: show the whole scene (in a curve editor: the editor's view)",
      "Start: workbench --session FILE opens a session; workbench FILE.bcbpf ... adds objects",
      "Ctrl+Shift+E: write the surfaces exactly (not as triangles) as a STEP file, in millimetres",
      "C: zebra, mean or Gaussian curvature view (legend, largest seam gap and crease marked cyan)",
      "J: joints free, aligned (G1), mirrored (C1) or curvature (G2) in Project 1; across seams with P",
      "Middle drag: orbit about the point under the pointer; Shift+middle drag: pan; wheel: zoom there",
      "S: snapping on or off (grid of 1, 5 or 10 by the view, 15 degrees, scale steps of 0.1)",
      "Start: -geometry WxH+X+Y sets the window's size and place; workbench --help lists the options",
      "Autosave on quit and a minute after a change; Ctrl+Shift+O brings it back",
      "Escape: quit (the work is kept first in workbench.autosave.session)",
      "[ and ]: halve or double the curvature view's colour range; \\: automatic range again",
      "P: point editing in Project 2 Part A/C: drag control points (Ctrl: vertically); J: seams",
      "Shift+click a control point: select it or not; a drag moves all selected; click elsewhere: none",
      "K: curvature comb along the Project 1 curves (largest curvature, joints); , and .: quills x0.5, x2",
      "Enter on a point in a curve editor or a morph corner: type its x y z (Enter applies, Escape cancels)",
      "Curve editor: I inserts a joint at the pointer (the shape kept), Delete removes the joint there",
  };
  return text;
}

const std::vector<std::string>& HelpScreen::shownLines() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> text = lines();
    text.insert(text.end(), addedLines().begin(), addedLines().end());
    return text;
  }();
  return all;
}

// ---- Layout -------------------------------------------------------------------------------

namespace {

constexpr int kMargin = 10;        // window top to panel, panel edge to text, pixels
constexpr int kColumnGap = 20;     // between two columns of text
constexpr int kPartsSpacing = 30;  // baseline to baseline in the Parts' page
constexpr int kDescent = 3;        // pixels of Helvetica 12 below the baseline
constexpr int kNarrowestColumn = 160;

// `line` as rows no wider than `width` pixels where its words allow: broken at single spaces
// (other spaces kept as they are), the rows after the first indented four spaces more than
// the line.
std::vector<std::string> wrapLine(const std::string& line, int width,
                                  int (*measure)(const std::string&)) {
  if (measure(line) <= width) return {line};
  // A centred line gives up leading spaces before it is broken.
  constexpr std::size_t kCentred = 8;
  const std::size_t spaces = std::min(line.find_first_not_of(' '), line.size());
  if (spaces >= kCentred) {
    const std::string words = line.substr(spaces);
    for (std::size_t keep = spaces; keep-- > 0;) {
      const std::string shorter = std::string(keep, ' ') + words;
      if (measure(shorter) <= width) return {shorter};
    }
    return wrapLine(words, width, measure);
  }
  const std::size_t lead = std::min(line.find_first_not_of(' '), line.size());
  const std::string hanging = line.substr(0, lead) + "    ";
  std::vector<std::string> rows;
  std::string row = line.substr(0, lead);
  std::size_t rowStart = row.size();  // where the row's own words begin
  std::size_t at = lead;
  while (at < line.size()) {
    // The next word with the spaces after it but one.
    std::size_t end = line.find(' ', at);
    if (end == std::string::npos) end = line.size();
    while (end + 1 < line.size() && line[end + 1] == ' ') ++end;
    const std::string word = line.substr(at, end - at);
    const bool rowEmpty = row.size() == rowStart;
    std::string longer = row;
    if (!rowEmpty) longer += ' ';
    longer += word;
    if (rowEmpty || measure(longer) <= width) {
      row = std::move(longer);
    } else {
      rows.push_back(row);
      row = hanging + word;
      rowStart = hanging.size();
    }
    at = end + 1;
  }
  if (row.size() > rowStart) rows.push_back(row);
  return rows;
}

// The fonts the page is tried in, largest first, with the spacings they read well at.
struct PageFont {
  bool small;
  int (*measure)(const std::string&);
  int comfortable;  // rows this far apart read easily
  int minimum;      // and this far apart still do not overlap
};
const PageFont kFonts[2] = {
    {false, textWidth, HelpScreen::kComfortableSpacing, HelpScreen::kMinimumSpacing},
    {true, smallTextWidth, HelpScreen::kComfortableSpacing - 2, HelpScreen::kMinimumSpacing - 1},
};

// A candidate layout: the font, the columns, the rows' texts and their spacing.
struct Candidate {
  const PageFont* font = &kFonts[0];
  int columns = 1;
  int columnWidth = 0;
  int spacing = 0;
  int perColumn = 0;
  std::vector<std::string> texts;
};

// The fewest columns of `font` whose rows keep its comfortable spacing in `usable` pixels of
// height and `width` of width; else one column; below its minimum spacing, the columns that
// give the most room.
Candidate bestInFont(const PageFont& font, const std::vector<std::string>& lines, int width,
                     int usable) {
  Candidate best;
  for (int columns = 1; columns <= 3; ++columns) {
    Candidate c;
    c.font = &font;
    c.columns = columns;
    c.columnWidth = (width - 2 * kMargin - (columns - 1) * kColumnGap) / columns;
    if (columns > 1 && c.columnWidth < kNarrowestColumn) break;
    for (const std::string& line : lines) {
      for (std::string& row : wrapLine(line, c.columnWidth, font.measure)) {
        c.texts.push_back(std::move(row));
      }
    }
    c.perColumn = std::max<int>(1, (static_cast<int>(c.texts.size()) + columns - 1) / columns);
    c.spacing = std::min(kPartsSpacing, usable / c.perColumn);
    // More columns chop the lines into more rows: taken only when they give comfortable rows,
    // or at least more room than one column's cramped ones.
    const bool better = columns == 1 || c.spacing >= font.comfortable ||
                        (best.spacing < font.minimum && c.spacing > best.spacing);
    if (better) best = std::move(c);
    if (best.spacing >= font.comfortable) break;
  }
  return best;
}

}  // namespace

bool HelpLayout::contains(int x, int y) const {
  return x >= left && x <= right && y >= bottom && y <= top;
}

HelpLayout layoutHelpPage(const WindowSize& window, const std::vector<std::string>& lines,
                          int panelLeft) {
  // The room: right of the controls, from the top of the first tab down to the tip line.
  const int left = std::max(panelLeft, static_cast<int>(HelpScreen::kPanelLeft));
  const int top = window.height - kMargin;
  const int bottomEdge = HelpScreen::kPanelBottom;
  const int maxRight = std::max(left + 2 * kMargin + kNarrowestColumn, window.width - kMargin);
  const int usable = std::max(1, top - bottomEdge - kMargin - kDescent);

  // The overlay font while its rows do not overlap; else the small one.
  Candidate best = bestInFont(kFonts[0], lines, maxRight - left, usable);
  if (best.spacing < kFonts[0].minimum) best = bestInFont(kFonts[1], lines, maxRight - left, usable);

  // Rows column by column; the panel as wide as the widest row and as deep as the longest column.
  HelpLayout layout;
  layout.left = left;
  layout.top = top;
  layout.spacing = std::max(1, best.spacing);
  layout.columns = best.columns;
  layout.smallFont = best.font->small;
  // Still too many rows: pages at the small font's closest spacing, the last row of the panel
  // saying which page shows (a press on the panel turns to the next).
  int perPage = static_cast<int>(best.texts.size());
  if (best.spacing < best.font->minimum) {
    layout.spacing = best.font->minimum;
    best.perColumn = std::max(1, usable / layout.spacing - 1);
    perPage = best.perColumn * best.columns;
    layout.pages = (static_cast<int>(best.texts.size()) + perPage - 1) / perPage;
    layout.footerY = top - layout.spacing * (best.perColumn + 1);
  }
  int right = left + 2 * kMargin;
  if (layout.pages > 1) right = std::max(right, left + kMargin + best.font->measure(HelpScreen::pageLine(layout.pages, layout.pages)) + kMargin);
  for (std::size_t k = 0; k < best.texts.size(); ++k) {
    const int within = static_cast<int>(k) % perPage;
    const int column = within / best.perColumn;
    const int row = within % best.perColumn;
    HelpRow placed;
    placed.page = static_cast<int>(k) / perPage;
    placed.x = left + kMargin + column * (best.columnWidth + kColumnGap);
    placed.y = top - layout.spacing * (row + 1);
    placed.text = best.texts[k];
    right = std::max(right, placed.x + best.font->measure(placed.text) + kMargin);
    layout.rows.push_back(std::move(placed));
  }
  layout.right = right;
  const int rowsDown = best.perColumn + (layout.pages > 1 ? 1 : 0);
  layout.bottom = std::max(bottomEdge, top - layout.spacing * rowsDown - kDescent - kMargin);
  return layout;
}

std::string HelpScreen::pageLine(int number, int pages) {
  return "Page " + std::to_string(number) + " of " + std::to_string(pages) +
         ": a click on the page turns it";
}

bool HelpScreen::turnPage(const WindowSize& window, int left) {
  const HelpLayout& laid = layout(window, left);
  if (laid.pages <= 1) return false;
  page_ = (page_ + 1) % laid.pages;
  return true;
}

const HelpLayout& HelpScreen::layout(const WindowSize& window, int left) const {
  if (window.width != laidOutFor.width || window.height != laidOutFor.height || left != laidOutLeft) {
    laidOut = layoutHelpPage(window, shownLines(), left);
    laidOutFor = window;
    laidOutLeft = left;
  }
  return laidOut;
}

// ---- Drawing ------------------------------------------------------------------------------

void HelpScreen::draw(const WindowSize& window, int left) const {
  const HelpLayout& laid = layout(window, left);
  const float panelColour[4] = {0.1f, 0.1f, 0.1f, 0.7f};
  const float white[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // A page of several: its rows, and the line naming it.
  HelpLayout shown;
  const HelpLayout* pagePointer = &laid;
  if (laid.pages > 1) {
    shown = laid;
    shown.rows.clear();
    const int current = page_ % laid.pages;
    for (const HelpRow& row : laid.rows) {
      if (row.page == current) shown.rows.push_back(row);
    }
    shown.rows.push_back(HelpRow{laid.left + 10, laid.footerY, pageLine(current + 1, laid.pages), current});
    pagePointer = &shown;
  }
  const HelpLayout& page = *pagePointer;

  // One column inside an overlay pass: panel and text together as one quad where the glyphs
  // allow.
  std::vector<std::string> texts;
  std::vector<float> below;
  for (const HelpRow& row : page.rows) {
    texts.push_back(row.text);
    below.push_back(static_cast<float>(page.top - row.y));
  }
  const float textLeft = page.rows.empty() ? 0.0f : static_cast<float>(page.rows.front().x);
  if (page.columns == 1 && !page.smallFont) {
    setTextColour(white[0], white[1], white[2], white[3]);
    if (drawTextOnPanel(window, page.left, page.bottom, page.right, page.top, panelColour, textLeft,
                        static_cast<float>(page.top), below, texts)) {
      return;
    }
  }

  // Otherwise the panel, then the text on it.
  const float l = static_cast<float>(page.left);
  const float r = static_cast<float>(page.right);
  const float b = static_cast<float>(page.bottom);
  const float t = static_cast<float>(page.top);
  const float corners[4][2] = {{l, t}, {r, t}, {r, b}, {l, b}};
  drawOverlayQuad(window, corners, panelColour);
  setTextColour(white[0], white[1], white[2], white[3]);
  if (page.columns == 1 && !page.smallFont) {
    drawTextColumn(window, textLeft, t, below, texts);
    return;
  }
  for (const HelpRow& row : page.rows) {
    const float x = static_cast<float>(row.x);
    const float y = static_cast<float>(row.y);
    if (page.smallFont) {
      drawSmallText(window, x, y, row.text);
    } else {
      drawText(window, x, y, row.text);
    }
  }
}
