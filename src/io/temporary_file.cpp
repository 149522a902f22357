#include "io/temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <random>

namespace {

// Six letters and digits that no earlier call in this process gave, and that another
// process is unlikely to give: a random start, a counter and the process id, mixed.
std::string freshSuffix() {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  static std::atomic<unsigned long long> counter{std::random_device{}()};
  unsigned long long bits = counter.fetch_add(0x9E3779B97F4A7C15ull) ^ (static_cast<unsigned long long>(::getpid()) << 40);
  bits ^= bits >> 31;
  bits *= 0xBF58476D1CE4E5B9ull;
  bits ^= bits >> 29;
  std::string suffix;
  for (int k = 0; k < 6; ++k) {
    suffix.push_back(kAlphabet[bits % (sizeof kAlphabet - 1)]);
    bits /= sizeof kAlphabet - 1;
  }
  return suffix;
}

}  // namespace

TemporaryFile::TemporaryFile(std::string target) : target_(std::move(target)) {
  // A name nobody uses yet; another one when something is there already.
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string candidate = target_ + "." + freshSuffix() + ".writing";
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ >= 0) {
      path_ = candidate;
      break;
    }
    if (errno != EEXIST) {
      fail("cannot create the file");
      return;
    }
  }
  if (fd_ < 0) {
    reason_ = "no free temporary name";
    return;
  }
  struct stat info {};
  if (::fstat(fd_, &info) != 0) {
    fail("cannot create the file");
    return;
  }
  device_ = info.st_dev;
  inode_ = info.st_ino;
}

TemporaryFile::~TemporaryFile() {
  if (!committed_) discard();
}

bool TemporaryFile::fail(const char* what) {
  if (reason_.empty()) reason_ = errno != 0 ? std::strerror(errno) : what;
  return false;
}

void TemporaryFile::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (path_.empty()) return;
  // Only the file made here: if the name has been taken over since, it is not ours.
  struct stat info {};
  if (::lstat(path_.c_str(), &info) == 0 && info.st_dev == device_ && info.st_ino == inode_)
    ::unlink(path_.c_str());
  path_.clear();
}

bool TemporaryFile::write(const char* data, std::size_t size) {
  if (!ok() || fd_ < 0) return false;
  while (size > 0) {
    errno = 0;
    const ssize_t written = ::write(fd_, data, size);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return fail("write failed");
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool TemporaryFile::finish() {
  if (!ok() || path_.empty()) return false;
  if (fd_ < 0) return true;  // finished already
  // On the disk before the rename, so that the new name never shows an empty file.
  errno = 0;
  if (::fsync(fd_) != 0) fail("write failed");
  errno = 0;
  if (::close(fd_) != 0) fail("write failed");
  fd_ = -1;
  return ok();
}

bool TemporaryFile::commit() {
  if (!finish()) {
    discard();
    return false;
  }
  errno = 0;
  if (ok() && ::rename(path_.c_str(), target_.c_str()) != 0) fail("rename failed");
  if (!ok()) {
    discard();
    return false;
  }
  committed_ = true;
  path_.clear();
  return true;
}
