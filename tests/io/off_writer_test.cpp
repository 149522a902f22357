/*
 * Checks what OffWriter::write puts out, both as text on a stream and as a file at a path. The
 * stream tests pin the exact bytes, built from small hand-made meshes. The file tests use a
 * fixture that gives each test a scratch directory and a ready square, then compare the file on
 * disk, the returned report and what else lies in the directory. The stream output, pinned first,
 * serves as the reference for the file output.
 */
#include "io/off_writer.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <limits>
#include <memory>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string offText(const std::vector<const TriangleMesh*>& meshes) {
  std::ostringstream out;
  OffWriter::write(out, meshes);
  return out.str();
}

// Binary mode keeps line ends as they are on disk. A file that cannot be opened reads as an empty
// string, so comparisons with known contents also catch a missing file.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The four-vertex square of the format description.
void buildSquare(TriangleMesh& mesh) {
  // The references are used after further addVertex calls, so this relies on the mesh not moving
  // vertices it already holds.
  MeshVertex& a = mesh.addVertex({0, 0, 0});
  MeshVertex& b = mesh.addVertex({1, 0, 0});
  MeshVertex& c = mesh.addVertex({1, 1, 0});
  MeshVertex& d = mesh.addVertex({0, 1, 0.5f});
  mesh.addFace(a, b, c);
  mesh.addFace(a, c, d);
}

TEST(OffWriter, FourVertexExampleByteForByte) {
  TriangleMesh mesh;
  buildSquare(mesh);
  // The header's third number stays 0 although the square has five edges.
  EXPECT_EQ(offText({&mesh}),
            "OFF\n"
            "4\t2\t0\n"
            "0\t0\t0\n"
            "1\t0\t0\n"
            "1\t1\t0\n"
            "0\t1\t0.5\n"
            "3 0\t\t1\t\t2\n"
            "3 0\t\t2\t\t3\n");
}

TEST(OffWriter, LaterMeshesAreRenumberedAfterTheEarlierOnes) {
  TriangleMesh first, second;
  buildSquare(first);
  MeshVertex& a = second.addVertex({5, 5, 5});
  MeshVertex& b = second.addVertex({6, 5, 5});
  MeshVertex& c = second.addVertex({6, 6, 5});
  // Given in reverse on purpose: the local indices 2, 1, 0 plus the first mesh's four vertices
  // become 6, 5, 4, which shows that the corner order is kept.
  second.addFace(c, b, a);
  EXPECT_EQ(offText({&first, &second}),
            "OFF\n"
            "7\t3\t0\n"
            "0\t0\t0\n"
            "1\t0\t0\n"
            "1\t1\t0\n"
            "0\t1\t0.5\n"
            "5\t5\t5\n"
            "6\t5\t5\n"
            "6\t6\t5\n"
            "3 0\t\t1\t\t2\n"
            "3 0\t\t2\t\t3\n"
            "3 6\t\t5\t\t4\n");
}

TEST(OffWriter, CoordinatesUseSixSignificantDigits) {
  // 1234567 has seven digits, so it is rounded to six and takes an exponent; -0.0000012 is small
  // enough to take one too. Trailing zeros are dropped, so 2.0 prints as 2.
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {123.456789f, "123.457"}, {-0.0000012f, "-1.2e-06"}, {2.0f, "2"},
      {-3.25f, "-3.25"},        {1234567.0f, "1.23457e+06"}, {0.1f, "0.1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    TriangleMesh mesh;
    mesh.addVertex({c.value, 0, 0});
    EXPECT_EQ(offText({&mesh}), std::string("OFF\n1\t0\t0\n") + c.text + "\t0\t0\n");
  }
}

TEST(OffWriter, NoMeshesGiveTheHeaderAlone) {
  TriangleMesh empty;
  EXPECT_EQ(offText({}), "OFF\n0\t0\t0\n");
  EXPECT_EQ(offText({&empty, &empty}), "OFF\n0\t0\t0\n");
}

class OffWriterFile : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name is part of the directory's name, so tests of this fixture do not
    // share one.
    scratch = std::make_unique<ScratchDirectory>(
        std::string("off_writer_test_") +
        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    dir = scratch->path();
    buildSquare(mesh);
  }
  void TearDown() override { scratch.reset(); }

  std::unique_ptr<ScratchDirectory> scratch;
  fs::path dir;
  TriangleMesh mesh;
};

TEST_F(OffWriterFile, WritesTheFileAndRewritesItIdentically) {
  const fs::path target = dir / "out.off";
  {
    // The inner scope closes the stream, which flushes the text before the writer runs. The text
    // is longer than the square's 56 bytes, so a write over it without truncation would leave a
    // tail.
    std::ofstream old(target);
    old << "an older, longer file that must be replaced entirely\n\n\n\n\n\n\n\n\n\n\n\n\n";
  }
  ASSERT_TRUE(OffWriter::write(target.string(), {&mesh}).result.ok);
  const std::string first = readFile(target);
  EXPECT_EQ(first, offText({&mesh}));
  const OffWriteReport again = OffWriter::write(target.string(), {&mesh});
  ASSERT_TRUE(again.result.ok);
  EXPECT_EQ(readFile(target), first);
  EXPECT_EQ(again.vertices, mesh.vertexCount());
  EXPECT_EQ(again.faces, static_cast<long long>(mesh.faces.size()));
  // Nothing is left beside it.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(OffWriterFile, FailedWriteKeepsTheOldFileAndSaysSo) {
  const fs::path existing = dir / "keep.off";
  {
    std::ofstream old(existing);
    old << "previous contents\n";
  }
  const struct {
    const char* what;
    fs::path target;
    const char* reason;
  } cases[] = {
      {"into a directory that does not exist", dir / "missing" / "out.off", "No such file or directory"},
      {"onto a path that is a directory", dir / "sub", "Is a directory"},
  };
  // Made before the loop so that the second target really is a directory; "missing" is never
  // created.
  fs::create_directories(dir / "sub");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ::testing::internal::CaptureStderr();
    const OffWriteReport report = OffWriter::write(c.target.string(), {&mesh});
    EXPECT_FALSE(report.result.ok);
    EXPECT_EQ(report.result.fileName, c.target.string());
    EXPECT_EQ(report.result.reason, c.reason);
    // The writer prints nothing; the line said for it on standard error is failureLine's.
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(failureLine(report.result), "Failed to write file: " + c.target.string() + ": " + c.reason);
    EXPECT_EQ(readFile(existing), "previous contents\n");
    EXPECT_TRUE(fs::is_directory(dir / "sub"));
    EXPECT_TRUE(fs::is_empty(dir / "sub"));
  }
  // No temporary file stays behind.
  int entries = 0;
  // The iterator does not descend into sub, whose emptiness the loop above has checked.
  for (const auto& e : fs::directory_iterator(dir)) {
    (void)e;
    ++entries;
  }
  EXPECT_EQ(entries, 2);  // keep.off and sub
}

TEST_F(OffWriterFile, ANonFiniteVertexRefusesTheWholeWrite) {
  const fs::path target = dir / "out.off";
  TriangleMesh good;
  buildSquare(good);
  ASSERT_TRUE(OffWriter::write(target.string(), {&good}).result.ok);
  const std::string earlier = readFile(target);
  for (float bad : {std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                    std::numeric_limits<float>::quiet_NaN()}) {
    TriangleMesh mesh;
    buildSquare(mesh);
    // Only the last vertex of the second mesh is spoilt, so the refusal has to cover the whole
    // list, not just the mesh that comes first.
    mesh.vertices[3].position.y = bad;
    ::testing::internal::CaptureStderr();
    const OffWriteReport report = OffWriter::write(target.string(), {&good, &mesh}, "Project 2 Part B");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(failureLine(report.result),
              "Failed to write file: " + target.string() +
                  ": the surface of Project 2 Part B has a vertex that is not a finite number");
    EXPECT_FALSE(report.result.ok);
    EXPECT_EQ(report.result.reason, "the surface of Project 2 Part B has a vertex that is not a finite number");
    EXPECT_EQ(readFile(target), earlier);
  }
}

}  // namespace
