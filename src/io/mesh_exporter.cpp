#include "io/mesh_exporter.h"

#include "geometry/meshes/crease_split.h"
#include "geometry/meshes/outward_orientation.h"
#include "io/atomic_file.h"
#include "io/off_writer.h"

#include <tiny_gltf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <sstream>
#include <system_error>

namespace {

// The colour of the front sides on screen, in the screen's sRGB.
constexpr float kScreenColour[3] = {0.1f, 0.25f, 0.7f};

// One sRGB component as linear light, the way glTF's base colour is given.
double srgbToLinear(double c) {
  // The sRGB curve is a straight line near black and a power above it: 0.7 becomes (0.755 / 1.055)
  // to the power 2.4, about 0.448.
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// ---- glTF ----------------------------------------------------------------------------------

// Appends the raw bytes of `values` to the buffer and returns the index of a buffer view
// over them.
template <typename T>
int addView(tinygltf::Model& model, const std::vector<T>& values, int target) {
  std::vector<unsigned char>& data = model.buffers[0].data;
  tinygltf::BufferView view;
  view.buffer = 0;
  // Taken before the insert, so the view starts where the earlier data ends. The values stored
  // here are 4-byte floats and integers, so the offsets stay multiples of 4, the alignment glTF
  // asks of such components.
  view.byteOffset = data.size();
  view.byteLength = values.size() * sizeof(T);
  view.target = target;
  const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
  data.insert(data.end(), bytes, bytes + view.byteLength);
  model.bufferViews.push_back(view);
  return static_cast<int>(model.bufferViews.size() - 1);
}

// count is in elements, not components: a VEC3 accessor over 12 floats has a count of 4. Bounds
// are not set here; encodeGlb adds them for positions.
int addAccessor(tinygltf::Model& model, int view, int componentType, int type, std::size_t count) {
  tinygltf::Accessor accessor;
  accessor.bufferView = view;
  accessor.componentType = componentType;
  accessor.type = type;
  accessor.count = count;
  model.accessors.push_back(accessor);
  return static_cast<int>(model.accessors.size() - 1);
}

// The coordinates of `points` one after the other, each multiplied by `scale`.
std::vector<float> flattened(const std::vector<Vec3>& points, float scale = 1.0f) {
  std::vector<float> out;
  out.reserve(3 * points.size());
  for (const Vec3& p : points) out.insert(out.end(), {p.x * scale, p.y * scale, p.z * scale});
  return out;
}

// glTF's unit is the metre; one workbench unit is one millimetre.
constexpr float kMetresPerUnit = 0.001f;

// ---- OBJ and STL -----------------------------------------------------------------------

// Appends `value` as the shortest decimal text that reads back as the same float.
void appendNumber(std::string& out, float value) {
  char text[32];
  for (int digits = 6; digits <= 9; ++digits) {
    std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
    if (std::strtof(text, nullptr) == value) break;
  }
  out += text;
}

void appendVector(std::string& out, const char* keyword, const Vec3& v) {
  out += keyword;
  for (const float c : {v.x, v.y, v.z}) {
    out += ' ';
    appendNumber(out, c);
  }
  out += '\n';
}

void appendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int k = 0; k < bytes; ++k) out += static_cast<char>((value >> (8 * k)) & 0xffu);
}

void appendFloat(std::string& out, float value) {
  std::uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  appendLittleEndian(out, bits, 4);
}

// STL's axes from the workbench's: Z up instead of Y, a rotation, so windings are kept.
Vec3 zUp(const Vec3& v) { return {v.x, -v.z, v.y}; }

}  // namespace

const std::vector<const char*>& MeshExporter::extensions() {
  // write() stages and renames the files in this order. It encodes any extension other than .glb
  // and .obj as STL, so a new format needs a branch there as well.
  static const std::vector<const char*> list = {".glb", ".obj", ".stl"};
  return list;
}

std::string MeshExporter::fileNameFor(const std::string& offFileName, const char* extension) {
  const std::string suffix = ".off";
  std::string stem = offFileName;
  // "ball.off" with ".glb" gives "ball.glb", while "ball.txt" gives "ball.txt.glb". The size test
  // is strict so that a name of just ".off" does not end up with an empty stem. The match is
  // case-sensitive.
  if (stem.size() > suffix.size() &&
      stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0) {
    stem.resize(stem.size() - suffix.size());
  }
  return stem + extension;
}

std::vector<CleanMesh> MeshExporter::prepare(const std::vector<MeshSnapshot>& objects) {
  std::vector<ExportObject> unnamed;
  unnamed.reserve(objects.size());
  for (const MeshSnapshot& object : objects) unnamed.push_back({"", object, {}, {}});
  std::vector<std::string> names;
  return prepare(unnamed, "", names);
}

std::vector<CleanMesh> MeshExporter::prepare(const std::vector<ExportObject>& objects,
                                             const std::string& stem, std::vector<std::string>& names) {
  std::vector<CleanMesh> out;
  std::vector<std::size_t> kept;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    CleanMesh clean = cleanSnapshot(objects[i].mesh);
    if (clean.triangles.empty()) continue;
    orientOutward(clean);
    out.push_back(splitAtCreases(clean, objects[i].mesh, exactNormalsOf(objects[i])));
    kept.push_back(i);
  }
  // Objects without a name are numbered among the objects kept.
  const std::vector<std::string> numbered = objectNames(stem, kept.size());
  names.clear();
  for (std::size_t k = 0; k < kept.size(); ++k) {
    const std::string& own = objects[kept[k]].name;
    names.push_back(own.empty() ? numbered[k] : own);
  }
  return out;
}

std::vector<std::string> MeshExporter::objectNames(const std::string& stem, std::size_t count) {
  // A single object keeps the bare stem; three objects with the stem "ball" become ball_1, ball_2
  // and ball_3.
  if (count == 1) return {stem};
  std::vector<std::string> names;
  for (std::size_t i = 1; i <= count; ++i) names.push_back(stem + "_" + std::to_string(i));
  return names;
}

bool MeshExporter::encodeGlb(const std::vector<CleanMesh>& objects,
                             const std::vector<std::string>& names, std::string& bytes,
                             std::string& error) {
  bytes.clear();
  tinygltf::Model model;
  model.asset.version = "2.0";
  model.asset.generator = "Curve & Surface Workbench";
  model.buffers.emplace_back();

  // One two-sided material in the front colour, as linear light; not a metal.
  tinygltf::Material material;
  material.name = "surface";
  material.doubleSided = true;
  material.pbrMetallicRoughness.baseColorFactor = {srgbToLinear(kScreenColour[0]),
                                                   srgbToLinear(kScreenColour[1]),
                                                   srgbToLinear(kScreenColour[2]), 1.0};
  material.pbrMetallicRoughness.metallicFactor = 0.0;
  material.pbrMetallicRoughness.roughnessFactor = 0.5;
  model.materials.push_back(material);

  // Per object: positions (with their bounds), normals and indices; a mesh and a node.
  tinygltf::Scene scene;
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const CleanMesh& object = objects[i];
    // Positions in metres; the bounds are those of the floats written.
    const std::vector<float> metres = flattened(object.positions, kMetresPerUnit);
    const int positions = addAccessor(model, addView(model, metres, TINYGLTF_TARGET_ARRAY_BUFFER),
                                      TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, object.positions.size());
    std::vector<double> low(3, std::numeric_limits<double>::infinity());
    std::vector<double> high(3, -std::numeric_limits<double>::infinity());
    for (std::size_t i = 0; i < metres.size(); ++i) {
      low[i % 3] = std::min(low[i % 3], static_cast<double>(metres[i]));
      high[i % 3] = std::max(high[i % 3], static_cast<double>(metres[i]));
    }
    model.accessors[static_cast<std::size_t>(positions)].minValues = low;
    model.accessors[static_cast<std::size_t>(positions)].maxValues = high;
    const int normals = addAccessor(
        model, addView(model, flattened(object.normals), TINYGLTF_TARGET_ARRAY_BUFFER),
        TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, object.normals.size());
    std::vector<std::uint32_t> indices;
    indices.reserve(3 * object.triangles.size());
    for (const auto& t : object.triangles) {
      for (std::int32_t v : t) indices.push_back(static_cast<std::uint32_t>(v));
    }
    const int indexAccessor = addAccessor(
        model, addView(model, indices, TINYGLTF_TARGET_ELEMENT_ARRAY_BUFFER),
        TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT, TINYGLTF_TYPE_SCALAR, indices.size());

    tinygltf::Primitive primitive;
    primitive.attributes["POSITION"] = positions;
    primitive.attributes["NORMAL"] = normals;
    primitive.indices = indexAccessor;
    primitive.material = 0;
    primitive.mode = TINYGLTF_MODE_TRIANGLES;
    tinygltf::Mesh mesh;
    mesh.name = names[i];
    mesh.primitives.push_back(primitive);
    model.meshes.push_back(mesh);
    tinygltf::Node node;
    node.name = names[i];
    node.mesh = static_cast<int>(i);
    model.nodes.push_back(node);
    scene.nodes.push_back(static_cast<int>(i));
  }
  model.scenes.push_back(scene);
  model.defaultScene = 0;

  std::ostringstream out;
  tinygltf::TinyGLTF writer;
  if (!writer.WriteGltfSceneToStream(&model, out, false, true)) {
    error = "the glTF writer failed";
    return false;
  }
  bytes = out.str();
  return true;
}

bool MeshExporter::encodeObj(const std::vector<CleanMesh>& objects,
                             const std::vector<std::string>& names, std::string& bytes,
                             std::string& error) {
  bytes.clear();
  error.clear();
  // Each object an object and a group of its name ("o" for the readers that split by object,
  // "g" for those that split by group), with vertices and normals of its own: no index is
  // shared between two objects. Millimetres, Y up. Some readers take an object name only up
  // to its first space (and would merge "Cube 1" into "Cube 2"), so the object line has
  // underscores for spaces; the group line, which readers take whole, has the name itself.
  bytes += "# Curve & Surface Workbench: millimetres, Y up\n";
  std::size_t first = 1;  // OBJ counts vertices from 1 over the whole file
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const CleanMesh& object = objects[i];
    std::string objectName = names[i];
    std::replace(objectName.begin(), objectName.end(), ' ', '_');
    bytes += "o " + objectName + "\ng " + names[i] + "\n";
    for (const Vec3& p : object.positions) appendVector(bytes, "v", p);
    for (const Vec3& n : object.normals) appendVector(bytes, "vn", n);
    for (const auto& t : object.triangles) {
      bytes += 'f';
      for (const std::int32_t v : t) {
        const std::string index = std::to_string(first + static_cast<std::size_t>(v));
        bytes.append(1, ' ').append(index).append("//").append(index);
      }
      bytes += '\n';
    }
    first += object.positions.size();
  }
  return true;
}

std::string MeshExporter::stlHeader(const std::string& scene) {
  // Never "solid" first: readers take such a file for ASCII STL. The rest is zeros, so that
  // readers printing the header as a C string stop at its end (cut to leave at least one).
  std::string header = "Curve & Surface Workbench: " + scene + " (millimetres, Z up)";
  header.resize(79);
  header.resize(80, '\0');
  return header;
}

bool MeshExporter::encodeStl(const std::vector<CleanMesh>& objects, const std::string& scene,
                             std::string& bytes, std::string& error) {
  bytes.clear();
  error.clear();
  // Every facet with three corners of its own and the normal of its winding, object after
  // object, turned Z-up.
  std::size_t facets = 0;
  for (const CleanMesh& object : objects) facets += object.triangles.size();
  if (facets > 0xffffffffu) {
    error = "too many facets for binary STL";
    return false;
  }
  bytes.reserve(84 + 50 * facets);
  bytes += stlHeader(scene);
  appendLittleEndian(bytes, static_cast<std::uint32_t>(facets), 4);
  for (const CleanMesh& object : objects) {
    for (const auto& t : object.triangles) {
      Vec3 corners[3];
      for (std::size_t k = 0; k < 3; ++k) corners[k] = zUp(object.positions[static_cast<std::size_t>(t[k])]);
      const Vec3 n = windingNormal(corners[0], corners[1], corners[2]);
      for (const Vec3& v : {n, corners[0], corners[1], corners[2]}) {
        appendFloat(bytes, v.x);
        appendFloat(bytes, v.y);
        appendFloat(bytes, v.z);
      }
      appendLittleEndian(bytes, 0, 2);  // no attributes
    }
  }
  return true;
}

ExportReport MeshExporter::write(const std::string& offFileName,
                                 const std::vector<MeshSnapshot>& objects,
                                 const std::string& sceneName) {
  std::vector<ExportObject> unnamed;
  unnamed.reserve(objects.size());
  for (const MeshSnapshot& object : objects) unnamed.push_back({"", object, {}, {}});
  return write(offFileName, unnamed, sceneName);
}

ExportReport MeshExporter::write(const std::string& offFileName,
                                 const std::vector<ExportObject>& objects,
                                 const std::string& sceneName) {
  ExportReport report;
  // A surface with an infinite or NaN vertex is refused whole, and the files left as they were.
  if (!std::all_of(objects.begin(), objects.end(), [](const ExportObject& o) { return allFinite(o.mesh); })) {
    for (const char* extension : extensions()) {
      const std::string fileName = fileNameFor(offFileName, extension);
      report.results.push_back(WriteResult::failure(fileName, OffWriter::nonFiniteReason(sceneName)));
    }
    return report;
  }
  std::string stem = fileNameFor(offFileName, "");
  stem = std::filesystem::path(stem).filename().string();
  std::vector<std::string> names;
  const std::vector<CleanMesh> prepared = prepare(objects, stem, names);
  if (prepared.empty()) {
    report.empty = true;
    return report;
  }

  // Every file under its temporary name; the first failure stops the export.
  std::vector<std::unique_ptr<StagedFile>> staged;
  std::string stlScene = sceneName;  // what the STL header names: the scene and the file
  stlScene.append(" (").append(stem).append(")");
  for (const char* extension : extensions()) {
    const std::string fileName = fileNameFor(offFileName, extension);
    std::string bytes, error;
    const bool encoded = std::strcmp(extension, ".glb") == 0   ? encodeGlb(prepared, names, bytes, error)
                         : std::strcmp(extension, ".obj") == 0 ? encodeObj(prepared, names, bytes, error)
                                                               : encodeStl(prepared, stlScene, bytes, error);
    if (!encoded) {
      report.results.push_back(WriteResult::failure(fileName, error));
      break;
    }
    // A directory in the way would fail only at the rename, after the others were replaced.
    std::error_code ignored;
    if (std::filesystem::is_directory(fileName, ignored)) {
      report.results.push_back(WriteResult::failure(fileName, std::strerror(EISDIR)));
      break;
    }
    staged.push_back(std::make_unique<StagedFile>(fileName, bytes));
    if (!staged.back()->result().ok) {
      report.results.push_back(staged.back()->result());
      break;
    }
  }

  // All written: put them in place. Else none is, and the temporary files go.
  if (report.results.empty()) {
    for (const auto& file : staged) {
      report.results.push_back(file->commit());
      if (!report.results.back().ok) break;  // the files not yet renamed stay as they were
    }
  }
  staged.clear();
  for (const char* extension : extensions()) {
    const std::string fileName = fileNameFor(offFileName, extension);
    const bool replaced = std::any_of(report.results.begin(), report.results.end(),
                                      [&](const WriteResult& r) { return r.ok && r.fileName == fileName; });
    std::error_code ignored;
    if (!replaced && std::filesystem::is_regular_file(fileName, ignored)) report.kept.push_back(fileName);
  }
  return report;
}
