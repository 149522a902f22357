#include "app/world.h"

#include "app/status_messages.h"
#include "app/workspace_capture.h"
#include "geometry/exact_bodies.h"
#include "app/written_file_report.h"
#include "io/patch_object_file.h"
#include "io/temporary_file.h"
#include "io/workspace_reader.h"
#include "io/workspace_writer.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <system_error>

// Keeping work: the session file, patch files added as objects and the command line.

void World::saveSession(const std::string& fileName) {
  for (SceneEntry& entry : scenes) entry.scene->applyPendingRebuild();
  // The snapshots are immutable: the writer writes them while the scenes go on.
  auto workspace = std::make_shared<const WorkspaceSnapshot>(captureWorkspace(*this));
  statusLine.showHeld(writingText({fileName}));
  writer.submit([this, fileName, workspace]() -> BackgroundWriter::Report {
    const WriteResult result = saveWorkspaceFile(fileName, workspace->view, sectionWriters(scenes, workspace->scenes));
    if (!result.ok) std::cerr << failureLine(result) << std::endl;
    return [this, result] {
      if (!result.ok) std::cout << sessionSaveText(result) << std::endl;
      statusLine.show(sessionSaveText(result));
    };
  });
}

bool World::openSession(const std::string& fileName, bool keepSessionFile) {
  finishWrites();  // a save of the file still running is read once it is complete
  WorkspaceSnapshot workspace;
  const WorkspaceResult read = loadWorkspaceFile(fileName, sectionReaders(scenes, workspace.scenes));
  if (!read.ok()) {
    std::cout << read.error << std::endl;
    statusLine.show(read.error);
    return false;
  }
  workspace.view = read.view;
  // What the file held other than as written now (a section missing, unknown or moved).
  for (const std::string& note : read.notes) std::cout << fileName << ": " << note << std::endl;
  // Changes still being made are finished first, so that undo after the open brings back
  // all of them; then the open is one step in every scene.
  recordFinishedChanges();
  applyWorkspace(*this, workspace);
  for (SceneHistory& history : histories) history.record();
  if (!keepSessionFile) sessionFile = fileName;
  statusLine.show("Opened " + fileName);
  return true;
}

bool World::addPatchFile(const std::string& fileName) {
  // Read here, so that a bad file adds no empty object; the messages are the patch reader's.
  const PatchFileResult read = loadPatchFile(fileName);
  if (!read.ok()) {
    std::cout << read.error << std::endl;
    statusLine.show(read.error);
    return false;
  }
  auto object = std::make_unique<PatchObject>(read.data.points, read.data.patches, camera);
  object->name = bodyNameOfFile(fileName);
  for (SceneEntry& entry : scenes) {
    if (entry.scene->takeObject(std::move(object))) return true;
  }
  return false;
}

void World::startFrom(const StartOptions& options) {
  for (const std::string& problem : options.problems) std::cerr << problem << std::endl;
  // What writes killed before their rename left beside the files they were writing.
  removeLeftoverTemporaryFiles(".");
  if (!options.sessionFile.empty()) {
    const std::string directory = std::filesystem::path(options.sessionFile).parent_path().string();
    if (!directory.empty() && std::filesystem::path(directory) != ".") removeLeftoverTemporaryFiles(directory);
  }
  // Ctrl+S saves into the file named when it opened, and into one that does not exist yet
  // (said so: nothing failed); one that is there but could not be read (malformed, a FIFO, a
  // directory) is left alone.
  std::error_code error;
  const bool isNew = !options.sessionFile.empty() &&
                     !std::filesystem::exists(std::filesystem::symlink_status(options.sessionFile, error));
  const bool opened = !options.sessionFile.empty() && !isNew && openSession(options.sessionFile);
  if (isNew) {
    sessionFile = options.sessionFile;
    const std::string note = newSessionFileNote(sessionFile);
    std::cout << note << std::endl;
    statusLine.show(note);
  }
  for (const std::string& fileName : options.patchFiles) addPatchFile(fileName);
  // The patch files belong to where the program starts: after an open, to the open's step.
  if (opened) {
    for (SceneHistory& history : histories) history.foldIntoLastStep();
  } else {
    resetHistories();
  }
  offerAutosave();
}
