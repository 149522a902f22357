/*
 * Feeds argument lists to parseStartOptions and compares the session name, patch files and problem
 * messages it sorts them into. The table test parses each row once and checks all three results,
 * so a row also shows that the other results stay empty. A second test covers the help flag and
 * the usage text.
 */
#include "app/start_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
  const char* name;
  std::vector<std::string> arguments;
  std::string session;
  std::vector<std::string> patchFiles;
  // Expected in argument order; parsing goes on after a problem, as the row with three unknown
  // arguments shows.
  std::vector<std::string> problems;
};

TEST(StartOptions, SortsSessionPatchFilesAndProblems) {
  const Case cases[] = {
      {"nothing", {}, "", {}, {}},
      {"session", {"--session", "a.session"}, "a.session", {}, {}},
      {"patch files in order", {"b.bcbpf", "dir/a.bcbpf"}, "", {"b.bcbpf", "dir/a.bcbpf"}, {}},
      {"both", {"x.bcbpf", "--session", "s", "y.bcbpf"}, "s", {"x.bcbpf", "y.bcbpf"}, {}},
      {"session name ending in .bcbpf", {"--session", "odd.bcbpf"}, "odd.bcbpf", {}, {}},
      {"missing session name", {"--session"}, "", {}, {"Missing file name after --session"}},
      {"unknown", {"--fast", "notes.txt", ".bcbpf"}, "", {},
       {"Unknown argument: --fast", "Unknown argument: notes.txt", "Unknown argument: .bcbpf"}},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since the loop shares the same three checks.
    SCOPED_TRACE(c.name);
    const StartOptions options = parseStartOptions(c.arguments);
    EXPECT_EQ(options.sessionFile, c.session);
    EXPECT_EQ(options.patchFiles, c.patchFiles);
    EXPECT_EQ(options.problems, c.problems);
  }
}

}  // namespace

namespace {

TEST(StartOptions, HelpIsAnOptionOfItsOwnAndTheUsageNamesEveryOption) {
  const StartOptions options = parseStartOptions({"--help", "a.bcbpf"});
  EXPECT_TRUE(options.helpRequested);
  EXPECT_TRUE(options.problems.empty());
  EXPECT_FALSE(parseStartOptions({"a.bcbpf"}).helpRequested);
  for (const char* option : {"--session FILE", "FILE.bcbpf", "--help", "-geometry WxH+X+Y"}) {
    EXPECT_NE(usageText().find(option), std::string::npos) << option;
  }
}

}  // namespace
