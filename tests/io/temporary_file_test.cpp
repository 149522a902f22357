#include "io/temporary_file.h"

#include "io/atomic_file.h"
#include "io/mesh_exporter.h"
#include "io/off_writer.h"
#include "io/png_writer.h"
#include "io/workspace_writer.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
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

void buildTriangle(TriangleMesh& mesh) {
  MeshVertex& a = mesh.addVertex({0, 0, 0});
  MeshVertex& b = mesh.addVertex({1, 0, 0});
  MeshVertex& c = mesh.addVertex({0, 1, 0});
  mesh.addFace(a, b, c);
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

// Puts `suffixes` in as the source of temporary names, in turn and round again, while it
// lives.
class ScriptedSuffixes {
 public:
  explicit ScriptedSuffixes(std::vector<std::string> suffixes) : suffixes_(std::move(suffixes)) {
    previous_ = replaceTemporarySuffixSource([this] {
      const std::lock_guard<std::mutex> lock(mutex_);
      return suffixes_[next_++ % suffixes_.size()];
    });
  }
  ~ScriptedSuffixes() { replaceTemporarySuffixSource(previous_); }
  ScriptedSuffixes(const ScriptedSuffixes&) = delete;
  ScriptedSuffixes& operator=(const ScriptedSuffixes&) = delete;

 private:
  std::mutex mutex_;
  std::vector<std::string> suffixes_;
  std::size_t next_ = 0;
  TemporarySuffixSource previous_;
};

// A link and a file planted at the very names a write will try first are passed by: the link
// is not followed, the file neither opened nor emptied, and the write goes through the next
// free name. (Without O_EXCL the planted file is written into, or emptied with O_TRUNC, and
// the link fails the write, or without O_NOFOLLOW too is written through. With O_EXCL a link
// is never followed, O_NOFOLLOW or not.)
TEST_F(TemporaryFileTest, ALinkAndAFileAtTheNamesTriedFirstAreNeverOpened) {
  TriangleMesh mesh;
  buildTriangle(mesh);
  for (const bool linkFirst : {true, false}) {
    const std::string link = linkFirst ? "AAAAAA" : "BBBBBB";
    const std::string file = linkFirst ? "BBBBBB" : "AAAAAA";
    const ScriptedSuffixes suffixes({"AAAAAA", "BBBBBB", "CCCCCC"});
    for (const Writer& w : writers(mesh)) {
      SCOPED_TRACE(std::string(w.name) + (linkFirst ? ", link first" : ", file first"));
      writeText("victim", "precious\n");
      std::set<std::string> expected = {"victim"};
      for (const std::string& target : w.files) {
        fs::create_symlink("victim", target + "." + link + ".writing");
        writeText(target + "." + file + ".writing", "planted\n");
        expected.insert({target, target + "." + link + ".writing", target + "." + file + ".writing"});
      }
      ASSERT_TRUE(w.write());
      EXPECT_EQ(readFile("victim"), "precious\n");
      for (const std::string& target : w.files) {
        EXPECT_TRUE(fs::is_symlink(target + "." + link + ".writing")) << target;
        EXPECT_EQ(fs::read_symlink(target + "." + link + ".writing"), "victim");
        EXPECT_EQ(readFile(target + "." + file + ".writing"), "planted\n") << target;
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_NE(readFile(target), "planted\n");
      }
      EXPECT_EQ(listing(), expected);  // the third name was used and renamed away
      for (const std::string& name : expected) fs::remove(name);
    }
  }
}

TEST_F(TemporaryFileTest, ARewrittenFileKeepsItsModeAndANewOneFollowsTheUmask) {
  TriangleMesh mesh;
  buildTriangle(mesh);
  const mode_t umaskBefore = ::umask(027);
  struct Case {
    const char* what;
    mode_t before;  // 0: no file there yet
    mode_t after;
  };
  const Case cases[] = {{"a new file", 0, 0640},
                        {"a private file", 0600, 0600},
                        {"a file the group reads", 0640, 0640},
                        {"a file everyone reads", 0644, 0644},
                        {"a read-only file", 0444, 0444},
                        {"an executable file", 0750, 0750}};
  for (const Writer& w : writers(mesh)) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.name) + ", " + c.what);
      for (const std::string& target : w.files) {
        if (c.before == 0) continue;
        writeText(target, "old\n");
        ASSERT_EQ(::chmod(target.c_str(), c.before), 0);
      }
      ASSERT_TRUE(w.write());
      for (const std::string& target : w.files) {
        struct stat info {};
        ASSERT_EQ(::stat(target.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 07777, c.after) << target;
        EXPECT_NE(readFile(target), "old\n");
        fs::remove(target);
      }
    }
  }
  // A link at the target is replaced by a file of the umask's mode, its own file untouched.
  writeText("private", "old\n");
  ASSERT_EQ(::chmod("private", 0600), 0);
  fs::create_symlink("private", "t.txt");
  ASSERT_TRUE(writeBytesAtomically("t.txt", "new").ok);
  struct stat info {};
  ASSERT_EQ(::lstat("t.txt", &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  ASSERT_EQ(::stat("private", &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0600u);
  EXPECT_EQ(readFile("private"), "old\n");
  ::umask(umaskBefore);
}

TEST(TemporaryFileName, OnlyTheWritersOwnPatternIsTaken) {
  const struct {
    const char* name;
    bool taken;
  } cases[] = {
      {"prj2.off.AbC123.writing", true},
      {"workbench.session.zzzzzz.writing", true},
      {"a.000000.writing", true},
      {".AbC123.writing", false},            // no target
      {"prj2.off.AbC12.writing", false},     // five characters
      {"prj2.off.AbC1234.writing", false},   // seven characters
      {"prj2.off.AbC-23.writing", false},    // not a letter or digit
      {"prj2.offAbC123.writing", false},     // no dot before the suffix
      {"prj2.off.AbC123.writing.bak", false},
      {"prj2.off.AbC123.Writing", false},
      {"notes.writing", false},
      {"prj2.off.writing", false},
      {"dir/prj2.off.AbC123.writing", false},
  };
  for (const auto& c : cases) EXPECT_EQ(isTemporaryFileName(c.name), c.taken) << c.name;
}

// What a killed write left is removed at start; a file whose write still runs (its lock
// held), links, directories, files of other names and other directories stay.
TEST_F(TemporaryFileTest, LeftoversOfKilledWritesAreRemovedAndNothingElse) {
  const std::vector<std::string> leftovers = {"prj2.off.AbC123.writing", "workbench.session.q1W2e3.writing"};
  const std::vector<std::string> others = {"prj2.off.AbC12.writing", "notes.writing",
                                           "prj2.off.AbC123.writing.bak", ".AbC123.writing", "prj2.off"};
  for (const std::string& name : leftovers) writeText(name, "half a file");
  for (const std::string& name : others) writeText(name, "kept");
  writeText("held.off.HeLd00.writing", "being written");
  const int held = ::open("held.off.HeLd00.writing", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(held, 0);
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  // A file being written right now, by the program's own writer.
  TemporaryFile running("running.off");
  ASSERT_TRUE(running.ok());
  fs::create_symlink("prj2.off", "link.off.LiNk00.writing");
  fs::create_directory("dir.off.DiRr00.writing");
  fs::create_directory("sub");
  writeText("sub/prj2.off.SuB000.writing", "another directory");

  std::vector<std::string> removed = removeLeftoverTemporaryFiles(".");
  std::sort(removed.begin(), removed.end());
  EXPECT_EQ(removed, leftovers);  // in sorted order
  for (const std::string& name : leftovers) EXPECT_FALSE(fs::exists(name)) << name;
  for (const std::string& name : others) EXPECT_EQ(readFile(name), "kept") << name;
  EXPECT_EQ(readFile("held.off.HeLd00.writing"), "being written");
  EXPECT_TRUE(fs::is_regular_file(running.path()));
  EXPECT_TRUE(fs::is_symlink("link.off.LiNk00.writing"));
  EXPECT_TRUE(fs::is_directory("dir.off.DiRr00.writing"));
  EXPECT_TRUE(fs::exists("sub/prj2.off.SuB000.writing"));

  // Once its lock is let go, the held one counts as left over too; in a directory named, so
  // does the other.
  ::close(held);
  EXPECT_EQ(removeLeftoverTemporaryFiles("."), std::vector<std::string>{"held.off.HeLd00.writing"});
  EXPECT_EQ(removeLeftoverTemporaryFiles("sub"), std::vector<std::string>{"sub/prj2.off.SuB000.writing"});
  ASSERT_TRUE(running.commit()) << running.reason();
  EXPECT_TRUE(fs::is_regular_file("running.off"));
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
