#pragma once

#include "geometry/clean_mesh.h"
#include "geometry/triangle_mesh.h"

#include <string>
#include <vector>

// Writes the meshes a scene saves as OFF in three formats other programs read, through
// Assimp's exporter: glTF 2.0 binary (.glb), Wavefront OBJ (.obj, no material file) and binary
// STL (.stl). What is written is the cleaned mesh (cleanMeshes): welded, without zero-area
// triangles, with per-vertex normals in the formats that hold them, and one two-sided material.
struct MeshExporter {
  // One output format: its file name extension and Assimp's exporter id.
  struct Format {
    const char* extension;  // ".glb", ".obj", ".stl"
    const char* assimpId;   // "glb2", "objnomtl", "stlb"
  };
  // The three formats, in the order they are written.
  static const std::vector<Format>& formats();
  // `offFileName` without a trailing ".off", followed by `extension`.
  static std::string fileNameFor(const std::string& offFileName, const char* extension);
  // The bytes of `mesh` in the Assimp format `assimpId`; false (and `bytes` empty) when the
  // exporter fails.
  static bool encode(const CleanMesh& mesh, const char* assimpId, std::string& bytes);
  // Writes `bytes` to `fileName` through a temporary file beside it renamed over it, so a
  // failure leaves an earlier file as it was. False on failure.
  static bool writeFile(const std::string& fileName, const std::string& bytes);
  // Cleans `meshes` and writes the three files beside `offFileName` (relative to the working
  // directory). Returns the names written, in format order; each file that could not be
  // written is reported as "Failed to write file: <name>" on standard error and left out.
  // Meshes with a vertex that is not a finite number write no file at all; each is reported
  // with OffWriter::nonFiniteReason(sceneName) after its name.
  static std::vector<std::string> write(const std::string& offFileName,
                                        const std::vector<const TriangleMesh*>& meshes,
                                        const std::string& sceneName = "the scene");
};
