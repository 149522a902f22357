#pragma once

#include <sys/resource.h>

#include <csignal>
#include <iostream>

// While it lives, no file this process writes may grow beyond `bytes`: a write past it fails
// with EFBIG (the signal the kernel would send instead is ignored), as on a full disk. That
// holds for standard output and error too when they go to files: their streams are cleared
// of the failure again when the limit ends.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &previous_);
    rlimit limit = previous_;
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    setrlimit(RLIMIT_FSIZE, &previous_);
    std::signal(SIGXFSZ, previousHandler_);
    std::cout.clear();
    std::cerr.clear();
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

 private:
  rlimit previous_{};
  void (*previousHandler_)(int) = nullptr;
};
