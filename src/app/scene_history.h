#pragma once

#include "app/undo_history.h"
#include "app/workspace_capture.h"

#include <cstddef>
#include <optional>
#include <utility>

// A fresh history of one scene's states as the World keeps it: up to 256 steps and 32 MiB
// of snapshots.
template <typename State>
UndoHistory<State> makeSceneHistory() {
  constexpr std::size_t kSteps = 256;
  constexpr std::size_t kBytes = 32u << 20;
  return UndoHistory<State>(kSteps, kBytes, [](const State& state) { return stateBytes(state); });
}

// One scene's undo history as the World uses it, whatever the scene's state type: record a
// finished change, start afresh, step back or forward, and whether a gesture is still open.
class SceneHistory {
 public:
  virtual ~SceneHistory() = default;
  // Records the scene's current state as one finished change.
  virtual void record() = 0;
  // Records one step when the scene's finished changes have moved on since the last step and
  // the scene has settled (no drag or flight running), unless its edits are those of the
  // history's current state (a change that changed nothing a write button writes).
  virtual void recordFinished() = 0;
  // The history starts afresh from the scene as it is now.
  virtual void reset() = 0;
  // One step back (`back`) or forward: the state goes back into the scene, the display
  // toggles stay as they are. False when there was no step.
  virtual bool step(bool back) = 0;
  // True between the begin and the end of a gesture being recorded.
  virtual bool inGesture() const = 0;
};

// The SceneHistory of `history`, which holds states of `scene` as `capture` reads them and
// `apply` puts them back.
template <typename State, typename SceneType>
class SceneHistoryOf final : public SceneHistory {
 public:
  using Capture = State (*)(const SceneType&);
  using Apply = void (*)(SceneType&, const State&, Toggles);

  SceneHistoryOf(UndoHistory<State>& history, SceneType& scene, Capture capture, Apply apply)
      : history(history), scene(scene), capture(capture), apply(apply) {}

  void record() override { history.record(capture(scene)); }
  void recordFinished() override {
    if (scene.finishedChanges == recorded || scene.busy()) return;
    recorded = scene.finishedChanges;
    State state = capture(scene);
    if (!sameEdits(state, history.current())) history.record(std::move(state));
  }
  void reset() override {
    history.reset(capture(scene));
    recorded = scene.finishedChanges;
  }
  bool step(bool back) override {
    const std::optional<State> state = back ? history.undo() : history.redo();
    if (!state) return false;
    apply(scene, *state, Toggles::Keep);
    return true;
  }
  bool inGesture() const override { return history.inGesture(); }

 private:
  UndoHistory<State>& history;
  SceneType& scene;
  Capture capture;
  Apply apply;
  int recorded = 0;  // the scene's finishedChanges as far as the history has taken them in
};
