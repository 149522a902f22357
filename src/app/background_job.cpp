#include "app/background_job.h"

#include "geometry/base/work_pool.h"

#include <utility>

BackgroundJob::~BackgroundJob() { wait(); }

bool BackgroundJob::start(std::function<void()> job) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    if (running_) return false;
    running_ = true;
  }
  pool_.post([this, job = std::move(job)]() mutable {
    job();
    job = nullptr;  // what it holds goes before the owner hears that it ended
    const std::lock_guard<std::mutex> lock(mutex_);
    running_ = false;
    // Told under the lock: once the owner sees it ended, this task touches it no more.
    ended_.notify_all();
  });
  return true;
}

bool BackgroundJob::busy() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return running_;
}

void BackgroundJob::wait() {
  std::unique_lock<std::mutex> lock(mutex_);
  ended_.wait(lock, [this] { return !running_; });
}
