/*
 * Moves a file out of the way under a time-stamped name, trying numbered variants until one is
 * free and giving up after a fixed number of attempts.
 */
#include "io/set_aside.h"

#include "io/write_result.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>

std::string unreadableName(const std::string& fileName, const std::tm& local) {
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return fileName + ".unreadable-" + stamp;
}

SetAside setUnreadableAside(const std::string& fileName, const std::tm& local) {
  const std::string base = unreadableName(fileName, local);
  constexpr int kAttempts = 100;
  SetAside result;
  for (int attempt = 1; attempt <= kAttempts; ++attempt) {
    // The first attempt has no suffix and the second adds "-2", so the last one tried ends in
    // "-100".
    const std::string candidate = attempt == 1 ? base : base + "-" + std::to_string(attempt);
    struct stat taken {};
    // lstat does not follow links, so a dangling symbolic link also counts as a taken name.
    if (::lstat(candidate.c_str(), &taken) == 0) continue;
    // Clears the error lstat has just left, so that it cannot pass for one from rename.
    errno = 0;
    if (std::rename(fileName.c_str(), candidate.c_str()) != 0) {
      result.reason = systemReason("the file could not be renamed");
      return result;
    }
    result.ok = true;
    result.name = candidate;
    return result;
  }
  result.reason = "no free name to move it to";
  return result;
}
