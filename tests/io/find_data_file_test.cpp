/*
 * Checks where a data file is looked for: a bare name in the working directory first, then in each
 * listed directory in order, while a name with a directory part is left as it is. The fixture
 * builds these places inside a scratch directory and enters the working one, so a result equal to
 * the bare name means it was found there or nowhere. The last tests check how the list of
 * directories follows from the path of the executable.
 */
#include "io/find_data_file.h"

#include "scratch_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// A working directory and two data directories (installed, build tree) side by side, with
// the working directory entered.
class FindDataFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const fs::path& d : {work(), installed(), buildCopy()}) fs::create_directories(d);
    fs::current_path(work());
  }
  // Steps out of the working directory while scratch still exists; members are destroyed only
  // after TearDown.
  void TearDown() override { fs::current_path(scratch.path()); }

  fs::path work() const { return scratch.file("work"); }
  fs::path installed() const { return scratch.file("share/workbench"); }
  fs::path buildCopy() const { return scratch.file("bin/run"); }
  // The order is the order of search, so the installed copy comes before the build tree's.
  std::vector<std::string> directories() const { return {installed().string(), buildCopy().string()}; }

  // Makes the parent directories too, so a name such as sub/teapot.bcbpf works.
  static void touch(const fs::path& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "0 0\n";
  }

  ScratchDirectory scratch{"find_data_file_test"};
};

TEST_F(FindDataFileTest, TheFirstPlaceHoldingTheNameWins) {
  // One bit for each place, so a case can combine them: Work | Build is 5, and c.where & Installed
  // is then 0.
  enum Where { Work = 1, Installed = 2, Build = 4 };
  struct Case {
    const char* what;
    int where;          // the places that hold the file
    int expected;       // the place found; 0: none, the name comes back as given
  } cases[] = {
      {"everywhere: the working directory", Work | Installed | Build, Work},
      {"working directory and build tree", Work | Build, Work},
      {"installed and build tree: installed", Installed | Build, Installed},
      {"build tree alone", Build, Build},
      {"nowhere", 0, 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new name for each case, part0 then part1 and so on, keeps files of earlier cases from
    // being found.
    const std::string name = "part" + std::to_string(n++) + ".bcbpf";
    if (c.where & Work) touch(work() / name);
    if (c.where & Installed) touch(installed() / name);
    if (c.where & Build) touch(buildCopy() / name);
    const std::string found = findDataFile(name, directories());
    switch (c.expected) {
      case Installed: EXPECT_EQ(found, (installed() / name).string()); break;
      case Build: EXPECT_EQ(found, (buildCopy() / name).string()); break;
      // Covers both Work and 0: a file in the working directory comes back under its bare name,
      // just as a missing one does.
      default: EXPECT_EQ(found, name);
    }
  }
}

TEST_F(FindDataFileTest, AnythingOfThatNameInTheWorkingDirectoryIsTakenSoThatItsFaultIsReported) {
  // A directory in the way is opened (and reported by the reader), not passed over for the
  // shipped copy; a link to nothing is no file at all.
  fs::create_directory(work() / "in_the_way.bcbpf");
  // With a good copy installed, getting the bare name back proves that the search stopped at the
  // directory.
  touch(installed() / "in_the_way.bcbpf");
  EXPECT_EQ(findDataFile("in_the_way.bcbpf", directories()), "in_the_way.bcbpf");

  // The link exists but its target does not, so the search goes on to the installed copy.
  fs::create_symlink(work() / "gone", work() / "dangling.bcbpf");
  touch(installed() / "dangling.bcbpf");
  EXPECT_EQ(findDataFile("dangling.bcbpf", directories()), (installed() / "dangling.bcbpf").string());
}

TEST_F(FindDataFileTest, ANameWithADirectoryIsThatPathAlone) {
  touch(installed() / "sub/teapot.bcbpf");
  touch(installed() / "teapot.bcbpf");
  // teapot.bcbpf is installed, yet ./teapot.bcbpf comes back unchanged: a slash in the name turns
  // the search off.
  for (const std::string name : {"sub/teapot.bcbpf", "./teapot.bcbpf", "/no/such/dir/teapot.bcbpf", ""}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(findDataFile(name, directories()), name);
  }
  const std::string absolute = (installed() / "teapot.bcbpf").string();
  // An absolute path needs no directories to search, so the list can be empty.
  EXPECT_EQ(findDataFile(absolute, {}), absolute);
}

TEST(DataDirectories, BesideTheExecutableInstalledThenBuildTree) {
  // The first directory is share/workbench one level above the executable's own directory, the
  // second is run inside it. These paths need not exist on the test machine, as only the text is
  // compared.
  EXPECT_EQ(dataDirectoriesOf("/usr/bin/workbench"),
            (std::vector<std::string>{"/usr/share/workbench", "/usr/bin/run"}));
  EXPECT_EQ(dataDirectoriesOf("/tmp/prefix/bin/workbench"),
            (std::vector<std::string>{"/tmp/prefix/share/workbench", "/tmp/prefix/bin/run"}));
  EXPECT_EQ(dataDirectoriesOf("/home/me/src/build/release/workbench"),
            (std::vector<std::string>{"/home/me/src/build/share/workbench", "/home/me/src/build/release/run"}));
}

TEST(DataDirectories, ThisProcessLooksBesideItsOwnExecutable) {
  // Linux keeps this link pointing at the running program, here the test executable itself.
  const fs::path self = fs::read_symlink("/proc/self/exe");
  const std::vector<std::string>& directories = programDataDirectories();
  ASSERT_EQ(directories.size(), 2u);
  // The first parent_path drops the file name, the second the directory that holds it.
  EXPECT_EQ(fs::path(directories[0]), self.parent_path().parent_path() / "share" / "workbench");
  EXPECT_EQ(fs::path(directories[1]), self.parent_path() / "run");
}

}  // namespace
