/*
 * The constructor settles on one absolute path, which enter() and the destructor then use, so both
 * still find the directory after the working directory changes. Failing to make the root or the
 * directory aborts the process, while the destructor passes an error_code and ignores filesystem
 * errors it reports.
 */
#include "scratch_directory.h"

#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <vector>

#include <stdlib.h>  // mkdtemp

namespace {

// A variable set to nothing counts as unset.
std::filesystem::path scratchRoot() {
  const char* out = std::getenv("WORKBENCH_TEST_OUT");
  if (out != nullptr && *out != '\0') return std::filesystem::path(out);
  return std::filesystem::temp_directory_path();
}

[[noreturn]] void fail(const std::string& what) {
  std::fprintf(stderr, "ScratchDirectory: %s\n", what.c_str());
  std::abort();
}

}  // namespace

ScratchDirectory::ScratchDirectory(const std::string& prefix) {
  // Root: made when missing, so a first test run starts from nothing.
  const std::filesystem::path root = scratchRoot();
  std::error_code error;
  std::filesystem::create_directories(root, error);
  if (error) fail("cannot make " + root.string() + ": " + error.message());

  // Directory: mkdtemp picks a name no other process holds.
  std::string pattern = (root / (prefix + "-XXXXXX")).string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  // mkdtemp overwrites the six X's in place, so it needs a writable, terminated buffer.
  buffer.push_back('\0');
  if (mkdtemp(buffer.data()) == nullptr) fail("cannot make a directory like " + pattern);
  path_ = std::filesystem::absolute(std::filesystem::path(buffer.data()));
}

ScratchDirectory::~ScratchDirectory() {
  std::error_code error;
  if (!previous_.empty()) std::filesystem::current_path(previous_, error);
  std::filesystem::remove_all(path_, error);
}

void ScratchDirectory::enter() {
  // A second call must not save the scratch directory itself as the place to return to.
  if (previous_.empty()) previous_ = std::filesystem::current_path();
  std::filesystem::current_path(path_);
}
