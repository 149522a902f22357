#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>

class WorkPool;

// One job at a time on the worker pool, for a write that must not hold up the frames.
// The owner reads what a job left behind only once busy() is false.
class BackgroundJob {
 public:
  // Runs its job on `pool`, which must outlive it.
  explicit BackgroundJob(WorkPool& pool) : pool_(pool) {}
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;
  // Waits for a job still running.
  ~BackgroundJob();

  // Starts `job` unless one is running; false (and nothing started) when busy.
  bool start(std::function<void()> job);
  // Whether a job is running.
  bool busy() const;
  // Waits until no job runs.
  void wait();

 private:
  WorkPool& pool_;
  mutable std::mutex mutex_;
  std::condition_variable ended_;
  bool running_ = false;
};
