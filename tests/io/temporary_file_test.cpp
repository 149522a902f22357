/*
 * Runs the program's file writers and TemporaryFile itself to check that output is first written
 * beside the target under a fresh name and then renamed over it. Each test starts in its own
 * scratch directory, so the relative names used here stay inside it and listing() can be compared
 * with an exact set. The table from writers() puts the kinds of write through the same two trials:
 * entries planted in their way, and a directory where the target belongs.
 */
#include "io/temporary_file.h"

#include "io/atomic_file.h"
#include "io/mesh_exporter.h"
#include "io/off_writer.h"
#include "io/png_writer.h"
#include "io/workspace_writer.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, the same as an empty file.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// Reads the names without following links, so a dangling link is listed too. The set makes
// comparisons independent of directory order.
std::set<std::string> listing() {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(".")) names.insert(entry.path().filename().string());
  return names;
}

// One kind of write the program makes: the files it writes and how.
struct Writer {
  const char* name;
  // The first entry is the one the tests replace by a link or a directory.
  std::vector<std::string> files;
  std::function<bool()> write;  // true when every file was written
};

// The references to `a` and `b` are used after later addVertex calls, so the mesh must keep its
// vertices in place as it grows.
void buildTriangle(TriangleMesh& mesh) {
  MeshVertex& a = mesh.addVertex({0, 0, 0});
  MeshVertex& b = mesh.addVertex({1, 0, 0});
  MeshVertex& c = mesh.addVertex({0, 1, 0});
  mesh.addFace(a, b, c, false, true, false);
}

// The callbacks hold `mesh` by reference, so it must outlive the returned list.
std::vector<Writer> writers(const TriangleMesh& mesh) {
  return {
      {"OFF", {"prj2.off"}, [&mesh] { return OffWriter::write("prj2.off", {&mesh}).result.ok; }},
      {"session", {"workbench.session"},
       [] { return saveWorkspaceFile("workbench.session", WorkspaceView{}, {}).ok; }},
      {"export", {"prj2.glb", "prj2.obj", "prj2.stl"},
       [&mesh] {
         const ExportReport report = MeshExporter::write("prj2.off", {snapshotOf({&mesh})});
         // The count is checked first because all_of is also true for an empty list of results.
         return report.results.size() == 3 &&
                std::all_of(report.results.begin(), report.results.end(),
                            [](const WriteResult& r) { return r.ok; });
       }},
      {"picture", {"workbench-20260101-000000.png"},
       [] { return PngWriter::write("workbench-20260101-000000.png", 1, 1, {1, 2, 3}).ok; }},
  };
}

class TemporaryFileTest : public ::testing::Test {
 protected:
  void SetUp() override { directory.enter(); }
  ScratchDirectory directory{"temporary_file_test"};
};

TEST_F(TemporaryFileTest, NamesAreFreshAndOnlyTheFileMadeIsRemoved) {
  std::string first;
  {
    TemporaryFile a("t.txt");
    TemporaryFile b("t.txt");
    ASSERT_TRUE(a.ok() && b.ok()) << a.reason() << b.reason();
    EXPECT_NE(a.path(), b.path());
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(a.path().rfind("t.txt.", 0), 0u);
    EXPECT_EQ(a.path().substr(a.path().size() - 8), ".writing");
    EXPECT_TRUE(fs::is_regular_file(a.path()));
    // Copied, because `a` is gone when the name is looked up after the block.
    first = a.path();
    // Someone replaces b's file under its name: that file is not b's to remove.
    writeText("other", "not ours");
    ASSERT_EQ(std::rename("other", b.path().c_str()), 0);
  }
  EXPECT_FALSE(fs::exists(first));
  EXPECT_EQ(listing().size(), 1u);  // the replacement stays
}

TEST_F(TemporaryFileTest, ACommitReplacesTheTargetAndLeavesNothingBeside) {
  writeText("t.txt", "old");
  TemporaryFile file("t.txt");
  ASSERT_TRUE(file.write("new", 3));
  // The old text is still in place after write(); only commit() changes the target.
  EXPECT_EQ(readFile("t.txt"), "old");
  ASSERT_TRUE(file.commit()) << file.reason();
  EXPECT_EQ(readFile("t.txt"), "new");
  // `file` is still alive here, so it is the commit and not the destructor that leaves no
  // temporary behind.
  EXPECT_EQ(listing(), std::set<std::string>{"t.txt"});
}

// Links and directories planted where the program used to put its temporary files (and a
// link at the target) are never written through, followed or removed.
TEST_F(TemporaryFileTest, PlantedLinksAndDirectoriesAreLeftAlone) {
  TriangleMesh mesh;
  buildTriangle(mesh);
  for (const Writer& w : writers(mesh)) {
    SCOPED_TRACE(w.name);
    for (const char* planted : {"link", "dangling link", "directory"}) {
      SCOPED_TRACE(planted);
      writeText("victim", "precious\n");
      for (const std::string& file : w.files) {
        const std::string old = file + ".writing";
        if (std::string(planted) == "directory") ASSERT_TRUE(fs::create_directory(old));
        else fs::create_symlink(std::string(planted) == "link" ? "victim" : "nowhere", old);
      }
      // The first target is itself a link to the victim: the rename replaces the link.
      fs::create_symlink("victim", w.files[0]);
      ASSERT_TRUE(w.write());
      EXPECT_EQ(readFile("victim"), "precious\n");
      for (const std::string& file : w.files) {
        // symlink_status looks at the entry itself. A plain is_regular_file(file) would follow a
        // surviving link to the victim and pass.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << file;
        const fs::file_status old = fs::symlink_status(file + ".writing");
        EXPECT_EQ(old.type(), std::string(planted) == "directory" ? fs::file_type::directory : fs::file_type::symlink);
      }
      // Nothing else appeared: no temporary file is left.
      std::set<std::string> expected = {"victim"};
      // The export, with three files, gives 1 + 3 * 2 = 7 names; the others give 3.
      for (const std::string& file : w.files) expected.insert({file, file + ".writing"});
      EXPECT_EQ(listing(), expected);
      for (const std::string& file : w.files) {
        // remove() takes away a link and not what it points to. Both names must be free again, or
        // planting the next kind would fail.
        fs::remove(file);
        fs::remove(file + ".writing");
      }
    }
  }
}

TEST_F(TemporaryFileTest, ADirectoryAtTheTargetFailsTheWriteAndStays) {
  TriangleMesh mesh;
  buildTriangle(mesh);
  // Keeps whatever the failing writers print out of the test log.
  testing::internal::CaptureStderr();
  for (const Writer& w : writers(mesh)) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(fs::create_directory(w.files[0]));
    // With a file inside, a plain remove() of the directory would fail too, and its survival can
    // be checked.
    writeText(w.files[0] + "/keep", "kept");
    EXPECT_FALSE(w.write());
    EXPECT_EQ(readFile(w.files[0] + "/keep"), "kept");
    // Only the extension is checked: the export has just its first target blocked, so its other
    // files may exist.
    for (const auto& entry : fs::directory_iterator("."))
      EXPECT_NE(entry.path().extension(), ".writing") << entry.path();
    fs::remove_all(w.files[0]);
  }
  testing::internal::GetCapturedStderr();
  const WriteResult result = writeBytesAtomically("missing/t.txt", "x");
  EXPECT_FALSE(result.ok);
  EXPECT_EQ(result.reason, "No such file or directory");
}

}  // namespace
