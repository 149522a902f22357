/*
 * Fans each call out to one history per scene, held in scene-list order with a parallel vector of
 * notice flags. After record and recordFinished, a scan over all the histories puts a message on
 * the status line for one that has dropped steps and whose flag is still clear.
 */
#include "app/scene_histories.h"

#include <string>

SceneHistories::SceneHistories(SceneList& scenes, StatusLine& statusLine)
    : statusLine_(statusLine), dropNoticeShown_(scenes.size(), false) {
  histories_.reserve(scenes.size());
  // Each history keeps a pointer to its scene, so the scenes must outlive this object.
  for (SceneEntry& entry : scenes) histories_.emplace_back(*entry.scene);
}

void SceneHistories::record(std::size_t index) {
  histories_[index].record();
  noteDroppedSteps();
}

void SceneHistories::recordEvery() {
  for (SceneHistory& history : histories_) history.record();
}

void SceneHistories::recordFinished() {
  for (SceneHistory& history : histories_) history.recordFinished();
  noteDroppedSteps();
}

void SceneHistories::reset() {
  for (SceneHistory& history : histories_) history.reset();
  // Resetting zeroes the dropped counts, so the flags clear too and a later drop is announced
  // again.
  dropNoticeShown_.assign(histories_.size(), false);
}

void SceneHistories::foldIntoLastSteps() {
  for (SceneHistory& history : histories_) history.foldIntoLastStep();
}

std::size_t SceneHistories::changes() const {
  std::size_t changes = 0;
  for (const SceneHistory& history : histories_) changes += history.changes();
  return changes;
}

void SceneHistories::noteDroppedSteps() {
  for (std::size_t k = 0; k < histories_.size(); ++k) {
    if (histories_[k].droppedSteps() == 0 || dropNoticeShown_[k]) continue;
    dropNoticeShown_[k] = true;
    statusLine_.show("Undo keeps the last " + std::to_string(SceneHistory::kSteps) +
                     " changes of this scene: older ones are dropped");
  }
}
