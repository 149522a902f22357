#include "app/world.h"

#include "app/workspace_capture.h"
#include "io/find_data_file.h"
#include "io/patch_file_reader.h"
#include "io/patch_object_file.h"
#include "io/workspace_reader.h"
#include "io/workspace_writer.h"

#include <fstream>
#include <iostream>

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
  // Checked here first, so that a bad file adds no empty object; the messages are the
  // patch reader's.
  std::ifstream file(findDataFile(fileName));
  if (!file) {
    std::cout << "Failed to open file: " << fileName << std::endl;
    statusLine.show("Failed to open file: " + fileName);
    return false;
  }
  const PatchFileResult read = readPatchFile(file);
  if (!read.ok()) {
    std::cout << "Failed to read file: " << fileName << ": " << read.error << std::endl;
    statusLine.show("Failed to read file: " + fileName + ": " + read.error);
    return false;
  }
  objectEditScene.addObject(loadPatchObject(fileName, camera));
  return true;
}

void World::startFrom(const StartOptions& options) {
  for (const std::string& problem : options.problems) std::cerr << problem << std::endl;
  if (!options.sessionFile.empty()) openSession(options.sessionFile);
  for (const std::string& fileName : options.patchFiles) addPatchFile(fileName);
  resetHistories();
}
