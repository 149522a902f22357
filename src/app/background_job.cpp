/*
 * Runs each job on a fresh thread and clears a flag once it returns.
 */
#include "app/background_job.h"

#include <utility>

BackgroundJob::~BackgroundJob() { wait(); }

bool BackgroundJob::start(std::function<void()> job) {
  if (busy()) return false;
  // A finished thread stays joinable until joined; assigning over it would terminate the process.
  if (thread_.joinable()) thread_.join();
  running_.store(true, std::memory_order_release);
  thread_ = std::thread([this, job = std::move(job)] {
    job();
    running_.store(false, std::memory_order_release);
  });
  return true;
}

void BackgroundJob::wait() {
  if (thread_.joinable()) thread_.join();
}
