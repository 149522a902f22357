#include "io/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <locale>
#include <utility>

StagedFile::StagedFile(std::string fileName, const std::function<void(std::ostream&)>& fill)
    : result_{std::move(fileName), false, {}} {
  // The whole content into a temporary file beside the target.
  temporary_ = result_.fileName + ".writing";
  errno = 0;
  std::ofstream out(temporary_, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!out) {
    result_.reason = systemReason("cannot create the file");
    return;
  }
  created_ = true;
  out.imbue(std::locale::classic());
  errno = 0;
  fill(out);
  out.flush();
  if (!out) {  // the write that failed left its errno (a full disk: ENOSPC)
    result_.reason = systemReason("write failed");
    return;
  }
  errno = 0;
  out.close();
  result_.ok = !out.fail();
  if (!result_.ok) result_.reason = systemReason("write failed");
}

StagedFile::~StagedFile() {
  if (created_) std::remove(temporary_.c_str());
}

WriteResult StagedFile::commit() {
  if (!result_.ok) return result_;
  // Replace the target in one step.
  errno = 0;
  if (std::rename(temporary_.c_str(), result_.fileName.c_str()) == 0) {
    created_ = false;
  } else {
    result_.ok = false;
    result_.reason = systemReason("rename failed");
  }
  return result_;
}

WriteResult writeFileAtomically(const std::string& fileName,
                                const std::function<void(std::ostream&)>& fill) {
  StagedFile staged(fileName, fill);
  return staged.commit();
}
