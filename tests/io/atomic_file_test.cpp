/*
 * Checks that new contents reach the target file only on commit, and that a failed write returns
 * the name and the system's reason. The fixture enters a scratch directory holding one earlier
 * file, so the relative names in the tests resolve there. Counting the directory's entries
 * afterwards shows whether a temporary file was left behind.
 */
#include "io/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "scratch_directory.h"

namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::size_t entries(const fs::path& dir) {
  return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), fs::directory_iterator()));
}

class StagedFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scratch.enter();
    // The stream is a temporary, so the text is flushed and the file closed by the end of this
    // statement.
    std::ofstream("set.txt") << "earlier\n";
  }
  ScratchDirectory scratch{"atomic_file_test"};
};

TEST_F(StagedFileTest, AStagedFileReplacesItsTargetOnlyWhenCommitted) {
  {
    // The inner block ends the object's life without a commit, so the checks after it see what its
    // destructor leaves.
    StagedFile staged("set.txt", [](std::ostream& out) { out << "new\n"; });
    ASSERT_TRUE(staged.result().ok) << staged.result().reason;
    EXPECT_EQ(readFile("set.txt"), "earlier\n");  // not yet
  }
  // Dropped uncommitted: the target as it was, no temporary file left.
  EXPECT_EQ(readFile("set.txt"), "earlier\n");
  EXPECT_EQ(entries(scratch.path()), 1u);
  {
    StagedFile staged("set.txt", [](std::ostream& out) { out << "new\n"; });
    const WriteResult committed = staged.commit();
    EXPECT_TRUE(committed.ok);
    EXPECT_EQ(committed.fileName, "set.txt");
  }
  EXPECT_EQ(readFile("set.txt"), "new\n");
  EXPECT_EQ(entries(scratch.path()), 1u);
}

TEST_F(StagedFileTest, FailuresCarryTheSystemsReason) {
  struct Case {
    const char* target;
    const char* reason;
  };
  fs::create_directory("taken");
  // The first target lies in a directory that does not exist; the second is itself a directory,
  // which a file cannot replace.
  const Case cases[] = {{"missing/out.txt", "No such file or directory"}, {"taken", "Is a directory"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    const WriteResult result = writeFileAtomically(c.target, [](std::ostream& out) { out << "x"; });
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.fileName, c.target);
    EXPECT_EQ(result.reason, c.reason);
  }
  EXPECT_EQ(entries(scratch.path()), 2u);  // set.txt and the directory
  EXPECT_TRUE(fs::is_empty("taken"));
}

}  // namespace
