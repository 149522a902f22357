#pragma once

#include "geometry/meshes/clean_mesh.h"
#include "geometry/meshes/export_object.h"
#include "geometry/meshes/mesh_snapshot.h"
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
// (.stl). One workbench unit is one millimetre in all three: glTF, whose unit is the metre,
// holds its positions in metres; OBJ and STL hold millimetres, as their readers take them.
// Each object is cleaned on its own (welded within the object only, zero-area triangles
// dropped, closed pieces turned outward) and keeps its identity and its name: a mesh and node
// of its own in glTF, an object and group of its own with its own vertices in OBJ; binary STL,
// whose format has no parts and no names (an 80-byte header and one list of facets), holds
// every facet with corners of its own, so no object is joined to another, and its header
// names the program and the scene. Vertex normals come from the exact surfaces where the
// scene gives them and are split at creases (splitAtCreases). glTF and OBJ are Y-up as the
// workbench is; STL is turned Z-up, (x, y, z) -> (x, -z, y), as the STEP file is, with the
// true normal of every facet.
struct MeshExporter {
  // The three extensions in the order the files are written.
  static const std::vector<const char*>& extensions();
  // `offFileName` without a trailing ".off", followed by `extension`.
  static std::string fileNameFor(const std::string& offFileName, const char* extension);
  // The objects as they are written: each cleaned and oriented outward, holding only the
  // vertices its triangles use; objects left without triangles are dropped.
  static std::vector<CleanMesh> prepare(const std::vector<MeshSnapshot>& objects);
  // The same for named objects with their exact normals; `names` gets the name of each object
  // kept (objectNames(stem, ...) for objects without one).
  static std::vector<CleanMesh> prepare(const std::vector<ExportObject>& objects, const std::string& stem,
                                        std::vector<std::string>& names);
  // The names of `count` objects of an export named `stem`: the stem itself for one,
  // "<stem>_1", "<stem>_2", ... for several.
  static std::vector<std::string> objectNames(const std::string& stem, std::size_t count);
  // The 80 bytes of a binary STL header naming the program and `scene` (cut to fit, padded
  // with zero bytes, at least one).
  static std::string stlHeader(const std::string& scene);

  // The file bytes of prepared objects in each format; false with `error` set when the
  // library fails.
  static bool encodeGlb(const std::vector<CleanMesh>& objects, const std::vector<std::string>& names,
                        std::string& bytes, std::string& error);
  static bool encodeObj(const std::vector<CleanMesh>& objects, const std::vector<std::string>& names,
                        std::string& bytes, std::string& error);
  // `scene` is what the header names (stlHeader).
  static bool encodeStl(const std::vector<CleanMesh>& objects, const std::string& scene,
                        std::string& bytes, std::string& error);

  // Writes the three files beside `offFileName` (relative to the working directory): all
  // are written under temporary names first and renamed over the targets only when all three
  // were written, so a failure leaves an earlier set whole. Objects without a triangle write
  // nothing (the report says empty). Prints nothing: the caller says what came of it. Objects
  // with a vertex that is not a finite number write no file: each file fails with
  // OffWriter::nonFiniteReason(sceneName).
  static ExportReport write(const std::string& offFileName, const std::vector<ExportObject>& objects,
                            const std::string& sceneName = "the scene");
  // The same for objects without names (objectNames) or exact normals.
  static ExportReport write(const std::string& offFileName, const std::vector<MeshSnapshot>& objects,
                            const std::string& sceneName = "the scene");
};
