#pragma once

#include "render/mesh_draw_cache.h"
#include "geometry/base/vec3.h"

#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

// The draw arrays of a batch built on a worker thread while the frame that asked for them
// goes on with the arrays the batch already holds. The build reads the batch's meshes where
// they are and copies of their given normals; every meshes' change comes from an input event,
// a timer tick or a reshape, and the application finishes every build in flight before it
// hands one of those on (finishBackgroundBatchBuilds), so the meshes stand still while a build
// reads them. A build that no worker has started yet when it is waited for runs on the thread
// that waits.
class BackgroundBatchBuild {
 public:
  // Copies `parts` (their given normals too: the drawing hands meshes new ones at any
  // frame) for a build of `smooth` arrays into `arrays`, whose storage the build reuses.
  BackgroundBatchBuild(const std::vector<MeshDrawCache::Part>& parts, bool smooth,
                       MeshDrawCache arrays);
  BackgroundBatchBuild(const BackgroundBatchBuild&) = delete;
  BackgroundBatchBuild& operator=(const BackgroundBatchBuild&) = delete;

  // Hands the build to the worker pool, or runs it at once when there is none; notes it
  // among the builds finishBackgroundBatchBuilds waits for.
  static void start(const std::shared_ptr<BackgroundBatchBuild>& build);
  // Returns once the build is done: runs it here when no worker has taken it yet.
  void finish();
  // The arrays, once finish has returned.
  MeshDrawCache& arrays() { return arrays_; }

 private:
  // Builds the arrays unless another thread has taken the build; true when this one did.
  bool runUnlessTaken();

  std::vector<MeshDrawCache::Part> parts_;
  std::vector<std::vector<Vec3>> given_;  // copies of the parts' given normals
  bool smooth_;
  MeshDrawCache arrays_;
  std::mutex mutex_;
  std::condition_variable finished_;
  bool taken_ = false;
  bool done_ = false;
};

// While allowed (the application allows it for the frames it shows, and only there), a large
// batch whose meshes changed since it was built draws the arrays it holds once more and has
// the new ones built in the background, to be drawn from the next frame on.
void allowBackgroundBatchBuilds(bool allowed);
bool backgroundBatchBuildsAllowed();
// Batches of fewer faces than this are built at once: their build costs less than a frame.
constexpr std::size_t kBackgroundBuildFaces = 16384;

// Every background build started so far is done when this returns.
void finishBackgroundBatchBuilds();
