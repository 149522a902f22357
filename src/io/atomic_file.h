#pragma once

#include "io/write_result.h"

#include <functional>
#include <ostream>
#include <string>

// One file written whole under a temporary name beside its target (`<name>.writing`) and put
// in place by commit(), a rename, so the target is always either the old file or the new one:
// a failed write never leaves a truncated, damaged or missing file. Several staged files
// committed together only once all of them were written give an all-or-nothing set.
class StagedFile {
 public:
  // Writes what `fill` puts into the stream (binary, classic locale) to the temporary file.
  // result() says how that went.
  StagedFile(std::string fileName, const std::function<void(std::ostream&)>& fill);
  // Removes the temporary file unless it was committed.
  ~StagedFile();
  StagedFile(const StagedFile&) = delete;
  StagedFile& operator=(const StagedFile&) = delete;

  // The staging so far: ok once the whole file was written, else the system's reason.
  const WriteResult& result() const { return result_; }
  // Renames the written temporary file over the target. A failed staging stays failed.
  WriteResult commit();

 private:
  WriteResult result_;
  std::string temporary_;
  bool created_ = false;  // a temporary file of this one's exists
};

// Writes `fileName` (relative to the working directory) through a staged file committed at
// once. On failure the temporary file is gone and the result holds the system's reason.
WriteResult writeFileAtomically(const std::string& fileName,
                                const std::function<void(std::ostream&)>& fill);
