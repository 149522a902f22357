#pragma once

#include "io/temporary_file.h"
#include "io/write_result.h"

#include <functional>
#include <ostream>
#include <string>

// One file written whole under a new temporary name beside its target (TemporaryFile: a
// fresh name, never a file or link already there), flushed to the disk, and put in place by
// commit(), a rename, so the target is always either the old file or the new one: a failed
// write never leaves a truncated, damaged or missing file. Several staged files committed
// only once all of them were written give an all-or-nothing set.
class StagedFile {
 public:
  // Writes what `fill` puts into the stream (classic locale) to the temporary file, and
  // flushes it to the disk; a stream that `fill` left failed writes nothing. result() says
  // how that went.
  StagedFile(const std::string& fileName, const std::function<void(std::ostream&)>& fill);
  // The same for bytes that are ready.
  StagedFile(const std::string& fileName, const std::string& bytes);
  // Removes the temporary file unless it was committed.
  ~StagedFile() = default;
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // The staging so far: ok once the whole file is on the disk, else the system's reason.
  const WriteResult& result() const { return result_; }
  // Renames the written temporary file over the target. A failed staging stays failed.
  WriteResult commit();

 private:
  void stage(const std::string& bytes);

  TemporaryFile file_;
  WriteResult result_;
};

// Writes `fileName` (relative to the working directory) through a staged file committed at
// once. On failure only the temporary file made for this write is removed and the result
// holds the system's reason (e.g. "Permission denied").
WriteResult writeFileAtomically(const std::string& fileName,
                                const std::function<void(std::ostream&)>& fill);
// The same for bytes that are ready.
WriteResult writeBytesAtomically(const std::string& fileName, const std::string& bytes);
