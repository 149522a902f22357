#pragma once

#include <vector>

// A control's rectangle in window pixels, `bottom` counted from the bottom edge.
struct ControlBox {
  int left = 0;
  int bottom = 0;
  int width = 0;
  int height = 0;

  int right() const { return left + width; }
  int top() const { return bottom + height; }
};

// Pixels between two columns of controls, and between a control and what hangs above it.
inline constexpr int kControlGap = 10;

// A scene's column of controls, rows from the bottom up (each row one control or several at
// one height), laid out so that no control reaches above `topLimit` (pixels from the bottom):
//   - a column whose top stays at or below the limit is left exactly as it is;
//   - otherwise the rows under the limit stay where they are (at least the lowest row), and
//     the rows above them wrap into a next column right of it, kControlGap further, onto the
//     heights of the first column's rows, in the same order, ending with the last row as high
//     as the first column's top row (and so on while rows are left).
// Each control keeps its offset from the left of its column. The boxes come back in the
// order given.
std::vector<ControlBox> wrapControlColumn(const std::vector<ControlBox>& column, int topLimit);
