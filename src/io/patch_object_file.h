#pragma once

#include "geometry/camera.h"
#include "geometry/patch_object.h"

#include <memory>
#include <string>

// Reads a patch file into a new object drawn for `camera`: the working directory's file,
// or else the program's shipped copy (findDataFile). A missing or malformed file prints one
// "Failed to open file: " / "Failed to read file: " line, with the name as given, and gives
// an empty object.
std::unique_ptr<PatchObject> loadPatchObject(const std::string& fileName, Camera& camera);
