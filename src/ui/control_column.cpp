#include "ui/control_column.h"

#include <algorithm>
#include <cstddef>
#include <map>

std::vector<ControlBox> wrapControlColumn(const std::vector<ControlBox>& column, int topLimit) {
  if (column.empty()) return column;
  int highest = column.front().top();
  for (const ControlBox& box : column) highest = std::max(highest, box.top());
  if (highest <= topLimit) return column;

  // The rows, bottom up: the controls at each bottom edge.
  std::map<int, std::vector<std::size_t>> byBottom;
  for (std::size_t k = 0; k < column.size(); ++k) byBottom[column[k].bottom].push_back(k);
  std::vector<int> bottoms;
  bottoms.reserve(byBottom.size());
  for (const auto& row : byBottom) bottoms.push_back(row.first);
  const int rowCount = static_cast<int>(bottoms.size());
  int rowHeight = 0;
  for (const ControlBox& box : column) rowHeight = std::max(rowHeight, box.height);

  // The rows that stay where they are: those under the limit (at least the lowest one).
  int slots = 1;
  while (slots < rowCount && bottoms[slots] + rowHeight <= topLimit) ++slots;

  std::vector<ControlBox> placed = column;
  int columnLeft = 0;  // where the next column starts; the first keeps its own lefts
  for (int start = 0, index = 0; start < rowCount; start += slots, ++index) {
    const int count = std::min(slots, rowCount - start);
    const int firstSlot = index == 0 ? 0 : slots - count;  // later columns end at the top slot
    int left = column[byBottom[bottoms[start]].front()].left;
    for (int r = start; r < start + count; ++r) {
      for (std::size_t k : byBottom[bottoms[r]]) left = std::min(left, column[k].left);
    }
    const int shift = index == 0 ? 0 : columnLeft - left;
    int right = 0;
    for (int r = start; r < start + count; ++r) {
      const int bottom = bottoms[firstSlot + r - start];
      for (std::size_t k : byBottom[bottoms[r]]) {
        placed[k].left = column[k].left + shift;
        placed[k].bottom = bottom;
        right = std::max(right, placed[k].right());
      }
    }
    columnLeft = right + kControlGap;
  }
  return placed;
}
