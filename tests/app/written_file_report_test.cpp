/*
 * Checks, word for word, the status and console texts built from write results. Results are made
 * by hand with success() and failure(), so no file is touched and each outcome can be combined
 * freely. The first test covers the joint text for a set of files, the second the texts built
 * around it for exports, OFF files, sessions and progress.
 */
#include "app/written_file_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const WriteResult glb = WriteResult::success("a.glb");
const WriteResult obj = WriteResult::success("a.obj");
const WriteResult stl = WriteResult::success("a.stl");

TEST(WrittenFileReport, OneStatusTextForAWriteOfSeveralFiles) {
  struct Case {
    std::vector<WriteResult> results;
    // Names of files whose earlier version still stands; they are mentioned last, after the
    // failure and whatever was written.
    std::vector<std::string> kept;
    const char* text;
  };
  const Case cases[] = {
      {{glb, obj, stl}, {}, "Wrote a.glb, a.obj, a.stl"},
      {{WriteResult::success("workbench-20261221-024700.png")}, {}, "Wrote workbench-20261221-024700.png"},
      {{WriteResult::failure("a.glb", "Permission denied")}, {}, "Could not write a.glb: Permission denied"},
      // A failure while staging: nothing replaced, the earlier set stands.
      {{WriteResult::failure("a.obj", "No space left on device")},
       {"a.glb", "a.obj", "a.stl"},
       "Could not write a.obj: No space left on device; kept the earlier a.glb, a.obj, a.stl"},
      // A rename that failed after another went through: both halves are said.
      {{glb, WriteResult::failure("a.obj", "Is a directory")},
       {"a.stl"},
       "Could not write a.obj: Is a directory; wrote a.glb; kept the earlier a.stl"},
      {{}, {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(writeResultsText(c.results, c.kept), c.text);
}

TEST(WrittenFileReport, ExportOffSessionAndConsoleTexts) {
  ExportReport empty;
  // The flag alone selects this text; the results are left empty.
  empty.empty = true;
  EXPECT_EQ(exportText(empty), "Nothing to export: the scene is empty");
  ExportReport written;
  written.results = {glb, obj, stl};
  EXPECT_EQ(exportText(written), "Wrote a.glb, a.obj, a.stl");

  OffWriteReport off{WriteResult::success("prj2.off"), 12, 20};
  EXPECT_EQ(offWriteText(off), "Wrote prj2.off: 12 vertices, 20 faces");
  // The counts 12 and 20 stay in the report, but a failure text must not mention them.
  off.result = WriteResult::failure("prj2.off", "Permission denied");
  EXPECT_EQ(offWriteText(off), "Could not write prj2.off: Permission denied");

  EXPECT_EQ(sessionSaveText(WriteResult::success("w.session")), "Saved w.session");
  EXPECT_EQ(sessionSaveText(WriteResult::failure("w.session", "Read-only file system")),
            "Could not save w.session: Read-only file system");

  EXPECT_EQ(writingText({"a.glb", "a.obj", "a.stl"}), "Writing a.glb, a.obj, a.stl ...");
  // Unlike the joint status text, the console gets one line per result, in the order given.
  EXPECT_EQ(consoleLines({glb, WriteResult::failure("a.obj", "Permission denied")}),
            (std::vector<std::string>{"Wrote a.glb", "Could not write a.obj: Permission denied"}));
}

}  // namespace
