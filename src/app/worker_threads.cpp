#include "app/worker_threads.h"

#include "geometry/base/parallel_each.h"

namespace {

// Beside the main thread: as many as parallelEach takes by default besides its caller.
constexpr unsigned kMostWorkers = 3;

}  // namespace

WorkerThreads::WorkerThreads() : pool_(WorkPool::threadsForHardware(kMostWorkers)) {
  if (parallelPool() == nullptr) {
    useParallelPool(&pool_);
    handed_ = true;
  }
}

WorkerThreads::~WorkerThreads() {
  if (handed_ && parallelPool() == &pool_) useParallelPool(nullptr);
}
