#include "io/mesh_exporter.h"

#include <assimp/Importer.hpp>
#include <assimp/scene.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <iterator>
#include <string>

#include "file_size_limit.h"
#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const fs::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
}

// A fresh working directory for the life of the test.
class MeshExporterTest : public ::testing::Test {
 protected:
  void SetUp() override { directory.enter(); }
  ScratchDirectory directory{"mesh_exporter_test"};
};

// A 2 x 2 grid of unit squares, each square's two triangles with corners of their own (as
// patch seams give them), plus one triangle with two equal corners.
void buildSplitGrid(TriangleMesh& mesh) {
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 2; ++x) {
      const float fx = static_cast<float>(x), fy = static_cast<float>(y);
      MeshVertex& a = mesh.addVertex({fx, fy, 0});
      MeshVertex& b = mesh.addVertex({fx + 1, fy, 0});
      MeshVertex& c = mesh.addVertex({fx + 1, fy + 1, 0});
      MeshVertex& d = mesh.addVertex({fx, fy + 1, 0});
      mesh.addFace(a, b, c, false, true, false);
      mesh.addFace(a, c, d, false, true, false);
    }
  }
  MeshVertex& p = mesh.addVertex({0, 0, 0});
  MeshVertex& q = mesh.addVertex({1, 0, 0});
  mesh.addFace(p, q, q, false, true, false);
}

TEST(MeshExporterNames, FilesSitBesideTheOffName) {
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
}

TEST_F(MeshExporterTest, EveryFormatReadsBackAsTheCleanedTriangles) {
  TriangleMesh mesh;
  buildSplitGrid(mesh);
  const std::vector<std::string> written = MeshExporter::write("grid.off", {&mesh});
  ASSERT_EQ(written, (std::vector<std::string>{"grid.glb", "grid.obj", "grid.stl"}));
  for (const std::string& name : written) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(fs::exists(name + ".writing"));
    for (const auto& entry : fs::directory_iterator("."))
      EXPECT_NE(entry.path().extension(), ".writing") << entry.path();
    Assimp::Importer importer;
    const aiScene* scene = importer.ReadFile(name, 0);
    ASSERT_NE(scene, nullptr) << importer.GetErrorString();
    ASSERT_EQ(scene->mNumMeshes, 1u);
    const aiMesh* m = scene->mMeshes[0];
    EXPECT_EQ(m->mPrimitiveTypes, static_cast<unsigned>(aiPrimitiveType_TRIANGLE));
    EXPECT_EQ(m->mNumFaces, 8u);  // the triangle with two equal corners is gone
    for (unsigned f = 0; f < m->mNumFaces; ++f) EXPECT_EQ(m->mFaces[f].mNumIndices, 3u);
    if (name == "grid.glb") {
      // Welded: the nine grid points once each (the OBJ and STL readers give every corner a
      // vertex of its own, so the count shows only here).
      EXPECT_EQ(m->mNumVertices, 9u);
    }
    if (name != "grid.stl") {
      // With the plane's normal at every vertex.
      ASSERT_TRUE(m->HasNormals());
      for (unsigned v = 0; v < m->mNumVertices; ++v) {
        EXPECT_NEAR(m->mNormals[v].z, 1.0f, 1e-6f);
      }
    }
  }
  // OBJ: nine vertex lines, and no material file beside it.
  const std::string obj = readFile("grid.obj");
  int vertexLines = 0;
  for (std::size_t at = obj.find("\nv "); at != std::string::npos; at = obj.find("\nv ", at + 1)) {
    ++vertexLines;
  }
  EXPECT_EQ(vertexLines + (obj.rfind("v ", 0) == 0 ? 1 : 0), 9);
  EXPECT_FALSE(fs::exists("grid.mtl"));
  EXPECT_EQ(obj.find("mtllib"), std::string::npos);
}

TEST_F(MeshExporterTest, AMeshWithoutTrianglesStillGivesReadableFiles) {
  TriangleMesh empty;
  const std::vector<std::string> written = MeshExporter::write("empty.off", {&empty});
  EXPECT_EQ(written.size(), 3u);
  for (const std::string& name : written) EXPECT_TRUE(fs::exists(name)) << name;
}

TEST_F(MeshExporterTest, AFailedWriteIsReportedAndKeepsTheEarlierFile) {
  TriangleMesh mesh;
  buildSplitGrid(mesh);
  ASSERT_EQ(MeshExporter::write("grid.off", {&mesh}).size(), 3u);
  const std::string glb = readFile("grid.glb");
  const std::string obj = readFile("grid.obj");
  const std::string stl = readFile("grid.stl");
  mesh.vertices[0].position.z = 5.0f;
  // A directory in place of the .glb: that file fails, the other two are written.
  fs::remove("grid.glb");
  fs::create_directory("grid.glb");
  testing::internal::CaptureStderr();
  EXPECT_EQ(MeshExporter::write("grid.off", {&mesh}), (std::vector<std::string>{"grid.obj", "grid.stl"}));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to write file: grid.glb\n");
  EXPECT_TRUE(fs::is_directory("grid.glb"));
  EXPECT_NE(readFile("grid.obj"), obj);
  fs::remove("grid.glb");
  writeBytes("grid.glb", glb);
  writeBytes("grid.obj", obj);
  writeBytes("grid.stl", stl);
  // A disk that takes no more bytes: all three fail and keep what they held. (Standard
  // error is not captured here: the capture is a file, which the limit would cut short.)
  {
    const FileSizeLimit full(10);
    EXPECT_TRUE(MeshExporter::write("grid.off", {&mesh}).empty());
  }
  EXPECT_EQ(readFile("grid.glb"), glb);
  EXPECT_EQ(readFile("grid.obj"), obj);
  EXPECT_EQ(readFile("grid.stl"), stl);
  for (const auto& entry : fs::directory_iterator("."))
    EXPECT_NE(entry.path().extension(), ".writing") << entry.path();
}

TEST_F(MeshExporterTest, ANonFiniteVertexWritesNoFile) {
  TriangleMesh mesh;
  buildSplitGrid(mesh);
  mesh.vertices[2].position.x = std::numeric_limits<float>::quiet_NaN();
  testing::internal::CaptureStderr();
  EXPECT_TRUE(MeshExporter::write("grid.off", {&mesh}, "Project 1 Part C").empty());
  const std::string reason = ": the surface of Project 1 Part C has a vertex that is not a finite number\n";
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Failed to write file: grid.glb" + reason +
                                                        "Failed to write file: grid.obj" + reason +
                                                        "Failed to write file: grid.stl" + reason);
  EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 0);
}

TEST_F(MeshExporterTest, UnknownFormatFailsWithoutBytes) {
  std::string bytes = "old";
  EXPECT_FALSE(MeshExporter::encode(CleanMesh{}, "no-such-format", bytes));
  EXPECT_TRUE(bytes.empty());
}

}  // namespace
