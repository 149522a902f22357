#pragma once

#include "geometry/clean_mesh.h"
#include "geometry/mesh_snapshot.h"
#include "io/write_result.h"

#include <string>
#include <vector>

// What one export came to.
struct ExportReport {
  bool empty = false;                // nothing to export: no file was written or replaced
  std::vector<WriteResult> results;  // one per format in order, for every file attempted
  std::vector<std::string> kept;     // files left as an earlier export wrote them
};

// Writes the surfaces a scene saves as OFF in three formats other programs read: glTF 2.0
// binary (.glb, through tinygltf), Wavefront OBJ (.obj, no material file) and binary STL
// (.stl), both through Assimp. Each object is cleaned on its own (welded within the object
// only, zero-area triangles dropped, closed pieces turned outward, smooth normals) and keeps
// its identity: a mesh and node of its own in glTF, a group of its own in OBJ; STL, which has
// no parts, holds all of them as one solid. glTF and OBJ are Y-up as the workbench is; STL is
// turned Z-up, (x, y, z) -> (x, -z, y), with the true normal of every facet.
struct MeshExporter {
  // The three extensions in the order the files are written.
  static const std::vector<const char*>& extensions();
  // `offFileName` without a trailing ".off", followed by `extension`.
  static std::string fileNameFor(const std::string& offFileName, const char* extension);
  // The objects as they are written: each cleaned and oriented outward, holding only the
  // vertices its triangles use; objects left without triangles are dropped.
  static std::vector<CleanMesh> prepare(const std::vector<MeshSnapshot>& objects);
  // The names of `count` objects of an export named `stem`: the stem itself for one,
  // "<stem>_1", "<stem>_2", ... for several.
  static std::vector<std::string> objectNames(const std::string& stem, std::size_t count);

  // The file bytes of prepared objects in each format; false with `error` set when the
  // library fails.
  static bool encodeGlb(const std::vector<CleanMesh>& objects, const std::vector<std::string>& names,
                        std::string& bytes, std::string& error);
  static bool encodeObj(const std::vector<CleanMesh>& objects, const std::vector<std::string>& names,
                        std::string& bytes, std::string& error);
  static bool encodeStl(const std::vector<CleanMesh>& objects, const std::string& name,
                        std::string& bytes, std::string& error);

  // Writes the three files beside `offFileName` (relative to the working directory): all
  // are written under temporary names first and renamed over the targets only when all three
  // were written, so a failure leaves an earlier set whole. Objects without a triangle write
  // nothing (the report says empty). Each failure is also said on standard error as "Failed
  // to write file: <name>". Objects with a vertex that is not a finite number write no file:
  // each file fails with OffWriter::nonFiniteReason(sceneName), also after its name there.
  static ExportReport write(const std::string& offFileName, const std::vector<MeshSnapshot>& objects,
                            const std::string& sceneName = "the scene");
};
