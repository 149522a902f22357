#pragma once

#include "geometry/base/work_pool.h"

// The program's one worker pool: started once, with the world, and joined when it goes. It
// runs the writes and the autosave, and is handed to parallelEach for the large
// tessellations while it stands (unless another pool already is).
class WorkerThreads {
 public:
  WorkerThreads();
  // Takes the pool back from parallelEach, then runs what is queued and joins the workers.
  ~WorkerThreads();
  WorkerThreads(const WorkerThreads&) = delete;
  WorkerThreads& operator=(const WorkerThreads&) = delete;

  WorkPool& pool() { return pool_; }

 private:
  WorkPool pool_;
  bool handed_ = false;  // this pool is parallelEach's
};
