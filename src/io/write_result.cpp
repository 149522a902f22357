/*
 * Turns the outcome of a file write into text: the system's reason, a line for a failure, or a
 * comma-separated list of names.
 */
#include "io/write_result.h"

#include <cerrno>
#include <cstring>

std::string systemReason(const char* fallback) {
  // Copied first, because building the strings below may itself change errno.
  const int code = errno;
  return code != 0 ? std::string(std::strerror(code)) : std::string(fallback);
}

std::string failureText(const WriteResult& result) {
  return "Could not write " + result.fileName + ": " + result.reason;
}

std::string failureLine(const WriteResult& result) {
  return "Failed to write file: " + result.fileName + (result.reason.empty() ? "" : ": " + result.reason);
}

std::string joinedNames(const std::vector<WriteResult>& results) {
  std::string text;
  for (const WriteResult& result : results) text += (text.empty() ? "" : ", ") + result.fileName;
  return text;
}
