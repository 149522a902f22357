#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>

class WorkPool;

// Writes files on the program's worker pool, so that the window goes on drawing and taking
// input while a large file is encoded and written. Jobs run one after another in the order
// they were handed in, so two writes of the same file never overlap: the later one waits for
// the earlier. A job copies nothing of the scenes: whatever it writes was copied (or shared
// unchanged) on the main thread before it was handed in.
//
// The report a job returns is run on the main thread, by deliverFinished(), so that it may
// touch the status line and the console like any other event.
class BackgroundWriter {
 public:
  using Report = std::function<void()>;
  using Job = std::function<Report()>;

  // Runs its jobs on `pool`, which must outlive the writer.
  explicit BackgroundWriter(WorkPool& pool) : pool_(pool) {}
  // Waits for the jobs handed in to finish (their reports are dropped).
  ~BackgroundWriter();
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Queues `job` behind the others.
  void submit(Job job);
  // Runs, on the calling thread, the reports of the jobs that have finished, in order.
  // Returns how many ran.
  int deliverFinished();
  // Blocks until every job handed in so far has finished (for quitting, for a read of a file
  // being written, for tests), then delivers their reports.
  void finishAll();
  // True while a job is queued or running.
  bool busy() const;

 private:
  // On a worker: runs the queued jobs one after another until none is left.
  void runQueued();

  WorkPool& pool_;
  mutable std::mutex mutex_;
  std::condition_variable idle_;   // the queue ran dry
  std::deque<Job> queued_;
  std::deque<Report> finished_;
  bool running_ = false;  // a worker is taking the queue's jobs
};
