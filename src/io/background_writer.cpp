#include "io/background_writer.h"

#include "geometry/base/work_pool.h"

#include <utility>

BackgroundWriter::~BackgroundWriter() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return queued_.empty() && !running_; });
}

void BackgroundWriter::submit(Job job) {
  bool start = false;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back(std::move(job));
    start = !running_;
    running_ = true;
  }
  // One task at a time takes the queue, so the jobs keep their order.
  if (start) pool_.post([this] { runQueued(); });
}

int BackgroundWriter::deliverFinished() {
  std::deque<Report> reports;
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    reports.swap(finished_);
  }
  for (const Report& report : reports) {
    if (report) report();
  }
  return static_cast<int>(reports.size());
}

void BackgroundWriter::finishAll() {
  {
    std::unique_lock<std::mutex> lock(mutex_);
    // A job leaves the queue before it runs, so an empty queue alone does not mean idle.
    idle_.wait(lock, [this] { return queued_.empty() && !running_; });
  }
  deliverFinished();
}

bool BackgroundWriter::busy() const {
  const std::lock_guard<std::mutex> lock(mutex_);
  return running_ || !queued_.empty();
}

void BackgroundWriter::runQueued() {
  std::unique_lock<std::mutex> lock(mutex_);
  while (!queued_.empty()) {
    Job job = std::move(queued_.front());
    queued_.pop_front();
    lock.unlock();
    Report report = job();
    job = nullptr;
    lock.lock();
    finished_.push_back(std::move(report));
  }
  running_ = false;
  // Told under the lock: once a waiter sees the writer idle, this task touches it no more.
  idle_.notify_all();
}
