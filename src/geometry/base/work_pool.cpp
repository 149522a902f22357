#include "geometry/base/work_pool.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <utility>

WorkPool::WorkPool(unsigned threads) {
  workers_.reserve(threads);
  for (unsigned t = 0; t < threads; ++t) workers_.emplace_back(&WorkPool::run, this);
}

WorkPool::~WorkPool() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  for (std::thread& worker : workers_) worker.join();
}

unsigned WorkPool::threadsForHardware(unsigned most) {
  const unsigned hardware = std::max(1U, std::thread::hardware_concurrency());
  return std::clamp(hardware - 1, 1U, std::max(1U, most));
}

void WorkPool::post(std::function<void()> task) {
  if (workers_.empty()) {
    task();
    return;
  }
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void WorkPool::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // The queue is drained before stopping, so no task handed in is left undone.
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) return;
    std::function<void()> task = std::move(queued_.front());
    queued_.pop_front();
    lock.unlock();
    task();
    task = nullptr;  // what the task holds goes before the next one is taken
    lock.lock();
  }
}

namespace {

// One loop of each(): the next index not yet taken, and the helpers inside it. A helper that
// a worker reaches only after the loop is over finds no index left and touches nothing else,
// so the loop's state is shared and outlives the call.
struct Loop {
  std::size_t count = 0;
  const std::function<void(std::size_t)>* work = nullptr;
  std::atomic<std::size_t> next{0};
  std::mutex mutex;
  std::condition_variable done;
  int inside = 0;  // helpers taking indices

  void drain() {
    for (std::size_t i = next++; i < count; i = next++) (*work)(i);
  }
};

}  // namespace

void WorkPool::each(std::size_t count, const std::function<void(std::size_t)>& work, unsigned maxThreads) {
  const std::size_t helpers = std::min<std::size_t>({count, static_cast<std::size_t>(maxThreads), workers_.size() + 1}) ;
  if (helpers < 2) {
    for (std::size_t i = 0; i < count; ++i) work(i);
    return;
  }
  auto loop = std::make_shared<Loop>();
  loop->count = count;
  loop->work = &work;
  for (std::size_t h = 1; h < helpers; ++h) {
    post([loop] {
      {
        const std::lock_guard<std::mutex> lock(loop->mutex);
        if (loop->next.load() >= loop->count) return;
        ++loop->inside;
      }
      loop->drain();
      {
        const std::lock_guard<std::mutex> lock(loop->mutex);
        --loop->inside;
      }
      loop->done.notify_all();
    });
  }
  loop->drain();
  // Every index is taken; wait for the helpers still running theirs.
  std::unique_lock<std::mutex> lock(loop->mutex);
  loop->done.wait(lock, [&loop] { return loop->inside == 0; });
}
