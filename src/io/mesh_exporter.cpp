#include "io/mesh_exporter.h"

#include "geometry/finite_meshes.h"
#include "io/atomic_file.h"
#include "io/off_writer.h"

#include <assimp/Exporter.hpp>
#include <assimp/material.h>
#include <assimp/scene.h>

#include <iostream>
#include <memory>

namespace {

// The colour of the front sides on screen, as the material's diffuse colour.
const aiColor4D kSurfaceColour(0.1f, 0.25f, 0.7f, 1.0f);

// An Assimp scene of one mesh holding the used vertices of `clean`, with one two-sided
// material; without triangles the scene has no mesh at all.
std::unique_ptr<aiScene> buildScene(const CleanMesh& clean) {
  auto scene = std::make_unique<aiScene>();
  scene->mRootNode = new aiNode("surface");

  // The material: named, two-sided (a surface is seen from both sides), front colour.
  // Each part is handed to the scene as it is made, so the scene frees it if a later
  // allocation fails.
  scene->mMaterials = new aiMaterial*[1]{};
  scene->mNumMaterials = 1;
  scene->mMaterials[0] = new aiMaterial();
  aiMaterial* material = scene->mMaterials[0];
  const aiString materialName("surface");
  material->AddProperty(&materialName, AI_MATKEY_NAME);
  const int twoSided = 1;
  material->AddProperty(&twoSided, 1, AI_MATKEY_TWOSIDED);
  material->AddProperty(&kSurfaceColour, 1, AI_MATKEY_COLOR_DIFFUSE);
  if (clean.triangles.empty()) return scene;

  // Only the vertices some triangle uses, renumbered in order of first use.
  std::vector<int> used(clean.positions.size(), -1);
  std::vector<std::int32_t> order;
  for (const auto& t : clean.triangles) {
    for (std::int32_t v : t) {
      if (used[static_cast<std::size_t>(v)] < 0) {
        used[static_cast<std::size_t>(v)] = static_cast<int>(order.size());
        order.push_back(v);
      }
    }
  }

  // The mesh.
  scene->mMeshes = new aiMesh*[1]{};
  scene->mNumMeshes = 1;
  scene->mMeshes[0] = new aiMesh();
  aiMesh* mesh = scene->mMeshes[0];
  mesh->mName = aiString("surface");
  mesh->mMaterialIndex = 0;
  mesh->mPrimitiveTypes = aiPrimitiveType_TRIANGLE;
  mesh->mNumVertices = static_cast<unsigned>(order.size());
  mesh->mVertices = new aiVector3D[order.size()];
  mesh->mNormals = new aiVector3D[order.size()];
  for (std::size_t i = 0; i < order.size(); ++i) {
    const Vec3& p = clean.positions[static_cast<std::size_t>(order[i])];
    const Vec3& n = clean.normals[static_cast<std::size_t>(order[i])];
    mesh->mVertices[i] = aiVector3D(p.x, p.y, p.z);
    mesh->mNormals[i] = aiVector3D(n.x, n.y, n.z);
  }
  mesh->mNumFaces = static_cast<unsigned>(clean.triangles.size());
  mesh->mFaces = new aiFace[clean.triangles.size()];
  for (std::size_t f = 0; f < clean.triangles.size(); ++f) {
    aiFace& face = mesh->mFaces[f];
    face.mNumIndices = 3;
    face.mIndices = new unsigned[3];
    for (std::size_t k = 0; k < 3; ++k) {
      const auto welded = static_cast<std::size_t>(clean.triangles[f][k]);
      face.mIndices[k] = static_cast<unsigned>(used[welded]);
    }
  }
  scene->mRootNode->mMeshes = new unsigned[1]{0};
  scene->mRootNode->mNumMeshes = 1;
  return scene;
}

}  // namespace

const std::vector<MeshExporter::Format>& MeshExporter::formats() {
  static const std::vector<Format> list = {
      {".glb", "glb2"}, {".obj", "objnomtl"}, {".stl", "stlb"}};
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

bool MeshExporter::encode(const CleanMesh& mesh, const char* assimpId, std::string& bytes) {
  bytes.clear();
  const std::unique_ptr<aiScene> scene = buildScene(mesh);
  Assimp::Exporter exporter;
  const aiExportDataBlob* blob = exporter.ExportToBlob(scene.get(), assimpId, 0u);
  if (!blob || !blob->data) return false;
  // The first blob is the file itself; the formats used here make no auxiliary files.
  bytes.assign(static_cast<const char*>(blob->data), blob->size);
  return true;
}

bool MeshExporter::writeFile(const std::string& fileName, const std::string& bytes) {
  std::string reason;
  return writeBytesAtomically(fileName, bytes, reason);
}

std::vector<std::string> MeshExporter::write(const std::string& offFileName,
                                             const std::vector<const TriangleMesh*>& meshes,
                                             const std::string& sceneName) {
  std::vector<std::string> written;
  // A surface with an infinite or NaN vertex is refused whole, and the files left as they were.
  if (!meshesAreFinite(meshes)) {
    for (const Format& format : formats()) {
      std::cerr << "Failed to write file: " << fileNameFor(offFileName, format.extension) << ": "
                << OffWriter::nonFiniteReason(sceneName) << std::endl;
    }
    return written;
  }
  const CleanMesh clean = cleanMeshes(meshes);
  for (const Format& format : formats()) {
    const std::string fileName = fileNameFor(offFileName, format.extension);
    std::string bytes;
    if (encode(clean, format.assimpId, bytes) && writeFile(fileName, bytes)) {
      written.push_back(fileName);
    } else {
      std::cerr << "Failed to write file: " << fileName << std::endl;
    }
  }
  return written;
}
