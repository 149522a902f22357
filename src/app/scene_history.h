#pragma once

#include "app/undo_history.h"
#include "scenes/scene.h"

#include <cstddef>

// One scene's undo history as the World keeps it: up to kSteps steps of the scene's state
// snapshots, which share what a step did not change (the objects scene's patches), within a
// backstop of kBytes. Records a finished change, starts afresh, steps back or forward.
class SceneHistory {
 public:
  static constexpr std::size_t kSteps = 256;
  static constexpr std::size_t kBytes = 64u << 20;

  // The history of `scene`, starting from its state now.
  explicit SceneHistory(Scene& scene);

  // Records the scene's current state as one finished change.
  void record();
  // Records one step when the scene's finished changes have moved on since the last step and
  // the scene has settled (no drag or flight running), unless its edits are those of the
  // history's current state (a change that changed nothing the write button writes).
  void recordFinished();
  // The history starts afresh from the scene as it is now.
  void reset();
  // The scene's state now becomes the history's current state without a step of its own
  // (a change folded into the step before it).
  void foldIntoLastStep();
  // One step back (`back`) or forward: the edits go back into the scene, its view state
  // (toggles, editor, smooth shading) stays as it is. False when there was no step.
  bool step(bool back);
  // True between the begin and the end of a gesture being recorded.
  bool inGesture() const { return history_.inGesture(); }

  std::size_t undoSteps() const { return history_.undoSteps(); }
  std::size_t redoSteps() const { return history_.redoSteps(); }
  // Bytes of the snapshots kept, shared blocks counted once.
  std::size_t bytes() const { return history_.bytes(); }
  // Oldest steps dropped at the bounds since the last reset.
  std::size_t droppedSteps() const { return history_.droppedSteps(); }
  // Changes taken in so far: steps recorded, undone and redone.
  std::size_t changes() const { return changes_; }

 private:
  Scene* scene_;  // not owned
  UndoHistory<SnapshotPtr> history_;
  int recorded_ = 0;  // the scene's finishedChanges as far as the history has taken them in
  std::size_t changes_ = 0;
};
