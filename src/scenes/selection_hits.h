#pragma once

#include <optional>
#include <vector>

// Reads the hit records that a selection pass leaves in its buffer (glRenderMode returning
// to GL_RENDER): per record the number of names, the minimum and the maximum window depth
// (unsigned, larger is farther), then the names.
//
// Returns the first name of the winning record: the smallest minimum depth, then the
// smaller maximum depth, then the earlier record. Empty when `hitCount` <= 0 (no hit, or
// the buffer overflowed) or no complete record with a name fits in `buffer`.
std::optional<unsigned> nearestHitName(const std::vector<unsigned>& buffer, int hitCount);
