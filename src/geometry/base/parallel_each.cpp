/*
 * Sends index loops to a borrowed pool, or runs them in order on the caller.
 */
#include "geometry/base/parallel_each.h"

#include "geometry/base/work_pool.h"

#include <atomic>

namespace {

std::atomic<WorkPool*> handedPool{nullptr};

}  // namespace

void useParallelPool(WorkPool* pool) { handedPool.store(pool); }

WorkPool* parallelPool() { return handedPool.load(); }

void parallelEach(std::size_t count, const std::function<void(std::size_t)>& work,
                  unsigned maxThreads) {
  // Loaded once, so the null test and the call below use the same pool.
  WorkPool* pool = handedPool.load();
  if (pool == nullptr || maxThreads < 2 || count < 2) {
    for (std::size_t i = 0; i < count; ++i) work(i);
    return;
  }
  pool->each(count, work, maxThreads);
}
