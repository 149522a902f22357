/*
 * Passes jobs to a worker thread through one queue and brings their reports back through another,
 * both guarded by the same mutex. Jobs and reports run with the mutex released, so either may call
 * submit().
 */
#include "io/background_writer.h"

#include <utility>

BackgroundWriter::~BackgroundWriter() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

void BackgroundWriter::submit(Job job) {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    queued_.push_back(std::move(job));
    if (!worker_.joinable()) worker_ = std::thread(&BackgroundWriter::run, this);
  }
  wake_.notify_one();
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

void BackgroundWriter::run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    // The queue is drained before stopping, so no job handed in is left undone.
    wake_.wait(lock, [this] { return stopping_ || !queued_.empty(); });
    if (queued_.empty()) return;
    Job job = std::move(queued_.front());
    queued_.pop_front();
    running_ = true;
    lock.unlock();
    Report report = job();
    lock.lock();
    running_ = false;
    // Filed under the same lock that clears running_, so finishAll() cannot wake before the report
    // is there to deliver.
    finished_.push_back(std::move(report));
    idle_.notify_all();
  }
}
