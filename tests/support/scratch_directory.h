#pragma once

#include <filesystem>
#include <string>

// A fresh, empty directory of its own for one test, removed again when the object goes.
//
// It is made under $WORKBENCH_TEST_OUT (CTest sets it to tests/test_out in the build tree)
// or, when that is unset, under the system's temporary directory, named `prefix` plus a
// random suffix, so tests that CTest runs side by side never share a file.
class ScratchDirectory {
 public:
  // Makes the directory; `prefix` names it after the test (letters, digits, '_', '-', '.').
  // Aborts with a message when it cannot be made.
  explicit ScratchDirectory(const std::string& prefix);
  // Leaves the directory first if it is the working directory, then removes it with its content.
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  // The directory's absolute path.
  const std::filesystem::path& path() const { return path_; }
  // The path of `name` inside the directory (nothing is created).
  std::filesystem::path file(const std::string& name) const { return path_ / name; }
  // Makes the directory the process's working directory until the object goes, for code
  // that writes its files where it runs.
  void enter();

 private:
  std::filesystem::path path_;
  std::filesystem::path previous_;  // working directory before enter(); empty when not entered
};
