#include "app/world.h"

#include "app/status_messages.h"
#include "app/workspace_capture.h"
#include "io/set_aside.h"
#include "io/workspace_reader.h"
#include "io/workspace_writer.h"

#include <ctime>
#include <filesystem>
#include <iostream>
#include <system_error>

// Keeping work without being asked: the autosave file on quitting and every minute after a
// change, and bringing it back.

namespace {

const char* const kOfferText = "Unsaved work from the last run: Ctrl+Shift+O brings it back";
constexpr long long kOfferMilliseconds = 8000;

// What is wrong with `fileName`, from the reader's line "Failed to read file: NAME: what"
// (or "Failed to open file: NAME: what").
std::string readProblem(const std::string& error, const std::string& fileName) {
  const std::string marker = fileName + ": ";
  const std::size_t at = error.find(marker);
  return at == std::string::npos ? error : error.substr(at + marker.size());
}

}  // namespace

std::size_t World::changesSoFar() const {
  std::size_t changes = 0;
  for (const SceneHistory& history : histories) changes += history.changes();
  return changes;
}

void World::offerAutosave() {
  autosaveChanges_ = changesAtOffer_ = changesSoFar();
  // A missing file offers nothing. One that is there but cannot be read (damaged, too
  // large, from a later version) is the user's work all the same: it is moved aside before
  // any autosave could write over it. A directory in its place is never written over.
  std::error_code error;
  const std::filesystem::file_status there = std::filesystem::symlink_status(kAutosaveFileName, error);
  if (!std::filesystem::exists(there)) return;
  WorkspaceSnapshot kept;
  const WorkspaceResult read = loadWorkspaceFile(kAutosaveFileName, sectionReaders(scenes, kept.scenes));
  if (!read.ok()) {
    if (!std::filesystem::is_directory(there)) setUnreadableAutosaveAside(readProblem(read.error, kAutosaveFileName));
    return;
  }
  // Work differs when some scene's edits do; a camera or a toggle alone is no lost work.
  const WorkspaceSnapshot now = captureWorkspace(*this);
  bool differs = false;
  for (std::size_t k = 0; k < scenes.size(); ++k)
    differs = differs || !scenes[k].scene->sameEdits(*kept.scenes[k], *now.scenes[k]);
  if (!differs) return;
  unrecoveredAutosave_ = true;
  statusLine.show(kOfferText, kOfferMilliseconds);
}

void World::setUnreadableAutosaveAside(const std::string& problem) {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  const SetAside aside = setUnreadableAside(kAutosaveFileName, local);
  std::string line;
  if (aside.ok) {
    line = "Moved the unreadable " + std::string(kAutosaveFileName) + " aside to " + aside.name + ": " + problem;
  } else {
    // It stays where it is, and no autosave of this run writes over it.
    autosaveHeld_ = true;
    line = "Kept the unreadable " + std::string(kAutosaveFileName) + " (" + problem +
           "), not written over: it could not be moved aside: " + aside.reason;
  }
  std::cout << line << std::endl;
  statusLine.show(line, kOfferMilliseconds);
}

void World::reportAutosaveFailure() {
  if (autosaveJob_.busy() || autosaveFailure_.empty()) return;
  reporter_.autosaved(WriteResult::failure(kAutosaveFileName, autosaveFailure_));
  autosaveFailure_.clear();
}

void World::autosaveIfDue(long long nowMilliseconds) {
  reportAutosaveFailure();
  if (changesSoFar() != autosaveChanges_) {
    autosaveChanges_ = changesSoFar();
    autosaveClock_.noteChange();
  }
  if (autosaveHeld_ || !autosaveClock_.due(nowMilliseconds) || autosaveJob_.busy()) return;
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
  autosaveFailure_.clear();  // superseded by the write made now
  if (autosaveHeld_ || (unrecoveredAutosave_ && changesSoFar() == changesAtOffer_)) return true;
  const WorkspaceSnapshot workspace = captureWorkspace(*this);
  const WriteResult result = saveWorkspaceFile(kAutosaveFileName, workspace.view, sectionWriters(scenes, workspace.scenes));
  reporter_.autosaved(result);
  return result.ok;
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
