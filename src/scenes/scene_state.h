#pragma once

#include <cstddef>
#include <memory>
#include <unordered_set>

// Blocks of memory already counted while measuring several snapshots that may share them.
using CountedBlocks = std::unordered_set<const void*>;

// An immutable snapshot of one scene's state, as the keepers of snapshots (the undo history,
// an open waiting to be applied) hold it without knowing the scene. Each scene has its own
// plain `State` struct; StateSnapshot wraps it.
class SceneSnapshot {
 public:
  SceneSnapshot() = default;
  SceneSnapshot(const SceneSnapshot&) = delete;
  SceneSnapshot& operator=(const SceneSnapshot&) = delete;
  virtual ~SceneSnapshot() = default;
  // Bytes this snapshot holds; blocks shared with other snapshots count once, in `counted`.
  virtual std::size_t bytes(CountedBlocks& counted) const = 0;
};

using SnapshotPtr = std::shared_ptr<const SceneSnapshot>;

// The bytes of a plain state: its own size. A state that shares blocks between snapshots
// gives an overload of its own.
template <typename State>
std::size_t stateBytes(const State& /*state*/, CountedBlocks& /*counted*/) {
  return sizeof(State);
}

// One scene's State as a SceneSnapshot.
template <typename State>
class StateSnapshot final : public SceneSnapshot {
 public:
  explicit StateSnapshot(State state) : state(std::move(state)) {}
  std::size_t bytes(CountedBlocks& counted) const override { return stateBytes(state, counted); }
  const State state;
};

template <typename State>
SnapshotPtr makeSnapshot(State state) {
  return std::make_shared<const StateSnapshot<State>>(std::move(state));
}

// The State inside a snapshot that the same scene type made.
template <typename State>
const State& stateOf(const SceneSnapshot& snapshot) {
  return static_cast<const StateSnapshot<State>&>(snapshot).state;
}

// How much of a state applying it puts back: everything (an open), or only what the write
// button depends on, keeping the view state (toggles, an open editor, smooth shading) as it
// is now (undo and redo).
enum class ApplyScope { Everything, EditsOnly };
