#pragma once

#include "geometry/view/camera.h"
#include "geometry/objects/patch_object.h"
#include "io/patch_file_reader.h"

#include <memory>
#include <string>

// Reads a patch file within the readers' TextLimits: the working directory's file, or else
// the program's shipped copy (findDataFile). On failure `error` holds the whole line to show,
// with the name as given: "Failed to open file: NAME" or "Failed to read file: NAME: <what is
// wrong>" (see readFileContents and readPatchFile).
PatchFileResult loadPatchFile(const std::string& fileName);

// Reads a patch file into a new object drawn for `camera`. A missing or malformed file prints
// the one line of loadPatchFile on standard output and gives an empty object.
std::unique_ptr<PatchObject> loadPatchObject(const std::string& fileName, Camera& camera);
