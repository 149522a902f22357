#include "io/mesh_exporter.h"

#include "geometry/outward_orientation.h"
#include "io/atomic_file.h"
#include "io/off_writer.h"

#include <assimp/Exporter.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>
#include <tiny_gltf.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>
#include <system_error>

namespace {

// The colour of the front sides on screen, in the screen's sRGB.
constexpr float kScreenColour[3] = {0.1f, 0.25f, 0.7f};

// One sRGB component as linear light, the way glTF's base colour is given.
double srgbToLinear(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// Only the vertices some triangle uses, renumbered in order of first use.
CleanMesh compacted(const CleanMesh& clean) {
  CleanMesh out;
  std::vector<std::int32_t> used(clean.positions.size(), -1);
  for (const auto& t : clean.triangles) {
    std::array<std::int32_t, 3> corners{};
    for (std::size_t k = 0; k < 3; ++k) {
      const auto v = static_cast<std::size_t>(t[k]);
      if (used[v] < 0) {
        used[v] = static_cast<std::int32_t>(out.positions.size());
        out.positions.push_back(clean.positions[v]);
        out.normals.push_back(clean.normals[v]);
      }
      corners[k] = used[v];
    }
    out.triangles.push_back(corners);
  }
  // A vertex whose blended normal cancelled out takes the normal of a triangle using it.
  for (const auto& t : out.triangles) {
    const Vec3 n = windingNormal(out.positions[static_cast<std::size_t>(t[0])],
                                 out.positions[static_cast<std::size_t>(t[1])],
                                 out.positions[static_cast<std::size_t>(t[2])]);
    for (std::int32_t v : t) {
      Vec3& normal = out.normals[static_cast<std::size_t>(v)];
      if (normal == Vec3{}) normal = n;
    }
  }
  return out;
}

// ---- glTF ----------------------------------------------------------------------------------

// Appends the raw bytes of `values` to the buffer and returns the index of a buffer view
// over them.
template <typename T>
int addView(tinygltf::Model& model, const std::vector<T>& values, int target) {
  std::vector<unsigned char>& data = model.buffers[0].data;
  tinygltf::BufferView view;
  view.buffer = 0;
  view.byteOffset = data.size();
  view.byteLength = values.size() * sizeof(T);
  view.target = target;
  const auto* bytes = reinterpret_cast<const unsigned char*>(values.data());
  data.insert(data.end(), bytes, bytes + view.byteLength);
  model.bufferViews.push_back(view);
  return static_cast<int>(model.bufferViews.size() - 1);
}

int addAccessor(tinygltf::Model& model, int view, int componentType, int type, std::size_t count) {
  tinygltf::Accessor accessor;
  accessor.bufferView = view;
  accessor.componentType = componentType;
  accessor.type = type;
  accessor.count = count;
  model.accessors.push_back(accessor);
  return static_cast<int>(model.accessors.size() - 1);
}

std::vector<float> flattened(const std::vector<Vec3>& points) {
  std::vector<float> out;
  out.reserve(3 * points.size());
  for (const Vec3& p : points) out.insert(out.end(), {p.x, p.y, p.z});
  return out;
}

// ---- Assimp --------------------------------------------------------------------------------

// An Assimp scene with one material and no meshes yet.
std::unique_ptr<aiScene> emptyAssimpScene() {
  auto scene = std::make_unique<aiScene>();
  scene->mRootNode = new aiNode("root");
  // Each part is handed to the scene as it is made, so the scene frees it if a later
  // allocation fails.
  scene->mMaterials = new aiMaterial*[1]{};
  scene->mNumMaterials = 1;
  scene->mMaterials[0] = new aiMaterial();
  const aiString materialName("surface");
  scene->mMaterials[0]->AddProperty(&materialName, AI_MATKEY_NAME);
  return scene;
}

// Room for `count` meshes in `scene`, each in a child node of the root of its own.
void allocateMeshes(aiScene& scene, std::size_t count) {
  scene.mMeshes = new aiMesh*[count]{};
  scene.mNumMeshes = static_cast<unsigned>(count);
  scene.mRootNode->mChildren = new aiNode*[count]{};
  scene.mRootNode->mNumChildren = static_cast<unsigned>(count);
}

// Puts `mesh` at `index` of the scene, in a node named `name`.
aiMesh* placeMesh(aiScene& scene, std::size_t index, const std::string& name) {
  scene.mMeshes[index] = new aiMesh();
  aiMesh* mesh = scene.mMeshes[index];
  mesh->mName = aiString(name);
  mesh->mMaterialIndex = 0;
  mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
  auto* node = new aiNode(name);
  scene.mRootNode->mChildren[index] = node;
  node->mParent = scene.mRootNode;
  node->mMeshes = new unsigned[1]{static_cast<unsigned>(index)};
  node->mNumMeshes = 1;
  return mesh;
}

bool exportThroughAssimp(const aiScene& scene, const char* format, std::string& bytes,
                         std::string& error) {
  Assimp::Exporter exporter;
  const aiExportDataBlob* blob = exporter.ExportToBlob(&scene, format, 0u);
  if (!blob || !blob->data) {
    error = exporter.GetErrorString();
    if (error.empty()) error = "the exporter failed";
    return false;
  }
  // The first blob is the file itself; the formats used here make no auxiliary files.
  bytes.assign(static_cast<const char*>(blob->data), blob->size);
  return true;
}

// STL's axes from the workbench's: Z up instead of Y, a rotation, so windings are kept.
Vec3 zUp(const Vec3& v) { return {v.x, -v.z, v.y}; }

}  // namespace

const std::vector<const char*>& MeshExporter::extensions() {
  static const std::vector<const char*> list = {".glb", ".obj", ".stl"};
  return list;
}

std::string MeshExporter::fileNameFor(const std::string& offFileName, const char* extension) {
  const std::string suffix = ".off";
  std::string stem = offFileName;
  if (stem.size() > suffix.size() &&
      stem.compare(stem.size() - suffix.size(), suffix.size(), suffix) == 0) {
    stem.resize(stem.size() - suffix.size());
  }
  return stem + extension;
}

std::vector<CleanMesh> MeshExporter::prepare(const std::vector<MeshSnapshot>& objects) {
  std::vector<CleanMesh> out;
  for (const MeshSnapshot& object : objects) {
    CleanMesh clean = cleanSnapshot(object);
    if (clean.triangles.empty()) continue;
    orientOutward(clean);
    out.push_back(compacted(clean));
  }
  return out;
}

std::vector<std::string> MeshExporter::objectNames(const std::string& stem, std::size_t count) {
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
    const int positions = addAccessor(
        model, addView(model, flattened(object.positions), TINYGLTF_TARGET_ARRAY_BUFFER),
        TINYGLTF_COMPONENT_TYPE_FLOAT, TINYGLTF_TYPE_VEC3, object.positions.size());
    std::vector<double> low(3, std::numeric_limits<double>::infinity());
    std::vector<double> high(3, -std::numeric_limits<double>::infinity());
    for (const Vec3& p : object.positions) {
      const float c[3] = {p.x, p.y, p.z};
      for (std::size_t k = 0; k < 3; ++k) {
        low[k] = std::min(low[k], static_cast<double>(c[k]));
        high[k] = std::max(high[k], static_cast<double>(c[k]));
      }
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
  const std::unique_ptr<aiScene> scene = emptyAssimpScene();
  allocateMeshes(*scene, objects.size());
  for (std::size_t i = 0; i < objects.size(); ++i) {
    const CleanMesh& object = objects[i];
    aiMesh* mesh = placeMesh(*scene, i, names[i]);
    mesh->mNumVertices = static_cast<unsigned>(object.positions.size());
    mesh->mVertices = new aiVector3D[object.positions.size()];
    mesh->mNormals = new aiVector3D[object.positions.size()];
    for (std::size_t v = 0; v < object.positions.size(); ++v) {
      const Vec3& p = object.positions[v];
      const Vec3& n = object.normals[v];
      mesh->mVertices[v] = aiVector3D(p.x, p.y, p.z);
      mesh->mNormals[v] = aiVector3D(n.x, n.y, n.z);
    }
    mesh->mNumFaces = static_cast<unsigned>(object.triangles.size());
    mesh->mFaces = new aiFace[object.triangles.size()];
    for (std::size_t f = 0; f < object.triangles.size(); ++f) {
      aiFace& face = mesh->mFaces[f];
      face.mNumIndices = 3;
      face.mIndices = new unsigned[3];
      for (std::size_t k = 0; k < 3; ++k) face.mIndices[k] = static_cast<unsigned>(object.triangles[f][k]);
    }
  }
  return exportThroughAssimp(*scene, "objnomtl", bytes, error);
}

bool MeshExporter::encodeStl(const std::vector<CleanMesh>& objects, const std::string& name,
                             std::string& bytes, std::string& error) {
  bytes.clear();
  // One solid of every facet, three corners of its own each, all carrying the facet's normal
  // from its winding.
  std::size_t facets = 0;
  for (const CleanMesh& object : objects) facets += object.triangles.size();
  const std::unique_ptr<aiScene> scene = emptyAssimpScene();
  allocateMeshes(*scene, 1);
  aiMesh* mesh = placeMesh(*scene, 0, name);
  mesh->mNumVertices = static_cast<unsigned>(3 * facets);
  mesh->mVertices = new aiVector3D[3 * facets];
  mesh->mNormals = new aiVector3D[3 * facets];
  mesh->mNumFaces = static_cast<unsigned>(facets);
  mesh->mFaces = new aiFace[facets];
  std::size_t f = 0;
  for (const CleanMesh& object : objects) {
    for (const auto& t : object.triangles) {
      Vec3 corners[3];
      for (std::size_t k = 0; k < 3; ++k) {
        corners[k] = zUp(object.positions[static_cast<std::size_t>(t[k])]);
      }
      const Vec3 n = windingNormal(corners[0], corners[1], corners[2]);
      aiFace& face = mesh->mFaces[f];
      face.mNumIndices = 3;
      face.mIndices = new unsigned[3];
      for (std::size_t k = 0; k < 3; ++k) {
        const std::size_t v = 3 * f + k;
        mesh->mVertices[v] = aiVector3D(corners[k].x, corners[k].y, corners[k].z);
        mesh->mNormals[v] = aiVector3D(n.x, n.y, n.z);
        face.mIndices[k] = static_cast<unsigned>(v);
      }
      ++f;
    }
  }
  return exportThroughAssimp(*scene, "stlb", bytes, error);
}

ExportReport MeshExporter::write(const std::string& offFileName,
                                 const std::vector<MeshSnapshot>& objects,
                                 const std::string& sceneName) {
  ExportReport report;
  // A surface with an infinite or NaN vertex is refused whole, and the files left as they were.
  if (!std::all_of(objects.begin(), objects.end(), [](const MeshSnapshot& o) { return allFinite(o); })) {
    for (const char* extension : extensions()) {
      const std::string fileName = fileNameFor(offFileName, extension);
      report.results.push_back(WriteResult::failure(fileName, OffWriter::nonFiniteReason(sceneName)));
      std::cerr << failureLine(report.results.back()) << std::endl;
    }
    return report;
  }
  const std::vector<CleanMesh> prepared = prepare(objects);
  if (prepared.empty()) {
    report.empty = true;
    return report;
  }
  std::string stem = fileNameFor(offFileName, "");
  stem = std::filesystem::path(stem).filename().string();
  const std::vector<std::string> names = objectNames(stem, prepared.size());

  // Every file under its temporary name; the first failure stops the export.
  std::vector<std::unique_ptr<StagedFile>> staged;
  for (const char* extension : extensions()) {
    const std::string fileName = fileNameFor(offFileName, extension);
    std::string bytes, error;
    const bool encoded = std::strcmp(extension, ".glb") == 0   ? encodeGlb(prepared, names, bytes, error)
                         : std::strcmp(extension, ".obj") == 0 ? encodeObj(prepared, names, bytes, error)
                                                               : encodeStl(prepared, stem, bytes, error);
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
  for (const WriteResult& result : report.results) {
    if (!result.ok) std::cerr << failureLine(result) << std::endl;
  }
  return report;
}
