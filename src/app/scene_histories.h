#pragma once

#include "app/scene_history.h"
#include "app/scene_list.h"
#include "ui/status_line.h"

#include <cstddef>
#include <vector>

// The undo histories of the world: one per scene of the scene list, in tab order, fed with
// the scenes' finished changes. The first time a history drops its oldest steps, the status
// line says so.
class SceneHistories {
 public:
  // One history for each scene of `scenes`, starting from its state now.
  SceneHistories(SceneList& scenes, StatusLine& statusLine);

  // The history of the scene at `index` in the scene list.
  SceneHistory& operator[](std::size_t index) { return histories_[index]; }
  const SceneHistory& operator[](std::size_t index) const { return histories_[index]; }

  // Records the current state of the scene at `index` as one finished change.
  void record(std::size_t index);
  // Records the current state of every scene as one step of each (an open).
  void recordEvery();
  // SceneHistory::recordFinished for every scene.
  void recordFinished();
  // Every history starts afresh from the scenes as they are now.
  void reset();
  // Every scene's state now folded into its history's last step.
  void foldIntoLastSteps();
  // Changes taken in by all histories together.
  std::size_t changes() const;

 private:
  // The first time a history has dropped its oldest steps, the status line says so.
  void noteDroppedSteps();

  StatusLine& statusLine_;
  std::vector<SceneHistory> histories_;
  std::vector<bool> dropNoticeShown_;  // per history: its dropped steps have been reported
};
