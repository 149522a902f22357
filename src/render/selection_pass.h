#pragma once

#include "geometry/view/camera.h"

#include <cstddef>
#include <functional>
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

// Runs one selection-mode pass through a 1 x 1 pixel window at the press position (mx, my),
// y from the top, under the camera's own view and projection (viewTransform), so it can run
// from an input handler whatever matrices GL holds then; both matrices are restored.
// `drawNamedItems` draws up to `itemCount` items, each after nameNextItem with its number.
// Returns the name of the nearest hit, or none.
// Inside a selection pass: names what is drawn next `name`, until the next call.
void nameNextItem(unsigned name);

std::optional<unsigned> selectNearest(const Camera& camera, std::size_t itemCount, int mx, int my,
                                      const std::function<void()>& drawNamedItems);
