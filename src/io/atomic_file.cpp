#include "io/atomic_file.h"

#include "io/temporary_file.h"

#include <locale>
#include <sstream>

bool writeFileAtomically(const std::string& fileName, const std::function<void(std::ostream&)>& fill,
                         std::string& reason) {
  std::ostringstream text;
  text.imbue(std::locale::classic());
  fill(text);
  return writeBytesAtomically(fileName, text.str(), reason);
}

bool writeBytesAtomically(const std::string& fileName, const std::string& bytes, std::string& reason) {
  TemporaryFile file(fileName);
  if (file.write(bytes.data(), bytes.size()) && file.commit()) return true;
  reason = file.reason();
  return false;
}
