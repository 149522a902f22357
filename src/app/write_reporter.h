#pragma once

#include "io/mesh_exporter.h"
#include "io/off_writer.h"
#include "io/step_writer.h"
#include "io/write_result.h"
#include "ui/status_line.h"

#include <iosfwd>
#include <string>
#include <vector>

// Says what a write came to, the same way for every writer: each failure as "Failed to write
// file: NAME: <reason>" on standard error and, where the writer is one the user asked for, as
// "Could not write NAME: <reason>" on standard output; each file written, where the writer
// names its files, as "Wrote NAME" on standard output; and the writer's summary on the status
// line (written_file_report.h, step_write_text.h). Runs on the main thread only: the writes
// hand their results back to it.
class WriteReporter {
 public:
  WriteReporter(StatusLine& statusLine, std::ostream& out, std::ostream& err);

  // While files are written: "Writing a.glb, a.obj, a.stl ..." held on the status line.
  void writing(const std::vector<std::string>& names);
  // A scene's OFF file: named on the console only when it failed.
  void offWritten(const OffWriteReport& report);
  // Ctrl+E: every file named on the console.
  void exported(const ExportReport& report);
  // F12: the picture named on the console.
  void pictureWritten(const WriteResult& result);
  // Ctrl+S: "Could not save NAME: <reason>" on the console when it failed, "Saved NAME" or
  // that line on the status line.
  void sessionSaved(const WriteResult& result);
  // The STEP file: named on the console; a scene with nothing to write fails nothing.
  void stepWritten(const StepWriteReport& report);
  // The autosave: only a failure is said, on standard error and the status line.
  void autosaved(const WriteResult& result);

 private:
  // What reaches standard output besides standard error's line for each failure.
  enum class Console { Failures, Everything, Nothing };
  // Standard error, standard output (failures as `failureConsole` says them), then `status`
  // on the status line unless it is empty.
  void say(const std::vector<WriteResult>& results, Console console, const std::string& status,
           std::string (*failureConsole)(const WriteResult&) = &failureText);

  StatusLine& statusLine_;
  std::ostream& out_;
  std::ostream& err_;
};
