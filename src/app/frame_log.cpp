#include "app/frame_log.h"

#include "io/write_result.h"

#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <iostream>

namespace {

constexpr std::size_t kBufferBytes = 1 << 16;

// The processor time of `clock` in microseconds; 0 where the clock cannot be read.
long long processorMicros(clockid_t clock) {
  timespec time{};
  if (clock_gettime(clock, &time) != 0) return 0;
  return static_cast<long long>(time.tv_sec) * 1000000 + time.tv_nsec / 1000;
}

}  // namespace

FrameLog::FrameLog(std::FILE* file) : file(file) {}

FrameLog* FrameLog::fromEnvironment() {
  static FrameLog* const log = []() -> FrameLog* {
    const char* name = std::getenv("WORKBENCH_FRAME_LOG");
    if (!name || !*name) return nullptr;
    std::FILE* file = std::fopen(name, "w");
    if (!file) {
      const std::string reason = systemReason("cannot open the file");  // before errno moves on
      std::cerr << failureLine(WriteResult::failure(name, reason)) << std::endl;
      return nullptr;
    }
    // Flushed by exit() with every other open stream; fully buffered until then.
    std::setvbuf(file, nullptr, _IOFBF, kBufferBytes);
    return new FrameLog(file);  // lives until the process exits
  }();
  return log;
}

void FrameLog::noteSwap() {
  using namespace std::chrono;
  const long long micros =
      duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
  const long long numbers[] = {micros, processorMicros(CLOCK_THREAD_CPUTIME_ID),
                                processorMicros(CLOCK_PROCESS_CPUTIME_ID)};
  char line[72];
  char* end = line;
  for (const long long number : numbers) {
    if (end != line) *end++ = ' ';
    end = std::to_chars(end, line + sizeof line - 1, number).ptr;
  }
  *end = '\n';
  std::fwrite(line, 1, static_cast<std::size_t>(end + 1 - line), file);
}
