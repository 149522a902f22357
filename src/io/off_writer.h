#pragma once

#include "geometry/meshes/mesh_snapshot.h"
#include "geometry/meshes/triangle_mesh.h"
#include "io/write_result.h"

#include <ostream>
#include <string>
#include <vector>

// What one OFF write came to: the file's result and the totals handed over.
struct OffWriteReport {
  WriteResult result;
  long long vertices = 0;
  long long faces = 0;
};

// Writes a sequence of meshes as one OFF mesh, renumbering the vertices of each mesh after
// those of the meshes before it.
struct OffWriter {
  // Writes the OFF text of `mesh` to `out`.
  static void write(std::ostream& out, const MeshSnapshot& mesh);
  // The same for meshes read in place.
  static void write(std::ostream& out, const std::vector<const TriangleMesh*>& meshes);
  // Writes `fileName` (relative to the working directory) through a temporary file in the
  // same directory renamed over it, so a failure never leaves a truncated or missing file.
  // Prints nothing: the caller says what came of it. A mesh with a vertex that is not a
  // finite number is never written: the file is left as it was, and the reason is
  // nonFiniteReason(sceneName), the scene whose surface it is (e.g. "Project 1 Part A").
  static OffWriteReport write(const std::string& fileName, const MeshSnapshot& mesh,
                              const std::string& sceneName = "the scene");
  static OffWriteReport write(const std::string& fileName, const std::vector<const TriangleMesh*>& meshes,
                              const std::string& sceneName = "the scene");
  // "the surface of <sceneName> has a vertex that is not a finite number".
  static std::string nonFiniteReason(const std::string& sceneName);
};
