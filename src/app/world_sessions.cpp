#include "app/world.h"

#include "app/workspace_capture.h"
#include "app/written_file_report.h"
#include "io/patch_object_file.h"
#include "io/workspace_reader.h"
#include "io/workspace_writer.h"

#include <iostream>
#include <memory>

// Keeping work: the session file, patch files added as objects and the command line.

void World::saveSession(const std::string& fileName) {
  auto workspace = std::make_shared<const Workspace>(captureWorkspace(*this));
  statusLine.showHeld(writingText({fileName}));
  writer.submit([this, fileName, workspace]() -> BackgroundWriter::Report {
    const WriteResult result = saveWorkspaceFile(fileName, *workspace);
    if (!result.ok) std::cerr << "Failed to write file: " << fileName << std::endl;
    return [this, result] {
      if (!result.ok) std::cout << sessionSaveText(result) << std::endl;
      statusLine.show(sessionSaveText(result));
    };
  });
}

bool World::openSession(const std::string& fileName) {
  finishWrites();  // a save of the file still running is read once it is complete
  const WorkspaceResult read = loadWorkspaceFile(fileName);
  if (!read.ok()) {
    std::cout << read.error << std::endl;
    statusLine.show(read.error);
    return false;
  }
  applyWorkspace(*this, read.workspace);
  resetHistories();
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
  objectEditScene.addObject(std::make_unique<PatchObject>(read.data.points, read.data.patches, camera));
  return true;
}

void World::startFrom(const StartOptions& options) {
  for (const std::string& problem : options.problems) std::cerr << problem << std::endl;
  if (!options.sessionFile.empty()) openSession(options.sessionFile);
  for (const std::string& fileName : options.patchFiles) addPatchFile(fileName);
  resetHistories();
}
