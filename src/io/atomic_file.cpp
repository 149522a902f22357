#include "io/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <locale>

namespace {

// The text of the current errno, or a fallback when the library left none.
std::string systemReason(const char* fallback) {
  const int code = errno;
  return code != 0 ? std::string(std::strerror(code)) : std::string(fallback);
}

}  // namespace

bool writeFileAtomically(const std::string& fileName, const std::function<void(std::ostream&)>& fill,
                         std::string& reason) {
  // The whole text into a temporary file beside the target.
  const std::string temporary = fileName + ".writing";
  bool ok = false;
  {
    errno = 0;
    std::ofstream out(temporary, std::ios::out | std::ios::trunc);
    if (!out) {
      reason = systemReason("cannot create the file");
    } else {
      out.imbue(std::locale::classic());
      fill(out);
      out.flush();
      errno = 0;
      out.close();
      ok = !out.fail();
      if (!ok) reason = systemReason("write failed");
    }
  }
  // Replace the target in one step.
  if (ok) {
    errno = 0;
    ok = std::rename(temporary.c_str(), fileName.c_str()) == 0;
    if (!ok) reason = systemReason("rename failed");
  }
  if (!ok) std::remove(temporary.c_str());
  return ok;
}
