#include "app/world.h"

#include "app/workspace_capture.h"
#include "io/patch_object_file.h"
#include "io/workspace_reader.h"
#include "io/workspace_writer.h"

#include <iostream>
#include <memory>

// Keeping work: the session file, patch files added as objects and the command line.

bool World::saveSession(const std::string& fileName) {
  std::string reason;
  if (!saveWorkspaceFile(fileName, captureWorkspace(*this), reason)) {
    std::cerr << "Failed to write file: " << fileName << std::endl;
    statusLine.show("Could not save " + fileName + ": " + reason);
    return false;
  }
  statusLine.show("Saved " + fileName);
  return true;
}

bool World::openSession(const std::string& fileName) {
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
