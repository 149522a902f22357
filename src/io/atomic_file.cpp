/*
 * Writes a file's bytes to a temporary file during construction and renames it over the target on
 * commit(). One WriteResult carries the outcome through both steps, so a failed staging is never
 * renamed.
 */
#include "io/atomic_file.h"

#include <locale>
#include <sstream>

StagedFile::StagedFile(const std::string& fileName, const std::function<void(std::ostream&)>& fill)
    : file_(fileName), result_{fileName, false, {}} {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  fill(text);
  if (!text) {  // the text could not be made whole: nothing is written
    // result_ was built as not ok, so returning here leaves the staging failed.
    result_.reason = "the file's content could not be made";
    return;
  }
  stage(text.str());
}

StagedFile::StagedFile(const std::string& fileName, const std::string& bytes)
    : file_(fileName), result_{fileName, false, {}} {
  stage(bytes);
}

void StagedFile::stage(const std::string& bytes) {
  // finish() runs only after a successful write, so the reason belongs to the first step that
  // failed.
  result_.ok = file_.write(bytes.data(), bytes.size()) && file_.finish();
  if (!result_.ok) result_.reason = file_.reason();
}

WriteResult StagedFile::commit() {
  if (!result_.ok) return result_;
  result_.ok = file_.commit();
  if (!result_.ok) result_.reason = file_.reason();
  return result_;
}

WriteResult writeFileAtomically(const std::string& fileName,
                                const std::function<void(std::ostream&)>& fill) {
  StagedFile staged(fileName, fill);
  return staged.commit();
}

WriteResult writeBytesAtomically(const std::string& fileName, const std::string& bytes) {
  StagedFile staged(fileName, bytes);
  return staged.commit();
}
