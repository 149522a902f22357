/*
 * Runs WriteReporter against a StatusLine and two string streams and compares the exact text that
 * lands in each. The first test is a table whose rows pair one call on the reporter with the three
 * texts expected from it, and a single loop plays them all. The second follows one status line
 * from the announcement of a write to the report that replaces it. Results are made by hand, so no
 * real write has to succeed or fail.
 */
#include "app/write_reporter.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>

namespace {

// Every writer's success and failure, said by the one reporter: the lines on standard output
// and standard error and the status line, each in the one form the writes share.
TEST(WriteReporter, EveryWritersSuccessAndFailureInOneForm) {
  // Captured by reference in the "OFF failed" row, so it has to outlive the loop that runs the
  // rows.
  const WriteResult denied = WriteResult::failure("a.off", "Permission denied");
  struct Case {
    const char* what;
    // Takes the reporter as an argument because the loop builds a new one for each row.
    std::function<void(WriteReporter&)> report;
    const char* out;
    const char* err;
    const char* status;
  };
  const Case cases[] = {
      {"OFF written", [](WriteReporter& r) { r.offWritten({WriteResult::success("a.off"), 4, 2}); }, "", "",
       "Wrote a.off: 4 vertices, 2 faces"},
      {"OFF failed", [&](WriteReporter& r) { r.offWritten({denied, 4, 2}); },
       "Could not write a.off: Permission denied\n", "Failed to write file: a.off: Permission denied\n",
       "Could not write a.off: Permission denied"},
      {"export written",
       [](WriteReporter& r) {
         // The flag is false when there was something to export; the empty scene row passes true
         // with both lists empty.
         r.exported({false,
                     {WriteResult::success("a.glb"), WriteResult::success("a.obj"), WriteResult::success("a.stl")},
                     {}});
       },
       "Wrote a.glb\nWrote a.obj\nWrote a.stl\n", "", "Wrote a.glb, a.obj, a.stl"},
      {"export failed half way",
       [](WriteReporter& r) {
         // The results end at the failure, and a.stl, which was not reached, comes in the last
         // list. The status line puts the failure first although a.glb was written before it.
         r.exported({false, {WriteResult::success("a.glb"), WriteResult::failure("a.obj", "Is a directory")}, {"a.stl"}});
       },
       "Wrote a.glb\nCould not write a.obj: Is a directory\n", "Failed to write file: a.obj: Is a directory\n",
       "Could not write a.obj: Is a directory; wrote a.glb; kept the earlier a.stl"},
      {"export of an empty scene", [](WriteReporter& r) { r.exported({true, {}, {}}); }, "", "",
       "Nothing to export: the scene is empty"},
      {"picture written", [](WriteReporter& r) { r.pictureWritten(WriteResult::success("p.png")); }, "Wrote p.png\n",
       "", "Wrote p.png"},
      {"picture failed",
       [](WriteReporter& r) { r.pictureWritten(WriteResult::failure("p.png", "No space left on device")); },
       "Could not write p.png: No space left on device\n", "Failed to write file: p.png: No space left on device\n",
       "Could not write p.png: No space left on device"},
      {"session saved", [](WriteReporter& r) { r.sessionSaved(WriteResult::success("s.session")); }, "", "",
       "Saved s.session"},
      {"session failed",
       [](WriteReporter& r) { r.sessionSaved(WriteResult::failure("s.session", "Read-only file system")); },
       "Could not save s.session: Read-only file system\n",
       "Failed to write file: s.session: Read-only file system\n", "Could not save s.session: Read-only file system"},
      {"STEP written", [](WriteReporter& r) { r.stepWritten({WriteResult::success("a.step"), 4, 32}); },
       "Wrote a.step\n", "", "Wrote a.step: 4 bodies, 32 faces"},
      {"STEP failed",
       [](WriteReporter& r) { r.stepWritten({WriteResult::failure("a.step", "Permission denied"), 0, 0}); },
       "Could not write a.step: Permission denied\n", "Failed to write file: a.step: Permission denied\n",
       "Could not write a.step: Permission denied"},
      {"STEP of an empty scene",
       [](WriteReporter& r) { r.stepWritten({WriteResult::failure("a.step", kNothingToWrite), 0, 0}); }, "", "",
       "Did not write a.step: the scene is empty"},
      {"autosave written", [](WriteReporter& r) { r.autosaved(WriteResult::success("w.session")); }, "", "", ""},
      {"autosave failed", [](WriteReporter& r) { r.autosaved(WriteResult::failure("w.session", "Is a directory")); },
       "", "Failed to write file: w.session: Is a directory\n", "Could not write w.session: Is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh status line and fresh streams for each row, so text left by one report cannot
    // satisfy or spoil the next.
    StatusLine status;
    std::ostringstream out, err;
    WriteReporter reporter(status, out, err);
    c.report(reporter);
    EXPECT_EQ(out.str(), c.out);
    EXPECT_EQ(err.str(), c.err);
    EXPECT_EQ(status.visibleText(), c.status);
  }
}

// While the files are written the status line names them, held until the report replaces it.
TEST(WriteReporter, SaysWhatIsBeingWrittenUntilTheReport) {
  StatusLine status;
  std::ostringstream out, err;
  WriteReporter reporter(status, out, err);
  reporter.writing({"a.glb", "a.obj", "a.stl"});
  EXPECT_EQ(status.visibleText(), "Writing a.glb, a.obj, a.stl ...");
  // The report replaces the announcement even though p.png was not among the announced names.
  reporter.pictureWritten(WriteResult::success("p.png"));
  EXPECT_EQ(status.visibleText(), "Wrote p.png");
  // The whole stream is compared, which also shows that writing() printed nothing on standard
  // output.
  EXPECT_EQ(out.str(), "Wrote p.png\n");
}

}  // namespace
