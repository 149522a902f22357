#include "app/world.h"

#include "app/status_messages.h"

// Undo and redo: one history per scene, fed with the scenes' finished changes.

SceneHistory& World::historyOf(std::size_t tab) { return histories_[tab]; }

const SceneHistory& World::historyOf(std::size_t tab) const {
  return histories_[tab];
}

void World::recordSceneChange(std::size_t tab) { histories_.record(tab); }

void World::resetHistories() { histories_.reset(); }

bool World::sceneBusy(std::size_t tab) const { return sceneOf(tab).busy() || historyOf(tab).inGesture(); }

bool World::cameraFlying() const {
  for (const SceneEntry& entry : scenes_) {
    if (entry.scene->cameraFlying()) return true;
  }
  return false;
}

void World::recordFinishedChanges() { histories_.recordFinished(); }

bool World::undoActiveScene() { return stepActiveScene(true); }

bool World::redoActiveScene() { return stepActiveScene(false); }

bool World::stepActiveScene(bool back) {
  recordFinishedChanges();
  // A key that ends a flight back from an editor ends only the flight.
  if (cameraFlying()) {
    chrome_.statusLine().show("Finish the flight first");
    return false;
  }
  if (sceneBusy(activeTab())) {
    // A drag held by the mouse waits for its release; a rebuild still pending settles by itself.
    if (mouseButtonsHeld_ != 0) chrome_.statusLine().show(kReleaseButtonFirst);
    return false;
  }
  const bool done = historyOf(activeTab()).step(back);
  if (back) {
    chrome_.statusLine().show(done ? "Undid the last change" : "Nothing to undo");
  } else {
    chrome_.statusLine().show(done ? "Redid the change" : "Nothing to redo");
  }
  return done;
}
