#include "io/file_contents.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

FileContents openFailure(const std::string& fileName, const std::string& reason = {}) {
  FileContents result;
  result.error = "Failed to open file: " + fileName + (reason.empty() ? "" : ": " + reason);
  return result;
}

FileContents readFailure(const std::string& fileName, const std::string& reason) {
  FileContents result;
  result.error = "Failed to read file: " + fileName + ": " + reason;
  return result;
}

// Why a file of this kind is not read, or nothing for a regular file.
const char* kindProblem(const struct stat& info) {
  if (S_ISREG(info.st_mode)) return nullptr;
  if (S_ISDIR(info.st_mode)) return "is a directory";
  return "not a regular file";
}

std::string tooLarge(std::size_t maxBytes) {
  return "file larger than " + std::to_string(maxBytes) + " bytes";
}

// Closes the descriptor when it goes out of scope.
struct Descriptor {
  int fd;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

FileContents readFileContents(const std::string& fileName, std::size_t maxBytes) {
  return readFileContents(fileName, maxBytes, fileName);
}

FileContents readFileContents(const std::string& path, std::size_t maxBytes, const std::string& fileName) {
  // 1. What the name is, before anything is opened: a device, a FIFO or a socket is never
  //    opened at all (opening may block or have effects of its own).
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) {
    const int code = errno;
    struct stat link {};
    if (code == ENOENT && ::lstat(path.c_str(), &link) == 0 && S_ISLNK(link.st_mode))
      return openFailure(fileName, "symbolic link to a missing file");
    if (code == ENOENT) return openFailure(fileName);
    return openFailure(fileName, std::strerror(code));
  }
  if (const char* problem = kindProblem(info)) return readFailure(fileName, problem);
  if (static_cast<unsigned long long>(info.st_size) > maxBytes) return readFailure(fileName, tooLarge(maxBytes));

  // 2. Open without blocking and check again what was opened: the name may have been
  //    replaced in between.
  const Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) return openFailure(fileName, std::strerror(errno));
  if (::fstat(file.fd, &info) != 0) return readFailure(fileName, std::strerror(errno));
  if (const char* problem = kindProblem(info)) return readFailure(fileName, problem);

  // 3. Read it whole, one byte beyond the limit at most (the file may grow meanwhile).
  FileContents result;
  const auto expected = static_cast<std::size_t>(info.st_size);
  result.bytes.resize(expected < maxBytes ? expected + 1 : maxBytes + 1);
  std::size_t filled = 0;
  for (;;) {
    if (filled == result.bytes.size()) {
      if (filled > maxBytes) return readFailure(fileName, tooLarge(maxBytes));
      result.bytes.resize(std::min(maxBytes + 1, 2 * filled + 4096));
    }
    const ssize_t got = ::read(file.fd, &result.bytes[filled], result.bytes.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return readFailure(fileName, std::strerror(errno));
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  if (filled > maxBytes) return readFailure(fileName, tooLarge(maxBytes));
  result.bytes.resize(filled);
  return result;
}
