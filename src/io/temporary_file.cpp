#include "io/temporary_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <random>
#include <utility>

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

std::mutex& suffixSourceMutex() {
  static std::mutex mutex;
  return mutex;
}

TemporarySuffixSource& suffixSource() {
  static TemporarySuffixSource source;
  return source;
}

// The next suffix: the one a test put in, or a fresh one.
std::string nextSuffix() {
  const std::lock_guard<std::mutex> lock(suffixSourceMutex());
  return suffixSource() ? suffixSource()() : freshSuffix();
}

// The directory holding `path` ("." for a bare name).
std::string directoryOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

// Closes the descriptor when it goes out of scope.
struct ClosedAtEnd {
  int fd;
  ~ClosedAtEnd() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

TemporarySuffixSource replaceTemporarySuffixSource(TemporarySuffixSource source) {
  const std::lock_guard<std::mutex> lock(suffixSourceMutex());
  std::swap(suffixSource(), source);
  return source;
}

TemporaryFile::TemporaryFile(std::string target) : target_(std::move(target)) {
  // A name nobody uses yet; another one when something is there already.
  constexpr int kAttempts = 100;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    const std::string candidate = target_ + "." + nextSuffix() + ".writing";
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
  // Held while the file is ours, so that a start clearing what killed writes left behind
  // (removeLeftoverTemporaryFiles) passes this one by.
  ::flock(fd_, LOCK_EX | LOCK_NB);
  // A rewritten file keeps the permissions of the one it replaces; a new one has the
  // process's umask, as open gave it.
  struct stat old {};
  errno = 0;
  if (::lstat(target_.c_str(), &old) == 0 && S_ISREG(old.st_mode) &&
      ::fchmod(fd_, old.st_mode & 07777) != 0)
    fail("cannot set the file's mode");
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
  if (!ok() || path_.empty() || fd_ < 0) return false;
  if (synced_) return true;  // finished already
  // On the disk before the rename, so that the new name never shows an empty file. The
  // file stays open (and locked) until it is renamed or removed.
  errno = 0;
  if (::fsync(fd_) != 0) return fail("write failed");
  synced_ = true;
  return true;
}

bool TemporaryFile::commit() {
  if (!finish()) {
    discard();
    return false;
  }
  errno = 0;
  if (::rename(path_.c_str(), target_.c_str()) != 0) {
    fail("rename failed");
    discard();
    return false;
  }
  // Synced already: the close can lose nothing.
  ::close(fd_);
  fd_ = -1;
  committed_ = true;
  path_.clear();
  syncDirectory();
  return true;
}

void TemporaryFile::syncDirectory() const {
  // The rename itself on the disk too. A file system that cannot sync a directory (EINVAL)
  // keeps its own order; the file is in place either way, so nothing is reported.
  const ClosedAtEnd directory{::open(directoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
  if (directory.fd >= 0) ::fsync(directory.fd);
}

bool isTemporaryFileName(const std::string& name) {
  // "<target>.<six letters and digits>.writing", the target not empty.
  static const std::string kEnd = ".writing";
  constexpr std::size_t kSuffix = 6;
  if (name.size() < 1 + 1 + kSuffix + kEnd.size()) return false;
  if (name.compare(name.size() - kEnd.size(), kEnd.size(), kEnd) != 0) return false;
  const std::size_t suffixStart = name.size() - kEnd.size() - kSuffix;
  if (name[suffixStart - 1] != '.' || name.find('/') != std::string::npos) return false;
  for (std::size_t k = suffixStart; k < suffixStart + kSuffix; ++k) {
    if (!std::isalnum(static_cast<unsigned char>(name[k]))) return false;
  }
  return true;
}

std::vector<std::string> removeLeftoverTemporaryFiles(const std::string& directory) {
  std::vector<std::string> removed;
  DIR* listing = ::opendir(directory.c_str());
  if (!listing) return removed;
  const std::string prefix = directory == "." ? std::string() : directory + "/";
  while (const dirent* entry = ::readdir(listing)) {
    const std::string name = entry->d_name;
    if (!isTemporaryFileName(name)) continue;
    const std::string path = prefix + name;
    // Only a regular file of this user's, opened without following a link or blocking.
    struct stat seen {};
    if (::lstat(path.c_str(), &seen) != 0 || !S_ISREG(seen.st_mode) || seen.st_uid != ::geteuid()) continue;
    const ClosedAtEnd file{::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
    struct stat opened {};
    if (file.fd < 0 || ::fstat(file.fd, &opened) != 0 || opened.st_dev != seen.st_dev ||
        opened.st_ino != seen.st_ino)
      continue;
    // A write still running holds its lock: that file is left to it.
    if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0) continue;
    struct stat now {};
    if (::lstat(path.c_str(), &now) == 0 && now.st_dev == seen.st_dev && now.st_ino == seen.st_ino &&
        ::unlink(path.c_str()) == 0)
      removed.push_back(path);
  }
  ::closedir(listing);
  return removed;
}
