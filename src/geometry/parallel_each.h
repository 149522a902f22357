#pragma once

#include <cstddef>
#include <functional>

// Runs `work(i)` for every i below `count`, spread over up to `maxThreads` threads (the
// calling one among them), and returns when all are done. Each index runs exactly once, on
// one thread; the calls must touch nothing another index touches. Fewer than two items, or
// a single thread, run in order on the calling thread.
void parallelEach(std::size_t count, const std::function<void(std::size_t)>& work,
                  unsigned maxThreads = 4);
