#pragma once

#include <sys/types.h>

#include <cstddef>
#include <string>

// A new file beside a target, written and then renamed over the target in one step, so that
// the target is always either the old file or the whole new one.
//
// The file gets a fresh name ("<target>.<six random letters and digits>.writing") and is
// made with O_CREAT | O_EXCL | O_NOFOLLOW: nothing already there under any name, a planted
// symbolic link least of all, is ever opened, written through or removed. The rename
// replaces the target's directory entry itself (a link there is replaced, not followed);
// it fails on a directory, which stays as it was.
class TemporaryFile {
 public:
  // Creates the file in the directory of `target` (a path relative to the working
  // directory or absolute); ok() tells whether that worked.
  explicit TemporaryFile(std::string target);
  // Removes the file unless commit() renamed it, and only when it is still the file made here.
  ~TemporaryFile();
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;

  // False once anything has failed; reason() then says what.
  bool ok() const { return reason_.empty(); }
  // The system's reason for the first failure (e.g. "Permission denied"); empty while ok.
  const std::string& reason() const { return reason_; }
  // The file's own name (empty when it could not be made).
  const std::string& path() const { return path_; }

  // Appends `size` bytes; false on failure (a full disk, a write error).
  bool write(const char* data, std::size_t size);
  // Flushes the file to the disk and closes it, so that only the rename is left; false on
  // failure (a full disk found late). commit() does it first when it was not done.
  bool finish();
  // Flushes the file to the disk, closes it and renames it over the target; false on
  // failure, when the file is removed again and the target left as it was.
  bool commit();

 private:
  bool fail(const char* what);
  void discard();

  std::string target_;
  std::string path_;
  std::string reason_;
  int fd_ = -1;
  dev_t device_ = 0;   // identity of the file made here, so that nothing else is removed
  ino_t inode_ = 0;
  bool committed_ = false;
};
