#pragma once

// What the benchmarks share: a scratch working directory holding the shipped patch files,
// the program's window with its fixed GL state, the clock, and the counters through which a
// benchmark states the target its figure is held against (read back by the summary table).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

namespace bench {

using Clock = std::chrono::steady_clock;

// Milliseconds from `start` to `end`.
double millisecondsBetween(Clock::time_point start, Clock::time_point end);

// Copies the repository's patch files into a fresh scratch directory and makes it the
// working directory (the scenes read their files from there, OFF files are written there).
// False, with a message on standard error, when the files cannot be found or copied.
bool enterScratchDirectory();
// Returns to the previous working directory and removes the scratch directory.
void leaveScratchDirectory();

// Opens the program's 1024 x 768 window (RGBA, double-buffered, depth, alpha) on $DISPLAY and
// sets the program's fixed GL state and lights. False when there is no X display.
bool openWindow(int& argc, char** argv);
// True after openWindow succeeded; the GL benchmarks skip themselves otherwise.
bool windowOpen();
// Marks `state` skipped when no window is open; returns whether the benchmark may run.
bool requireWindow(benchmark::State& state);

// Cores, CPU model and (with a window) the GL renderer and version, one per line.
std::string machineDescription();

// Counter names read by the summary table.
inline constexpr const char* kLimitMs = "limit_ms";      // absolute target for the time
inline constexpr const char* kRatio = "ratio";           // measured / reference, same run
inline constexpr const char* kMaxRatio = "max_ratio";    // target for the ratio
inline constexpr const char* kReferenceMs = "ref_ms";    // the reference figure
inline constexpr const char* kMeasuredMs = "value_ms";   // the measured figure (ratio rows)

// States that the benchmark's time per iteration must not exceed `limitMs`.
void setTimeLimit(benchmark::State& state, double limitMs);
// States that `valueMs` (this benchmark's figure) must not exceed `maxRatio` times
// `referenceMs` (the figure it is compared with, measured in the same run).
void setRatioLimit(benchmark::State& state, double valueMs, double referenceMs, double maxRatio);

}  // namespace bench
