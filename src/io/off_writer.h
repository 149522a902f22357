#pragma once

#include "geometry/triangle_mesh.h"

#include <ostream>
#include <string>
#include <vector>

// Writes a sequence of meshes as one OFF mesh, renumbering the vertices of each mesh after
// those of the meshes before it. Reads the meshes in place.
struct OffWriter {
  // Writes the OFF text of `meshes` to `out`.
  static void write(std::ostream& out, const std::vector<const TriangleMesh*>& meshes);
  // Writes `fileName` (relative to the working directory) through a temporary file in the
  // same directory renamed over it, so a failure never leaves a truncated or missing file.
  // On failure prints "Failed to write file: <name>" on standard error and returns false.
  static bool write(const std::string& fileName, const std::vector<const TriangleMesh*>& meshes);
};
