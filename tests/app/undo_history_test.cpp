/*
 * Walks UndoHistory through recording, undoing and redoing, and pins what bounds its memory. reset
 * sets the starting state, record makes a new current state, and undo and redo return the state
 * they move to, or nullopt when there is none. Most tests use ints as states, so the value
 * returned shows which step was reached; strings are used where the size of a snapshot matters.
 */
#include "app/undo_history.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using History = UndoHistory<int>;

// Records the changes 1..n one after the other, starting from 0.
void recordUpTo(History& history, int n) {
  for (int k = 1; k <= n; ++k) history.record(k);
}

TEST(UndoHistory, UndoAndRedoWalkTheRecordedStates) {
  History history;
  history.reset(0);
  recordUpTo(history, 3);
  EXPECT_EQ(history.undo(), 2);
  EXPECT_EQ(history.undo(), 1);
  EXPECT_EQ(history.redo(), 2);
  EXPECT_EQ(history.undo(), 1);
  EXPECT_EQ(history.undo(), 0);
  EXPECT_EQ(history.undo(), std::nullopt);
  EXPECT_EQ(history.current(), 0);
  EXPECT_EQ(history.redo(), 1);
  EXPECT_EQ(history.redo(), 2);
  EXPECT_EQ(history.redo(), 3);
  EXPECT_EQ(history.redo(), std::nullopt);
}

TEST(UndoHistory, ANewChangeAfterAnUndoDropsTheRedoSteps) {
  History history;
  history.reset(0);
  recordUpTo(history, 3);
  history.undo();
  history.undo();
  EXPECT_EQ(history.redoSteps(), 2u);
  history.record(10);
  EXPECT_EQ(history.redoSteps(), 0u);
  EXPECT_EQ(history.redo(), std::nullopt);
  // 10 was recorded on top of state 1, so undo leads to 1 and then 0; states 2 and 3 are gone.
  EXPECT_EQ(history.undo(), 1);
  EXPECT_EQ(history.undo(), 0);
}

TEST(UndoHistory, AGestureIsOneStepWhateverItRecords) {
  History history;
  history.reset(0);
  history.record(1);
  history.beginGesture();
  for (int k = 2; k <= 50; ++k) history.record(k);
  // Undo and redo wait while the gesture is open.
  EXPECT_EQ(history.undo(), std::nullopt);
  EXPECT_EQ(history.current(), 50);
  history.endGesture();
  // One step for record(1) and one for the 49 records of the gesture, whose undo returns to the
  // state before it began.
  EXPECT_EQ(history.undoSteps(), 2u);
  EXPECT_EQ(history.undo(), 1);
  EXPECT_EQ(history.redo(), 50);
}

TEST(UndoHistory, AGestureWithoutChangesLeavesNoStep) {
  History history;
  history.reset(0);
  history.beginGesture();
  history.endGesture();
  EXPECT_EQ(history.undoSteps(), 0u);
  EXPECT_EQ(history.undo(), std::nullopt);
}

TEST(UndoHistory, StepCountIsBoundedAndTheOldestStepsGo) {
  History history(200);
  history.reset(0);
  recordUpTo(history, 1000);
  EXPECT_EQ(history.undoSteps(), 200u);
  int last = 1000;
  while (const std::optional<int> state = history.undo()) last = *state;
  EXPECT_EQ(last, 800);  // 200 steps back from 1000
}

// The step limit of 100000 is out of reach here, so the byte limit is the one that acts.
TEST(UndoHistory, MemoryIsBoundedByTheSizeOfTheSnapshots) {
  // Snapshots of 1000 bytes each, 50 kB allowed: never more than about 50 kept.
  UndoHistory<std::string> history(100000, 50000, [](const std::string& s, auto&) { return s.size(); });
  history.reset(std::string(1000, 'a'));
  for (int k = 0; k < 5000; ++k) {
    history.record(std::string(1000, static_cast<char>('a' + k % 26)));
    ASSERT_LE(history.bytes(), 50000u);
  }
  // 50 snapshots of 1000 bytes fill the limit exactly, so the current state is not part of the
  // count.
  EXPECT_EQ(history.undoSteps(), 50u);
  // Undo and redo move snapshots between the stacks without growing the total.
  for (int k = 0; k < 20; ++k) history.undo();
  EXPECT_LE(history.bytes(), 50000u);
  EXPECT_EQ(history.undoSteps() + history.redoSteps(), 50u);
}

TEST(UndoHistory, OneHugeSnapshotStillKeepsOneStep) {
  UndoHistory<std::string> history(10, 100, [](const std::string& s, auto&) { return s.size(); });
  history.reset("small");
  history.record(std::string(1000, 'x'));
  history.record(std::string(1000, 'y'));
  // The two earlier states take 5 + 1000 bytes against a limit of 100: "small" goes, and the
  // newest step stays although it is too big by itself.
  EXPECT_EQ(history.undoSteps(), 1u);
  EXPECT_EQ(history.undo(), std::string(1000, 'x'));
}

TEST(UndoHistory, ResetForgetsEverything) {
  History history;
  history.reset(0);
  recordUpTo(history, 5);
  history.undo();
  history.beginGesture();
  // Resetting inside an open gesture must close it too, or undo would go on returning nullopt.
  history.reset(7);
  EXPECT_FALSE(history.inGesture());
  EXPECT_EQ(history.undoSteps(), 0u);
  EXPECT_EQ(history.redoSteps(), 0u);
  EXPECT_EQ(history.current(), 7);
}

}  // namespace
