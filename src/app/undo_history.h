#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <unordered_set>
#include <utility>

// A bounded linear undo history of whole-state snapshots of one scene.
//
//   record(s)      a finished change: the state before it becomes an undo step, s the
//                  current state, and every redo step is dropped
//   begin/end      a gesture: all records between them make one step (the state before the
//                  gesture is what undo brings back)
//   undo / redo    the state to restore, or nothing (no step, or a gesture still open)
//
// Bounds: at most `maxSteps` undo steps and about `maxBytes` of snapshots (undo and redo
// together, measured by `sizeOf`); the oldest undo steps go first, so memory stays bounded
// however long the session runs. At least one step is always kept. Snapshots may share
// blocks of memory (states held through shared pointers): `sizeOf` counts each block once
// over all the snapshots measured together, noting the blocks it counted in the set.
template <typename State>
class UndoHistory {
 public:
  using Counted = std::unordered_set<const void*>;
  using SizeOf = std::function<std::size_t(const State&, Counted&)>;

  // `sizeOf` measures a snapshot in bytes (sizeof(State) when empty).
  explicit UndoHistory(std::size_t maxSteps = 256, std::size_t maxBytes = 64u << 20, SizeOf sizeOf = {})
      : maxSteps_(maxSteps < 1 ? 1 : maxSteps), maxBytes_(maxBytes), sizeOf_(std::move(sizeOf)) {}

  // Starts afresh from `current`: no undo or redo steps, no open gesture.
  void reset(State current) {
    undo_.clear();
    redo_.clear();
    bytes_ = 0;
    dropped_ = 0;
    gestureOpen_ = false;
    gestureRecorded_ = false;
    current_ = std::move(current);
  }

  // The state after the last recorded change (or undo/redo).
  const State& current() const { return current_; }
  // Replaces the current state without making a step (a change folded into the last one).
  void replaceCurrent(State state) { current_ = std::move(state); }

  // One finished change that led to `after`. Inside a gesture only the first record makes a
  // step; later ones replace the state it leads to.
  void record(State after) {
    if (!gestureOpen_ || !gestureRecorded_) {
      undo_.push_back(std::move(current_));
      gestureRecorded_ = gestureOpen_;
    }
    current_ = std::move(after);
    redo_.clear();
    trim();
  }

  // Opens a gesture (a drag); records until endGesture make one step.
  void beginGesture() {
    gestureOpen_ = true;
    gestureRecorded_ = false;
  }
  // Closes the gesture opened last; a gesture without records leaves no step.
  void endGesture() {
    gestureOpen_ = false;
    gestureRecorded_ = false;
  }
  bool inGesture() const { return gestureOpen_; }

  // The state to restore for one step back, or nothing (no step, or inside a gesture).
  std::optional<State> undo() { return step(undo_, redo_); }
  // The state to restore for one step forward, or nothing.
  std::optional<State> redo() { return step(redo_, undo_); }

  std::size_t undoSteps() const { return undo_.size(); }
  std::size_t redoSteps() const { return redo_.size(); }
  // Bytes of the snapshots kept for undo and redo, shared blocks counted once.
  std::size_t bytes() const { return bytes_; }
  // Undo steps dropped at the bounds since the last reset.
  std::size_t droppedSteps() const { return dropped_; }

 private:
  std::size_t measure(const State& state, Counted& counted) const {
    return sizeOf_ ? sizeOf_(state, counted) : sizeof(State);
  }
  void remeasure() {
    Counted counted;
    bytes_ = 0;
    for (const State& state : undo_) bytes_ += measure(state, counted);
    for (const State& state : redo_) bytes_ += measure(state, counted);
  }

  // Drops the oldest undo steps beyond the bounds, keeping at least one.
  void trim() {
    while (undo_.size() > maxSteps_) dropOldest();
    remeasure();
    while (bytes_ > maxBytes_ && undo_.size() > 1) {
      dropOldest();
      remeasure();
    }
  }
  void dropOldest() {
    undo_.pop_front();
    ++dropped_;
  }

  std::optional<State> step(std::deque<State>& from, std::deque<State>& to) {
    if (gestureOpen_ || from.empty()) return std::nullopt;
    to.push_back(std::move(current_));
    current_ = std::move(from.back());
    from.pop_back();
    remeasure();
    return current_;
  }

  std::size_t maxSteps_;
  std::size_t maxBytes_;
  SizeOf sizeOf_;
  std::deque<State> undo_;
  std::deque<State> redo_;
  std::size_t bytes_ = 0;
  std::size_t dropped_ = 0;
  bool gestureOpen_ = false;
  bool gestureRecorded_ = false;
  State current_{};
};
