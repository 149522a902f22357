#pragma once

#include "geometry/triangle_mesh.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// What one write to a file came to: the totals written, or why it failed.
struct OffWriteReport {
  std::string fileName;
  bool ok = false;
  std::string reason;       // the system's reason when not ok
  long long vertices = 0;   // totals of the meshes handed over
  long long faces = 0;
};

// Writes a sequence of meshes as one OFF mesh, renumbering the vertices of each mesh after
// those of the meshes before it. Reads the meshes in place.
struct OffWriter {
  // Writes the OFF text of `meshes` to `out`.
  static void write(std::ostream& out, const std::vector<const TriangleMesh*>& meshes);
  // Writes `fileName` (relative to the working directory) through a temporary file in the
  // same directory renamed over it, so a failure never leaves a truncated or missing file.
  // On failure prints "Failed to write file: <name>" on standard error and returns false.
  // Meshes with a vertex that is not a finite number are never written: the file is left
  // as it was and the failure's reason is nonFiniteReason(sceneName), the scene whose
  // surface it is (e.g. "Project 1 Part A"). Every such write is also reported to
  // reportListener(), when one is set.
  static bool write(const std::string& fileName, const std::vector<const TriangleMesh*>& meshes,
                    const std::string& sceneName = "the scene");
  // "the surface of <sceneName> has a vertex that is not a finite number".
  static std::string nonFiniteReason(const std::string& sceneName);
  // The function told about every file write (for the status line); empty by default.
  static std::function<void(const OffWriteReport&)>& reportListener();
};
