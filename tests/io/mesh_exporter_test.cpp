#include "io/mesh_exporter.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>
#include <tiny_gltf.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include "file_size_limit.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A fresh working directory for the life of the test.
class MeshExporterTest : public ::testing::Test {
 protected:
  void SetUp() override { directory.enter(); }
  ScratchDirectory directory{"mesh_exporter_test"};
};

// A 2 x 2 grid of unit squares in the plane z = `z`, facing +z, each square's two triangles
// with corners of their own (as patch seams give them), plus one triangle with two equal
// corners.
MeshSnapshot splitGrid(float z = 0.0f) {
  MeshSnapshot mesh;
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      const auto a = static_cast<std::int32_t>(mesh.positions.size());
      mesh.positions.insert(mesh.positions.end(),
                            {{fx, fy, z}, {fx + 1, fy, z}, {fx + 1, fy + 1, z}, {fx, fy + 1, z}});
      mesh.triangles.push_back({a, a + 1, a + 2});
      mesh.triangles.push_back({a, a + 2, a + 3});
    }
  }
  const auto p = static_cast<std::int32_t>(mesh.positions.size());
  mesh.positions.insert(mesh.positions.end(), {{0, 0, z}, {1, 0, z}});
  mesh.triangles.push_back({p, p + 1, p + 1});
  return mesh;
}

TEST(MeshExporterNames, FilesSitBesideTheOffNameAndObjectsAreNumbered) {
  struct Case {
    const char* off;
    const char* extension;
    const char* expected;
  };
  const Case cases[] = {{"prj1_part_a.off", ".glb", "prj1_part_a.glb"},
                        {"prj2_B.off", ".stl", "prj2_B.stl"},
                        {"mesh", ".obj", "mesh.obj"},
                        {".off", ".obj", ".off.obj"}};
  for (const Case& c : cases) EXPECT_EQ(MeshExporter::fileNameFor(c.off, c.extension), c.expected);
  EXPECT_EQ(MeshExporter::objectNames("prj2", 1), (std::vector<std::string>{"prj2"}));
  EXPECT_EQ(MeshExporter::objectNames("prj2", 3),
            (std::vector<std::string>{"prj2_1", "prj2_2", "prj2_3"}));
}

TEST_F(MeshExporterTest, EveryFormatReadsBackAsTheCleanedTrianglesOfEachObject) {
  // Two grids at the same place: two objects, neither welded into the other.
  const ExportReport report = MeshExporter::write("grid.off", {splitGrid(), splitGrid()});
  ASSERT_FALSE(report.empty);
  ASSERT_EQ(report.results.size(), 3u);
  for (const WriteResult& r : report.results) EXPECT_TRUE(r.ok) << r.fileName << ": " << r.reason;
  EXPECT_EQ(report.results[0].fileName, "grid.glb");
  EXPECT_EQ(report.results[1].fileName, "grid.obj");
  EXPECT_EQ(report.results[2].fileName, "grid.stl");
  EXPECT_TRUE(report.kept.empty());
  for (const char* name : {"grid.glb", "grid.obj"}) {
    SCOPED_TRACE(name);
    for (const auto& entry : fs::directory_iterator("."))
      EXPECT_NE(entry.path().extension(), ".writing") << entry.path();
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(name, 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    ASSERT_EQ(scene->mNumMeshes, 2u);
    for (unsigned m = 0; m < 2; ++m) {
      const aiMesh* mesh = scene->mMeshes[m];
      EXPECT_EQ(mesh->mPrimitiveTypes, static_cast<unsigned>(aiPrimitiveType_TRIANGLE));
      EXPECT_EQ(mesh->mNumFaces, 8u);  // the triangle with two equal corners is gone
      // Y-up as the workbench: the plane's normal +z at every vertex.
      ASSERT_TRUE(mesh->HasNormals());
      for (unsigned v = 0; v < mesh->mNumVertices; ++v) EXPECT_NEAR(mesh->mNormals[v].z, 1.0f, 1e-6f);
      // Welded within the object: the nine grid points once each (the OBJ reader gives every
      // corner a vertex of its own, so the count shows only in glTF).
      if (std::string(name) == "grid.glb") {
        EXPECT_EQ(mesh->mNumVertices, 9u);
      }
    }
  }
  // STL: one solid of both, Z-up: (x, y, z) -> (x, -z, y), so the normal +z becomes -y.
  Assimp::Importer importer;
  const aiScene* stl = importer.ReadFile("grid.stl", 0);
  ASSERT_NE(stl, nullptr) << importer.GetErrorString();
  ASSERT_EQ(stl->mNumMeshes, 1u);
  EXPECT_EQ(stl->mMeshes[0]->mNumFaces, 16u);
  for (unsigned v = 0; v < stl->mMeshes[0]->mNumVertices; ++v) {
    EXPECT_NEAR(stl->mMeshes[0]->mNormals[v].y, -1.0f, 1e-6f);
  }
  // OBJ: a group per object and no material file beside it.
  const std::string obj = readFile("grid.obj");
  EXPECT_NE(obj.find("g grid_1\n"), std::string::npos);
  EXPECT_NE(obj.find("g grid_2\n"), std::string::npos);
  EXPECT_FALSE(fs::exists("grid.mtl"));
  EXPECT_EQ(obj.find("mtllib"), std::string::npos);
}

TEST_F(MeshExporterTest, NamedObjectsKeepTheirNamesAndOwnVerticesInEveryFormat) {
  // Two grids at the same place, named as two cubes are.
  const ExportReport report =
      MeshExporter::write("grid.off", {ExportObject{"Cube 1", splitGrid(), {}, {}}, ExportObject{"Cube 2", splitGrid(), {}, {}}},
                          "Project 2 Part A/C");
  for (const WriteResult& r : report.results) ASSERT_TRUE(r.ok) << r.fileName << ": " << r.reason;

  // OBJ: an object and a group per object, whose faces use only its own vertices.
  std::istringstream obj(readFile("grid.obj"));
  std::vector<std::string> groups;
  std::vector<std::set<int>> used;
  int vertices = 0;
  for (std::string line; std::getline(obj, line);) {
    if (line.rfind("g ", 0) == 0) {
      groups.push_back(line.substr(2));
      used.emplace_back();
    } else if (line.rfind("v ", 0) == 0) {
      ++vertices;
    } else if (line.rfind("f ", 0) == 0) {
      std::istringstream corners(line.substr(2));
      for (std::string corner; corners >> corner;) {
        const int v = std::stoi(corner.substr(0, corner.find('/')));
        EXPECT_EQ(corner, std::to_string(v) + "//" + std::to_string(v));  // its own normal
        used.back().insert(v);
      }
    }
  }
  EXPECT_EQ(groups, (std::vector<std::string>{"Cube 1", "Cube 2"}));
  ASSERT_EQ(used.size(), 2u);
  EXPECT_EQ(used[0].size(), 9u);  // welded within the object
  EXPECT_EQ(used[1].size(), 9u);
  EXPECT_LT(*used[0].rbegin(), *used[1].begin());  // no index shared
  EXPECT_EQ(vertices, 18);
  EXPECT_EQ(readFile("grid.obj").rfind("# Curve & Surface Workbench: millimetres, Y up\n", 0), 0u);
  // Assimp's OBJ reader (which takes the group's whole line) names the meshes the same.
  {
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile("grid.obj", 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    ASSERT_EQ(scene->mNumMeshes, 2u);
    EXPECT_EQ(std::string(scene->mMeshes[0]->mName.C_Str()), "Cube 1");
    EXPECT_EQ(std::string(scene->mMeshes[1]->mName.C_Str()), "Cube 2");
  }

  // glTF: nodes and meshes of those names, positions in metres (the grid is 2 units wide).
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string error, warning;
  ASSERT_TRUE(loader.LoadBinaryFromFile(&model, &error, &warning, "grid.glb")) << error;
  ASSERT_EQ(model.nodes.size(), 2u);
  for (std::size_t k = 0; k < 2; ++k) {
    EXPECT_EQ(model.nodes[k].name, k == 0 ? "Cube 1" : "Cube 2");
    EXPECT_EQ(model.meshes[k].name, model.nodes[k].name);
    EXPECT_TRUE(model.nodes[k].scale.empty());
    const tinygltf::Accessor& positions =
        model.accessors[static_cast<std::size_t>(model.meshes[k].primitives[0].attributes.at("POSITION"))];
    EXPECT_FLOAT_EQ(static_cast<float>(positions.maxValues[0]), 0.002f);
    EXPECT_FLOAT_EQ(static_cast<float>(positions.maxValues[1]), 0.002f);
    EXPECT_EQ(positions.minValues[0], 0.0);
  }

  // STL: the header names the program and the scene; each facet keeps corners of its own.
  const std::string stl = readFile("grid.stl");
  ASSERT_GE(stl.size(), 84u);
  EXPECT_EQ(stl.substr(0, 80), MeshExporter::stlHeader("Project 2 Part A/C (grid)"));
  EXPECT_EQ(stl.substr(0, 65), "Curve & Surface Workbench: Project 2 Part A/C (grid) (millimetres");
  EXPECT_NE(stl.substr(0, 5), "solid");
  EXPECT_EQ(stl.size(), 84u + 50u * 16u);
}

TEST(MeshExporterStl, TheHeaderIsEightyBytesWhateverTheSceneName) {
  EXPECT_EQ(MeshExporter::stlHeader("").size(), 80u);
  const std::string longName(200, 'x');
  const std::string header = MeshExporter::stlHeader(longName);
  EXPECT_EQ(header.size(), 80u);
  EXPECT_EQ(header.rfind("Curve & Surface Workbench: xxx", 0), 0u);
}

TEST_F(MeshExporterTest, TheGlbDeclaresNoExtensionAndGivesTheScreenColourAsLinearLight) {
  ASSERT_TRUE(MeshExporter::write("grid.off", {splitGrid()}).results.at(0).ok);
  tinygltf::TinyGLTF loader;
  tinygltf::Model model;
  std::string error, warning;
  ASSERT_TRUE(loader.LoadBinaryFromFile(&model, &error, &warning, "grid.glb")) << error;
  EXPECT_TRUE(model.extensionsUsed.empty());
  EXPECT_TRUE(model.extensionsRequired.empty());
  ASSERT_EQ(model.materials.size(), 1u);
  const tinygltf::Material& material = model.materials[0];
  EXPECT_TRUE(material.doubleSided);
  EXPECT_TRUE(material.extensions.empty());
  // sRGB (0.1, 0.25, 0.7) on screen is linear (0.0100, 0.0509, 0.4480).
  const std::vector<double>& colour = material.pbrMetallicRoughness.baseColorFactor;
  ASSERT_EQ(colour.size(), 4u);
  EXPECT_NEAR(colour[0], 0.010023, 1e-5);
  EXPECT_NEAR(colour[1], 0.050876, 1e-5);
  EXPECT_NEAR(colour[2], 0.447988, 1e-5);
  EXPECT_EQ(colour[3], 1.0);
  ASSERT_EQ(model.nodes.size(), 1u);
  EXPECT_EQ(model.nodes[0].name, "grid");
}

TEST_F(MeshExporterTest, AClosedObjectTurnedInsideOutIsWrittenOutward) {
  // A tetrahedron wound inward.
  MeshSnapshot inward;
  inward.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  inward.triangles = {{0, 1, 2}, {0, 3, 1}, {0, 2, 3}, {1, 3, 2}};
  const std::vector<CleanMesh> prepared = MeshExporter::prepare({inward});
  ASSERT_EQ(prepared.size(), 1u);
  ASSERT_EQ(prepared[0].triangles.size(), 4u);
  double volume = 0.0;
  for (const auto& t : prepared[0].triangles) {
    const Vec3& a = prepared[0].positions[static_cast<std::size_t>(t[0])];
    const Vec3& b = prepared[0].positions[static_cast<std::size_t>(t[1])];
    const Vec3& c = prepared[0].positions[static_cast<std::size_t>(t[2])];
    volume += dot(a, cross(b, c)) / 6.0;
  }
  EXPECT_NEAR(volume, 1.0 / 6.0, 1e-6);
  // The normals point away from the inside.
  for (std::size_t v = 0; v < prepared[0].positions.size(); ++v) {
    const Vec3 out = prepared[0].positions[v] - Vec3(0.25f, 0.25f, 0.25f);
    EXPECT_GT(dot(prepared[0].normals[v], out), 0.0f) << v;
  }
}

TEST_F(MeshExporterTest, NothingToExportWritesNoFile) {
  MeshSnapshot degenerate;
  degenerate.positions = {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}};
  degenerate.triangles = {{0, 1, 2}};  // no area
  for (const std::vector<MeshSnapshot>& objects :
       {std::vector<MeshSnapshot>{}, std::vector<MeshSnapshot>{MeshSnapshot{}}, std::vector<MeshSnapshot>{degenerate}}) {
    const ExportReport report = MeshExporter::write("none.off", objects);
    EXPECT_TRUE(report.empty);
    EXPECT_TRUE(report.results.empty());
  }
  EXPECT_TRUE(fs::is_empty(directory.path()));
}

TEST_F(MeshExporterTest, AFailureLeavesTheEarlierSetWholeAndSaysWhichFilesStand) {
  ASSERT_EQ(MeshExporter::write("grid.off", {splitGrid()}).results.size(), 3u);
  const std::string glb = readFile("grid.glb");
  const std::string obj = readFile("grid.obj");
  // A directory in place of the STL: found before anything is renamed.
  fs::remove("grid.stl");
  fs::create_directory("grid.stl");
  testing::internal::CaptureStderr();
  const ExportReport report = MeshExporter::write("grid.off", {splitGrid(5.0f)});
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // the exporter prints nothing
  // Only the failure is reported: the files staged before it were never renamed.
  ASSERT_EQ(report.results.size(), 1u);
  EXPECT_FALSE(report.results[0].ok);
  EXPECT_EQ(report.results[0].fileName, "grid.stl");
  EXPECT_EQ(report.results[0].reason, "Is a directory");
  EXPECT_EQ(failureLine(report.results[0]), "Failed to write file: grid.stl: Is a directory");
  EXPECT_EQ(report.kept, (std::vector<std::string>{"grid.glb", "grid.obj"}));
  EXPECT_EQ(readFile("grid.glb"), glb);
  EXPECT_EQ(readFile("grid.obj"), obj);
  EXPECT_TRUE(fs::is_empty("grid.stl"));
  // No temporary file is left: the two files and the directory only.
  EXPECT_EQ(std::distance(fs::directory_iterator(directory.path()), fs::directory_iterator()), 3);
}

TEST_F(MeshExporterTest, AFullDiskReplacesNoFileOfTheSet) {
  ASSERT_EQ(MeshExporter::write("grid.off", {splitGrid()}).results.size(), 3u);
  const std::string glb = readFile("grid.glb");
  const std::string obj = readFile("grid.obj");
  const std::string stl = readFile("grid.stl");
  // A disk that takes no more bytes: the first file fails, no file is replaced. (Standard
  // error is not captured here: the capture is a file, which the limit would cut short.)
  ExportReport report;
  {
    const FileSizeLimit full(10);
    report = MeshExporter::write("grid.off", {splitGrid(5.0f)});
  }
  ASSERT_EQ(report.results.size(), 1u);
  EXPECT_EQ(report.results[0].fileName, "grid.glb");
  EXPECT_EQ(report.results[0].reason, "File too large");
  EXPECT_EQ(report.kept, (std::vector<std::string>{"grid.glb", "grid.obj", "grid.stl"}));
  EXPECT_EQ(readFile("grid.glb"), glb);
  EXPECT_EQ(readFile("grid.obj"), obj);
  EXPECT_EQ(readFile("grid.stl"), stl);
  for (const auto& entry : fs::directory_iterator("."))
    EXPECT_NE(entry.path().extension(), ".writing") << entry.path();
}

TEST_F(MeshExporterTest, ANonFiniteVertexWritesNoFile) {
  MeshSnapshot grid = splitGrid();
  grid.positions[2].x = std::numeric_limits<float>::quiet_NaN();
  testing::internal::CaptureStderr();
  const ExportReport report = MeshExporter::write("grid.off", {splitGrid(), grid}, "Project 1 Part C");
  const std::string reason = "the surface of Project 1 Part C has a vertex that is not a finite number";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");  // the exporter prints nothing
  ASSERT_EQ(report.results.size(), 3u);
  EXPECT_EQ(failureLine(report.results[0]), "Failed to write file: grid.glb: " + reason);
  EXPECT_EQ(failureLine(report.results[1]), "Failed to write file: grid.obj: " + reason);
  EXPECT_EQ(failureLine(report.results[2]), "Failed to write file: grid.stl: " + reason);
  for (const WriteResult& r : report.results) {
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.reason, reason);
  }
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 0);
}

}  // namespace
