/*
 * Fetches a patch file's bytes under the size limit, parses them as text, and turns the outcome
 * into an object that exists even when either step failed.
 */
#include "io/patch_object_file.h"

#include "geometry/exact/exact_bodies.h"
#include "io/file_contents.h"
#include "io/find_data_file.h"
#include "io/text_limits.h"

#include <iostream>

PatchFileResult loadPatchFile(const std::string& fileName) {
  const FileContents file = readFileContents(findDataFile(fileName), TextLimits{}.fileBytes, fileName);
  PatchFileResult result;
  if (!file.ok()) {
    result.error = file.error;
    return result;
  }
  result = readPatchText(file.bytes);
  // The parser's own messages, such as "point 17: expected a number", name no file, so the name
  // goes in front here.
  if (!result.ok()) result.error = "Failed to read file: " + fileName + ": " + result.error;
  return result;
}

std::unique_ptr<PatchObject> loadPatchObject(const std::string& fileName, Camera& camera) {
  const PatchFileResult read = loadPatchFile(fileName);
  if (!read.ok()) {
    std::cout << read.error << std::endl;
    return std::make_unique<PatchObject>(camera);
  }
  auto object = std::make_unique<PatchObject>(read.data.points, read.data.patches, camera);
  object->name = bodyNameOfFile(fileName);
  return object;
}
