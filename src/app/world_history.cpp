#include "app/world.h"

// Undo and redo: one history per scene, fed with the scenes' finished changes.

SceneHistory& World::historyOf(Tab tab) { return *histories[static_cast<std::size_t>(tab)]; }

const SceneHistory& World::historyOf(Tab tab) const {
  return *histories[static_cast<std::size_t>(tab)];
}

void World::recordSceneChange(Tab tab) {
  historyOf(tab).record();
}

void World::resetHistories() {
  for (SceneHistory* history : histories) history->reset();
}

bool World::sceneBusy(Tab tab) const { return sceneOf(tab).busy() || historyOf(tab).inGesture(); }

void World::recordFinishedChanges() {
  for (SceneHistory* history : histories) history->recordFinished();
}

bool World::undoActiveScene() { return stepActiveScene(true); }

bool World::redoActiveScene() { return stepActiveScene(false); }

bool World::stepActiveScene(bool back) {
  recordFinishedChanges();
  if (sceneBusy(activeTab())) return false;
  const bool done = historyOf(activeTab()).step(back);
  if (back) {
    statusLine.show(done ? "Undid the last change" : "Nothing to undo");
  } else {
    statusLine.show(done ? "Redid the change" : "Nothing to redo");
  }
  return done;
}
