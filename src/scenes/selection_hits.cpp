/*
 * Walks a packed hit buffer once, keeping the nearest named record found so far.
 */
#include "scenes/selection_hits.h"

#include <cstddef>

std::optional<unsigned> nearestHitName(const std::vector<unsigned>& buffer, int hitCount) {
  std::optional<unsigned> best;
  unsigned bestMin = 0;
  unsigned bestMax = 0;
  std::size_t at = 0;
  for (int hit = 0; hit < hitCount; ++hit) {
    // A record is its name count, two depths and that many names.
    if (buffer.size() - at < 3) break;
    const std::size_t names = buffer[at];
    // Subtracting on the left keeps a huge name count from wrapping a sum.
    if (buffer.size() - at - 3 < names) break;
    const unsigned minDepth = buffer[at + 1];
    const unsigned maxDepth = buffer[at + 2];
    if (names > 0) {
      const bool nearer = !best || minDepth < bestMin || (minDepth == bestMin && maxDepth < bestMax);
      if (nearer) {
        best = buffer[at + 3];
        bestMin = minDepth;
        bestMax = maxDepth;
      }
    }
    // A nameless record still advances by 3, so the next one stays aligned.
    at += 3 + names;
  }
  return best;
}
