#pragma once

#include <string>
#include <vector>

// What writing one file came to: its name and, when it failed, the system's reason (the
// text of errno, e.g. "Permission denied"). Every writer returns one, so the status line and
// the console say every failure the same way.
struct WriteResult {
  std::string fileName;  // as the writer was given it, relative to the working directory
  bool ok = false;
  std::string reason;  // empty when ok

  static WriteResult success(const std::string& fileName) { return {fileName, true, {}}; }
  static WriteResult failure(const std::string& fileName, const std::string& reason) {
    return {fileName, false, reason};
  }
};

// The text of the current errno, or `fallback` when the library that failed left none.
std::string systemReason(const char* fallback);

// "Could not write <name>: <reason>", the line on the status line and standard output.
std::string failureText(const WriteResult& result);

// "Failed to write file: <name>: <reason>", the line on standard error.
std::string failureLine(const WriteResult& result);

// The names of `results`, joined by ", ".
std::string joinedNames(const std::vector<WriteResult>& results);
