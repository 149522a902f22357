/*
 * Turns the results of finished writes into console lines and a status line message. The reporting
 * methods choose a console mode and a summary text, and say does the output for them. The status
 * line and both streams are held by reference, so they must outlive the reporter.
 */
#include "app/write_reporter.h"

#include "app/step_write_text.h"
#include "app/written_file_report.h"

#include <ostream>

WriteReporter::WriteReporter(StatusLine& statusLine, std::ostream& out, std::ostream& err)
    : statusLine_(statusLine), out_(out), err_(err) {}

void WriteReporter::writing(const std::vector<std::string>& names) { statusLine_.showHeld(writingText(names)); }

// Failures reach err_ in every mode, ahead of the lines for out_. With one file written and one
// failed, out_ gets both lines under Everything, only the failure under Failures, and neither
// under Nothing.
void WriteReporter::say(const std::vector<WriteResult>& results, Console console, const std::string& status,
                        std::string (*failureConsole)(const WriteResult&)) {
  for (const WriteResult& result : results) {
    if (!result.ok) err_ << failureLine(result) << std::endl;
  }
  for (const WriteResult& result : results) {
    if (console == Console::Nothing) break;
    if (!result.ok) {
      out_ << failureConsole(result) << std::endl;
    } else if (console == Console::Everything) {
      out_ << "Wrote " << result.fileName << std::endl;
    }
  }
  if (!status.empty()) statusLine_.show(status);
}

void WriteReporter::offWritten(const OffWriteReport& report) {
  say({report.result}, Console::Failures, offWriteText(report));
}

void WriteReporter::exported(const ExportReport& report) {
  say(report.results, Console::Everything, exportText(report));
}

void WriteReporter::pictureWritten(const WriteResult& result) {
  say({result}, Console::Everything, writeResultsText({result}));
}

void WriteReporter::sessionSaved(const WriteResult& result) {
  say({result}, Console::Failures, sessionSaveText(result), &sessionSaveText);
}

void WriteReporter::stepWritten(const StepWriteReport& report) {
  // An empty scene wrote nothing and failed nothing: the status line alone says so.
  const bool nothing = !report.result.ok && report.result.reason == kNothingToWrite;
  // An empty list skips both loops in say, leaving only the status text.
  say(nothing ? std::vector<WriteResult>{} : std::vector<WriteResult>{report.result}, Console::Everything,
      stepWriteText(report));
}

void WriteReporter::autosaved(const WriteResult& result) {
  // Returning before say keeps a successful autosave from replacing the message on the status
  // line.
  if (result.ok) return;
  say({result}, Console::Nothing, failureText(result));
}
