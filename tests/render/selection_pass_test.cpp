/*
 * Feeds hand-made selection buffers to nearestHitName and checks which record's name, if any,
 * comes back as the nearest hit.
 */
#include "render/selection_pass.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

struct HitCase {
  const char* what;
  std::vector<unsigned> buffer;
  // Given apart from the buffer and not derived from it: -1 goes with an overflowed buffer, and a
  // count of 3 may meet a buffer that holds one record.
  int hits;
  // An optional, so that a miss (nullopt) stays distinct from a hit on name 0.
  std::optional<unsigned> expected;
};

// Records: name count, minimum depth, maximum depth, names.
const HitCase kCases[] = {
    {"no hit", {}, 0, std::nullopt},
    {"overflowed buffer", {1, 5, 9, 0}, -1, std::nullopt},
    {"single record", {1, 100, 200, 3}, 1, 3u},
    {"nearest minimum depth wins", {1, 500, 600, 0, 1, 100, 900, 1, 1, 300, 400, 2}, 3, 1u},
    {"tie on minimum: smaller maximum wins", {1, 100, 900, 0, 1, 100, 200, 1}, 2, 1u},
    {"full tie: earlier record stays", {1, 100, 200, 4, 1, 100, 200, 7}, 2, 4u},
    {"depths compare unsigned", {1, 0x80000000u, 0xFFFFFFFFu, 0, 1, 0x7FFFFFFFu, 0xFFFFFFFFu, 1},
     2, 1u},
    {"record without a name is skipped", {0, 1, 2, 1, 50, 60, 6}, 2, 6u},
    {"record with two names gives its first", {1, 90, 95, 0, 2, 10, 20, 8, 9}, 2, 8u},
    {"hit count beyond the buffer stops at its end", {1, 100, 200, 5}, 3, 5u},
    {"truncated record is ignored", {1, 100, 200, 5, 1, 10}, 2, 5u},
};

TEST(SelectionHits, PicksTheNearestRecord) {
  for (const HitCase& c : kCases) {
    EXPECT_EQ(nearestHitName(c.buffer, c.hits), c.expected) << c.what;
  }
}

}  // namespace
