/*
 * Words the outcome of file writes for the status line and the console, as string functions
 * without state. A write is announced with writingText, and one of the result texts takes its
 * place when the job reports.
 */
#include "app/written_file_report.h"

namespace {

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

std::string writingText(const std::vector<std::string>& names) {
  return "Writing " + joined(names) + " ...";
}

std::string writeResultsText(const std::vector<WriteResult>& results,
                             const std::vector<std::string>& kept) {
  std::vector<std::string> written;
  const WriteResult* failed = nullptr;
  for (const WriteResult& result : results) {
    if (result.ok) {
      written.push_back(result.fileName);
    } else if (!failed) {
      failed = &result;
    }
  }
  if (!failed) return written.empty() ? std::string() : "Wrote " + joined(written);
  std::string text = failureText(*failed);
  if (!written.empty()) text += "; wrote " + joined(written);
  if (!kept.empty()) text += "; kept the earlier " + joined(kept);
  return text;
}

std::string exportText(const ExportReport& report) {
  // Tested first, because an empty report without results would otherwise give an empty line.
  if (report.empty) return "Nothing to export: the scene is empty";
  return writeResultsText(report.results, report.kept);
}

std::string offWriteText(const OffWriteReport& report) {
  if (!report.result.ok) return failureText(report.result);
  return "Wrote " + report.result.fileName + ": " + std::to_string(report.vertices) +
         " vertices, " + std::to_string(report.faces) + " faces";
}

std::string sessionSaveText(const WriteResult& result) {
  if (!result.ok) return "Could not save " + result.fileName + ": " + result.reason;
  return "Saved " + result.fileName;
}

std::vector<std::string> consoleLines(const std::vector<WriteResult>& results) {
  std::vector<std::string> lines;
  lines.reserve(results.size());
  for (const WriteResult& result : results) {
    lines.push_back(result.ok ? "Wrote " + result.fileName : failureText(result));
  }
  return lines;
}
