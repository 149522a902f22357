#pragma once

// What the benchmarks share: a scratch working directory holding the shipped patch files,
// the program's window with its fixed GL state, the clock, and the counters through which a
// benchmark states the target its figure is held against (read back by the summary table).

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace bench {

// The clock of every figure: the wall clock, or with useCpuClock() the processor time of the
// whole process (all threads). With llvmpipe told to rasterise on the calling thread
// (LP_NUM_THREADS=0), the processor time is the drawing work itself, which other load on a
// shared machine stretches far less than the wall clock.
struct Clock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<Clock>;
  static constexpr bool is_steady = true;
  // The current reading of the chosen clock.
  static time_point now();
};

// Switches every figure to the processor-time clock.
void useCpuClock();
// Whether the processor-time clock is in use.
bool cpuClockInUse();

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

// A further target stated by the benchmark running now, beside the one of its own row:
// `valueMs` must not exceed `maxRatio` times `referenceMs` (both taken in the same run).
// The summary prints it under `figure`, the median of the repetitions by ratio.
void addRatioTarget(const std::string& figure, double valueMs, double referenceMs,
                    double maxRatio);

// A further figure with no target, printed the same way: `valueMs` against `referenceMs`.
void addRatioFigure(const std::string& figure, double valueMs, double referenceMs);

// One figure stated through addRatioTarget or addRatioFigure, in one repetition; a negative
// maxRatio marks a figure without target.
struct ExtraTarget {
  std::string figure;
  double valueMs = 0.0;
  double referenceMs = 0.0;
  double maxRatio = 0.0;
};
// Every figure stated through addRatioTarget and addRatioFigure so far, in the order stated.
const std::vector<ExtraTarget>& extraTargets();

}  // namespace bench
