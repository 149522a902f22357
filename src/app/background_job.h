#pragma once

#include <atomic>
#include <functional>
#include <thread>

// One job at a time on a thread of its own, for a write that must not hold up the frames.
// The owner reads what a job left behind only once busy() is false.
class BackgroundJob {
 public:
  BackgroundJob() = default;
  BackgroundJob(const BackgroundJob&) = delete;
  BackgroundJob& operator=(const BackgroundJob&) = delete;
  // Waits for a job still running.
  ~BackgroundJob();

  // Starts `job` unless one is running; false (and nothing started) when busy.
  bool start(std::function<void()> job);
  // Whether a job is running.
  bool busy() const { return running_.load(std::memory_order_acquire); }
  // Waits until no job runs.
  void wait();

 private:
  std::thread thread_;
  std::atomic<bool> running_{false};
};
