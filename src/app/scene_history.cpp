/*
 * Moves snapshots between a scene and its undo history. The scene's change counter is remembered
 * in recorded_, so recordFinished can be called repeatedly and captures only after new changes.
 */
#include "app/scene_history.h"

#include <optional>

SceneHistory::SceneHistory(Scene& scene)
    : scene_(&scene),
      history_(kSteps, kBytes, [](const SnapshotPtr& state, CountedBlocks& counted) {
        return state ? state->bytes(counted) : 0;
      }) {
  reset();
}

void SceneHistory::record() {
  history_.record(scene_->captureState());
  ++changes_;
}

void SceneHistory::recordFinished() {
  // While the scene is busy recorded_ stays behind, so the change is picked up once it settles.
  if (scene_->finishedChanges == recorded_ || scene_->busy()) return;
  // Taken over before the comparison, so a change without effect is not captured again on the next
  // call.
  recorded_ = scene_->finishedChanges;
  SnapshotPtr state = scene_->captureState();
  if (scene_->sameEdits(*state, *history_.current())) return;
  history_.record(std::move(state));
  ++changes_;
}

void SceneHistory::reset() {
  history_.reset(scene_->captureState());
  recorded_ = scene_->finishedChanges;
}

void SceneHistory::foldIntoLastStep() {
  history_.replaceCurrent(scene_->captureState());
  recorded_ = scene_->finishedChanges;
}

bool SceneHistory::step(bool back) {
  const std::optional<SnapshotPtr> state = back ? history_.undo() : history_.redo();
  if (!state) return false;
  scene_->applyState(**state, ApplyScope::EditsOnly);
  ++changes_;
  return true;
}
