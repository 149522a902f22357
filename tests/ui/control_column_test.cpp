#include "ui/control_column.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// A column of `rows` controls 120 x 20, one every 30 pixels from 50 up; the rows listed in
// `indented` stand 5 pixels further right.
std::vector<ControlBox> column(int rows, std::vector<int> indented = {}) {
  std::vector<ControlBox> out;
  for (int k = 0; k < rows; ++k) out.push_back(ControlBox{10, 50 + 30 * k, 120, 20});
  for (int k : indented) out[static_cast<std::size_t>(k)].left = 15;
  return out;
}

bool sameBoxes(const std::vector<ControlBox>& a, const std::vector<ControlBox>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t k = 0; k < a.size(); ++k) {
    if (a[k].left != b[k].left || a[k].bottom != b[k].bottom || a[k].width != b[k].width ||
        a[k].height != b[k].height) {
      return false;
    }
  }
  return true;
}

TEST(ControlColumn, AColumnThatFitsStaysAsBuilt) {
  for (const int limit : {520, 600, 10000}) {
    EXPECT_TRUE(sameBoxes(wrapControlColumn(column(16, {1, 2}), limit), column(16, {1, 2}))) << limit;
  }
  EXPECT_TRUE(wrapControlColumn({}, 0).empty());
}

TEST(ControlColumn, RowsAboveTheLimitWrapIntoColumnsOnTheSameHeights) {
  struct Case {
    int rows;
    int limit;
    int perColumn;  // rows left in the first column
  };
  const Case cases[] = {
      {16, 320, 9},   // the objects scene's column at 640 x 480: the second starts at 145
      {16, 519, 15},  // one pixel too low for the top row
      {10, 320, 9},   // one row over
      {16, 200, 5},   // three columns and a short fourth
      {3, 10, 1},     // no room at all: one row per column
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rows << " rows under " << c.limit);
    const std::vector<ControlBox> built = column(c.rows, {1});
    const std::vector<ControlBox> placed = wrapControlColumn(built, c.limit);
    ASSERT_EQ(placed.size(), built.size());
    // Where each column ends on the right.
    std::vector<int> rights((static_cast<std::size_t>(c.rows) + c.perColumn - 1) / c.perColumn, 0);
    for (int k = 0; k < c.rows; ++k) {
      int& right = rights[static_cast<std::size_t>(k / c.perColumn)];
      right = std::max(right, placed[static_cast<std::size_t>(k)].right());
    }
    for (int k = 0; k < c.rows; ++k) {
      const ControlBox& box = placed[static_cast<std::size_t>(k)];
      const int columnIndex = k / c.perColumn;
      const int inColumn = k % c.perColumn;
      const int count = std::min(c.perColumn, c.rows - columnIndex * c.perColumn);
      // The first column stays; the later ones end at the first column's top row.
      const int slot = columnIndex == 0 ? inColumn : c.perColumn - count + inColumn;
      EXPECT_EQ(box.bottom, 50 + 30 * slot) << k;
      if (columnIndex == 0) {
        EXPECT_EQ(box.left, built[static_cast<std::size_t>(k)].left) << k;
      }
      // Each later column starts 10 pixels right of the one before, its rows keeping their
      // offsets from the column's leftmost row.
      if (columnIndex > 0) {
        int columnLeft = built[static_cast<std::size_t>(k)].left;
        for (int r = columnIndex * c.perColumn; r < columnIndex * c.perColumn + count; ++r) {
          columnLeft = std::min(columnLeft, built[static_cast<std::size_t>(r)].left);
        }
        const int start = rights[static_cast<std::size_t>(columnIndex - 1)] + 10;
        EXPECT_EQ(box.left, start + built[static_cast<std::size_t>(k)].left - columnLeft) << k;
      }
      EXPECT_EQ(box.width, 120);
      EXPECT_EQ(box.height, 20);
      if (c.limit >= 70) {
        EXPECT_LE(box.top(), c.limit) << k;
      }
    }
    // No two overlap.
    for (std::size_t a = 0; a < placed.size(); ++a) {
      for (std::size_t b = a + 1; b < placed.size(); ++b) {
        const bool apart = placed[a].right() <= placed[b].left || placed[b].right() <= placed[a].left ||
                           placed[a].top() <= placed[b].bottom || placed[b].top() <= placed[a].bottom;
        EXPECT_TRUE(apart) << a << " and " << b;
      }
    }
  }
}

}  // namespace
