#include "io/find_data_file.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

namespace {

// True when something named `path` exists (a broken link does not count).
bool somethingAt(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

}  // namespace

std::string findDataFile(const std::string& name) { return findDataFile(name, programDataDirectories()); }

std::string findDataFile(const std::string& name, const std::vector<std::string>& directories) {
  // A file in the working directory wins even when it cannot be read, so that the reader
  // reports it rather than quietly reading a shipped copy in its place.
  if (name.empty() || somethingAt(name)) return name;
  const fs::path asGiven(name);
  if (asGiven.has_parent_path()) return name;
  for (const std::string& directory : directories) {
    const fs::path candidate = fs::path(directory) / asGiven;
    if (somethingAt(candidate)) return candidate.string();
  }
  return name;
}

std::vector<std::string> dataDirectoriesOf(const std::string& executable) {
  const fs::path binDirectory = fs::path(executable).parent_path();
  return {(binDirectory / ".." / "share" / "workbench").lexically_normal().string(),
          (binDirectory / "run").lexically_normal().string()};
}

const std::vector<std::string>& programDataDirectories() {
  static const std::vector<std::string> directories = [] {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error || !executable.is_absolute()) return std::vector<std::string>{};
    return dataDirectoriesOf(executable.string());
  }();
  return directories;
}
