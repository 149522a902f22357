#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// The program's worker threads: a fixed number started with the pool and joined when it goes,
// taking the tasks handed in, oldest first. Writes, the autosave and the large tessellations
// all run here, so no thread is started per write or per rebuild.
//
// each() spreads a loop over the workers and the calling thread; the caller takes indices
// too, so a loop finishes even while every worker is busy with a long write.
class WorkPool {
 public:
  // Starts `threads` workers (none: every task runs on the thread that waits for it, see each()).
  explicit WorkPool(unsigned threads);
  // Runs every task handed in so far, then joins the workers.
  ~WorkPool();
  WorkPool(const WorkPool&) = delete;
  WorkPool& operator=(const WorkPool&) = delete;

  // Queues `task` behind the others; a pool without workers runs it at once on the caller.
  void post(std::function<void()> task);
  // Runs `work(i)` for every i below `count` on up to `maxThreads` threads (the calling one
  // among them) and returns when all are done. Each index runs exactly once; the calls must
  // touch nothing another index touches.
  void each(std::size_t count, const std::function<void(std::size_t)>& work, unsigned maxThreads);
  // The number of workers, fixed at construction.
  unsigned threads() const { return static_cast<unsigned>(workers_.size()); }
  // The workers that the hardware allows beside the main thread: one fewer than its cores,
  // at least one and at most `most`.
  static unsigned threadsForHardware(unsigned most);

 private:
  void run();

  std::mutex mutex_;
  std::condition_variable wake_;  // a task was queued or the pool stops
  std::deque<std::function<void()>> queued_;
  bool stopping_ = false;
  std::vector<std::thread> workers_;
};
