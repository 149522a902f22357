#pragma once

#include "geometry/exact/exact_surfaces.h"
#include "io/write_result.h"

#include <string>

// The reason a write of no bodies gives.
inline constexpr const char* kNothingToWrite = "nothing to write";

// How a STEP write went: the file, what it holds, or why it could not be written.
struct StepWriteReport {
  WriteResult result;  // the file; the system's reason when not ok, e.g. "Permission denied"
  int bodies = 0;      // named bodies written
  int faces = 0;       // faces over all bodies
};

// Writes `surfaces` to `fileName` (relative to the working directory) as a STEP file (AP214,
// millimetres: one workbench unit is one millimetre; Z-up, the workbench's (x, y, z) written as
// (x, -z, y) like the STL export), through a temporary file beside it that is renamed over the
// target. Every body becomes one named shape of the file (a body of several pieces names each
// piece "<body> part N"):
//   - patches: one face per bicubic Bezier patch, exact, sewn into shells (edges closer than
//     1e-6 of the model's size are joined); a shell that closes becomes a solid whose faces
//     point outward;
//   - a revolved profile: one face per segment, the exact surface of revolution of the Bezier
//     segment, trimmed at the profile's angle (closed at 360), sewn in the same way.
// Patches that do not span a surface (every point on one line) are left out. No bodies give
// a report that is not ok (kNothingToWrite) and no file.
StepWriteReport writeStepFile(const std::string& fileName, const ExactSurfaces& surfaces);
