#pragma once

#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

// A new file beside a target, written and then renamed over the target in one step, so that
// the target is always either the old file or the whole new one.
//
// The file gets a fresh name ("<target>.<six random letters and digits>.writing") and is
// made with O_CREAT | O_EXCL | O_NOFOLLOW: nothing already there under any name, a planted
// symbolic link least of all, is ever opened, written through or removed. The rename
// replaces the target's directory entry itself (a link there is replaced, not followed);
// it fails on a directory, which stays as it was. A file that replaces a regular file takes
// its permissions; a new one gets those of the umask. The file is locked (flock) while it is
// open, and the directory is synced after the rename.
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
  // Flushes the file to the disk, so that only the rename is left; false on failure (a full
  // disk found late). commit() does it first when it was not done.
  bool finish();
  // Flushes the file to the disk, renames it over the target, closes it and syncs the
  // directory; false on failure, when the file is removed again and the target left as it was.
  bool commit();

 private:
  bool fail(const char* what);
  void discard();
  void syncDirectory() const;

  std::string target_;
  std::string path_;
  std::string reason_;
  int fd_ = -1;
  dev_t device_ = 0;   // identity of the file made here, so that nothing else is removed
  ino_t inode_ = 0;
  bool synced_ = false;
  bool committed_ = false;
};

// Where the six characters of each temporary name come from; empty for the program's own
// fresh ones. A test sets a source of its own, to know the very name the next file tries.
using TemporarySuffixSource = std::function<std::string()>;
// Makes `source` the one every TemporaryFile takes its suffixes from (an empty one restores
// the fresh names) and returns the one it replaces.
TemporarySuffixSource replaceTemporarySuffixSource(TemporarySuffixSource source);

// Whether `name` (a bare file name) has the form of a TemporaryFile's own name:
// "<target>.<six letters and digits>.writing".
bool isTemporaryFileName(const std::string& name);

// Removes from `directory` the temporary files that writes killed before their rename left:
// regular files of this user with a TemporaryFile's name whose lock no process holds. Links,
// directories, other names and files still being written are left alone. Returns the paths
// removed.
std::vector<std::string> removeLeftoverTemporaryFiles(const std::string& directory);
