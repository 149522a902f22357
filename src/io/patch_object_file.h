#pragma once

#include "geometry/camera.h"
#include "geometry/patch_object.h"

#include <memory>
#include <string>

// Reads a patch file (relative to the working directory) into a new object drawn for
// `camera`. A missing or malformed file prints one "Failed to open file: " / "Failed to read
// file: " line and gives an empty object.
std::unique_ptr<PatchObject> loadPatchObject(const std::string& fileName, Camera& camera);
