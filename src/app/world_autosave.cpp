#include "app/world.h"

#include "app/status_messages.h"
#include "app/workspace_capture.h"
#include "io/workspace_reader.h"
#include "io/workspace_writer.h"

#include <filesystem>
#include <iostream>

// Keeping work without being asked: the autosave file on quitting and every minute after a
// change, and bringing it back.

namespace {

const char* const kOfferText = "Unsaved work from the last run: Ctrl+Shift+O brings it back";
constexpr long long kOfferMilliseconds = 8000;

}  // namespace

std::size_t World::changesSoFar() const {
  std::size_t changes = 0;
  for (const SceneHistory& history : histories) changes += history.changes();
  return changes;
}

void World::offerAutosave() {
  autosaveChanges_ = changesAtOffer_ = changesSoFar();
  // A file that is missing or cannot be read offers nothing.
  WorkspaceSnapshot kept;
  if (!loadWorkspaceFile(kAutosaveFileName, sectionReaders(scenes, kept.scenes)).ok()) return;
  // Work differs when some scene's edits do; a camera or a toggle alone is no lost work.
  const WorkspaceSnapshot now = captureWorkspace(*this);
  bool differs = false;
  for (std::size_t k = 0; k < scenes.size(); ++k)
    differs = differs || !scenes[k].scene->sameEdits(*kept.scenes[k], *now.scenes[k]);
  if (!differs) return;
  unrecoveredAutosave_ = true;
  statusLine.show(kOfferText, kOfferMilliseconds);
}

void World::autosaveIfDue(long long nowMilliseconds) {
  if (changesSoFar() != autosaveChanges_) {
    autosaveChanges_ = changesSoFar();
    autosaveClock_.noteChange();
  }
  if (!autosaveClock_.due(nowMilliseconds) || autosaveJob_.busy()) return;
  if (!autosaveFailure_.empty()) {
    std::cerr << "Failed to write file: " << kAutosaveFileName << ": " << autosaveFailure_ << std::endl;
    autosaveFailure_.clear();
  }
  // Captured now, between two frames; the snapshots are immutable, so the worker writes them
  // while the scenes go on.
  WorkspaceSnapshot workspace = captureWorkspace(*this);
  autosaveClock_.noteWritten(nowMilliseconds);
  unrecoveredAutosave_ = false;
  autosaveJob_.start([this, workspace = std::move(workspace)] {
    const WriteResult result = saveWorkspaceFile(kAutosaveFileName, workspace.view, sectionWriters(scenes, workspace.scenes));
    if (!result.ok) autosaveFailure_ = result.reason;
  });
}

bool World::autosaveOnQuit() {
  autosaveJob_.wait();
  if (unrecoveredAutosave_ && changesSoFar() == changesAtOffer_) return true;
  const WorkspaceSnapshot workspace = captureWorkspace(*this);
  const WriteResult result = saveWorkspaceFile(kAutosaveFileName, workspace.view, sectionWriters(scenes, workspace.scenes));
  if (!result.ok) {
    std::cerr << "Failed to write file: " << kAutosaveFileName << ": " << result.reason << std::endl;
    return false;
  }
  return true;
}

bool World::openAutosave() {
  // No file: no work was kept, which is no failure.
  std::error_code missing;
  if (!std::filesystem::exists(std::filesystem::symlink_status(kAutosaveFileName, missing))) {
    std::cout << kNoEarlierWork << std::endl;
    statusLine.show(kNoEarlierWork);
    return false;
  }
  if (!openSession(kAutosaveFileName, true)) return false;
  unrecoveredAutosave_ = false;
  return true;
}
