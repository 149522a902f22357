/*
 * Builds a batch's draw arrays on a pool thread, or on the waiting thread if no worker got there
 * first. start records the build and posts it; runUnlessTaken lets one thread claim it through
 * taken_, and done_ tells finish that the arrays are complete.
 */
#include "render/background_batch_build.h"

#include "geometry/base/parallel_each.h"
#include "geometry/base/work_pool.h"

#include <atomic>
#include <utility>

namespace {

std::atomic<bool> allowedNow{false};

// The builds started and not yet waited for by finishBackgroundBatchBuilds; only the thread
// that draws starts builds and waits for them.
std::vector<std::shared_ptr<BackgroundBatchBuild>>& buildsInFlight() {
  static auto* builds = new std::vector<std::shared_ptr<BackgroundBatchBuild>>();
  return *builds;
}

}  // namespace

BackgroundBatchBuild::BackgroundBatchBuild(const std::vector<MeshDrawCache::Part>& parts,
                                           bool smooth, MeshDrawCache arrays)
    : parts_(parts), smooth_(smooth), arrays_(std::move(arrays)) {
  // Sized once before the loop, so the pointers into given_ taken below stay valid.
  given_.resize(parts_.size());
  for (std::size_t i = 0; i < parts_.size(); ++i) {
    if (!parts_[i].given) continue;
    given_[i] = *parts_[i].given;
    parts_[i].given = &given_[i];
  }
}

void BackgroundBatchBuild::start(const std::shared_ptr<BackgroundBatchBuild>& build) {
  buildsInFlight().push_back(build);
  WorkPool* pool = parallelPool();
  if (!pool || pool->threads() == 0) {
    build->finish();
    return;
  }
  // The captured shared_ptr keeps the build alive until the job has run, even after the list is
  // cleared.
  pool->post([build] { build->runUnlessTaken(); });
}

bool BackgroundBatchBuild::runUnlessTaken() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (taken_) return false;
    taken_ = true;
  }
  // Built outside the lock, so a second caller sees taken_ at once and returns false.
  arrays_.buildParts(parts_, smooth_);
  {
    std::lock_guard<std::mutex> lock(mutex_);
    done_ = true;
  }
  finished_.notify_all();
  return true;
}

void BackgroundBatchBuild::finish() {
  if (runUnlessTaken()) return;
  std::unique_lock<std::mutex> lock(mutex_);
  // The predicate covers a build that finished before this wait began.
  finished_.wait(lock, [this] { return done_; });
}

void allowBackgroundBatchBuilds(bool allowed) { allowedNow.store(allowed); }

bool backgroundBatchBuildsAllowed() { return allowedNow.load(); }

void finishBackgroundBatchBuilds() {
  auto& builds = buildsInFlight();
  for (const auto& build : builds) build->finish();
  builds.clear();
}
