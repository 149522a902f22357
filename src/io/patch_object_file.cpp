#include "io/patch_object_file.h"

#include "geometry/exact_bodies.h"
#include "io/find_data_file.h"
#include "io/patch_file_reader.h"

#include <fstream>
#include <iostream>

std::unique_ptr<PatchObject> loadPatchObject(const std::string& fileName, Camera& camera) {
  std::ifstream file(findDataFile(fileName));
  if (!file) {
    std::cout << "Failed to open file: " << fileName << std::endl;
    return std::make_unique<PatchObject>(camera);
  }
  const PatchFileResult read = readPatchFile(file);
  if (!read.ok()) {
    std::cout << "Failed to read file: " << fileName << ": " << read.error << std::endl;
    return std::make_unique<PatchObject>(camera);
  }
  auto object = std::make_unique<PatchObject>(read.data.points, read.data.patches, camera);
  object->name = bodyNameOfFile(fileName);
  return object;
}
