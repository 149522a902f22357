/*
 * Feeds awkward file names to `readFileContents` and to the patch and session loaders built for
 * user files, and checks the exact error line for each. The fixture creates one pipe, directory,
 * link or file per case in a scratch directory. The tests then check that bad input is refused
 * without being loaded into memory, that the size limit is inclusive, and that both loaders name
 * the file and the fault.
 */
#include "io/file_contents.h"

#include "io/patch_object_file.h"
#include "io/workspace_reader.h"
#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>

namespace {

// A file of `bytes` bytes that takes no space on disk (a hole).
void makeSparseFile(const std::string& path, off_t bytes) {
  // Truncating first and then extending with `ftruncate` gives the file its full reported size
  // without writing a byte.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, bytes), 0);
  ::close(fd);
}

void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The peak resident size of this process so far, in KiB.
long peakResidentKb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  // Linux gives this figure in KiB. It is a high-water mark that never falls, so only growth
  // between two calls means anything.
  return usage.ru_maxrss;
}

// Names in one scratch directory, each standing for one kind of thing a file name can be.
class HostileFiles : public ::testing::Test {
 protected:
  HostileFiles() : dir_("file_contents") {}

  std::string path(const std::string& name) const { return dir_.file(name).string(); }

  void SetUp() override {
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here,
    // so a reader that opened it plainly would hang the test.
    ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0644), 0);
    ASSERT_EQ(::mkdir(path("directory").c_str(), 0755), 0);
    ASSERT_EQ(::symlink(path("nowhere").c_str(), path("dangling").c_str()), 0);
    // Reached through a link, so the check must look at the target. Reading it would never come to
    // an end.
    ASSERT_EQ(::symlink("/dev/zero", path("zero").c_str()), 0);
    // 300 MiB is 314572800 bytes, above both the 1000000 passed directly and the loaders'
    // 16777216.
    makeSparseFile(path("huge"), 300LL << 20);
    writeText(path("empty"), "");
    writeText(path("text"), "1 0\n1 2 3\n");
  }

  ScratchDirectory dir_;
};

TEST_F(HostileFiles, OnlyARegularFileWithinTheLimitIsRead) {
  const struct {
    std::string name;
    std::string error;  // after the path
  } cases[] = {
      {"fifo", "Failed to read file: P: not a regular file"},
      {"directory", "Failed to read file: P: is a directory"},
      {"dangling", "Failed to open file: P: symbolic link to a missing file"},
      {"missing", "Failed to open file: P"},
      {"zero", "Failed to read file: P: not a regular file"},
      {"huge", "Failed to read file: P: file larger than 1000000 bytes"},
      {"empty", ""},
      {"text", ""},
  };
  // Taken after `SetUp`, so the growth measured below comes from the reads.
  const long peakBefore = peakResidentKb();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = path(c.name);
    const FileContents read = readFileContents(name, 1000000);
    std::string expected = c.error;
    // The first capital P in each message is the placeholder for the path. Replacing just that one
    // leaves any P within the path itself alone.
    if (!expected.empty()) expected.replace(expected.find('P'), 1, name);
    EXPECT_EQ(read.error, expected);
    // A refused file must not hand back part of its bytes.
    if (!read.ok()) {
      EXPECT_TRUE(read.bytes.empty());
    }
  }
  EXPECT_EQ(readFileContents(path("text"), 1000000).bytes, "1 0\n1 2 3\n");
  EXPECT_EQ(readFileContents("/dev/null", 100).error, "Failed to read file: /dev/null: not a regular file");
  // Nothing of the 300 MiB file nor of /dev/zero was taken into memory.
  EXPECT_LT(peakResidentKb() - peakBefore, 16 * 1024);
}

// The limit is the largest size accepted: 4096 bytes pass with a limit of 4096 and fail with 4095.
TEST_F(HostileFiles, AFileAtTheLimitIsReadAndOneByteMoreIsNot) {
  writeText(path("limit"), std::string(4096, 'x'));
  EXPECT_EQ(readFileContents(path("limit"), 4096).bytes.size(), 4096u);
  EXPECT_EQ(readFileContents(path("limit"), 4095).error,
            "Failed to read file: " + path("limit") + ": file larger than 4095 bytes");
}

TEST_F(HostileFiles, BothReadersGiveOneLineNamingWhatIsWrong) {
  // The first four kinds fail before any parsing, so both loaders give the same text. The empty
  // and text files are read in full and then fail in each loader's own format check.
  const struct {
    std::string name;
    std::string patchError;
    std::string sessionError;
  } cases[] = {
      {"fifo", "Failed to read file: P: not a regular file", "Failed to read file: P: not a regular file"},
      {"directory", "Failed to read file: P: is a directory", "Failed to read file: P: is a directory"},
      {"zero", "Failed to read file: P: not a regular file", "Failed to read file: P: not a regular file"},
      {"huge", "Failed to read file: P: file larger than 16777216 bytes",
       "Failed to read file: P: file larger than 16777216 bytes"},
      {"empty", "Failed to read file: P: point count: file ends early", "Failed to read file: P: line 1: file is empty"},
      // One point and no patch: no object.
      {"text", "Failed to read file: P: patch count: out of range 1..20000",
       "Failed to read file: P: line 1: not a session file (expected \"workbench-session 3\")"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = path(c.name);
    auto expected = [&name](std::string text) {
      if (!text.empty()) text.replace(text.find('P'), 1, name);
      return text;
    };
    EXPECT_EQ(loadPatchFile(name).error, expected(c.patchError));
    // The file's frame alone: its sections are the scenes' and never reached here.
    EXPECT_EQ(loadWorkspaceFile(name, {}).error, expected(c.sessionError));
  }
}

}  // namespace
