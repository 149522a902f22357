#pragma once

#include <cstddef>
#include <functional>

class WorkPool;

// Runs `work(i)` for every i below `count`, spread over up to `maxThreads` threads (the
// calling one among them) of the pool handed to useParallelPool, and returns when all are
// done. Each index runs exactly once, on one thread; the calls must touch nothing another
// index touches. Fewer than two items, a single thread, or no pool handed in run in order on
// the calling thread: no thread is ever started here.
void parallelEach(std::size_t count, const std::function<void(std::size_t)>& work,
                  unsigned maxThreads = 4);

// The pool parallelEach spreads its loops over (its owner hands it in once it stands and
// takes it back, with nullptr, before it goes); the one in use.
void useParallelPool(WorkPool* pool);
WorkPool* parallelPool();
