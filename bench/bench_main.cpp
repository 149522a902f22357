// The benchmark executable: kernels, frames and picks, then one table that puts every figure
// next to its target. Option --cpu_clock (with LP_NUM_THREADS=0) takes every figure as the
// processor time of the process instead of the wall clock. Frames and picks need an X display (run under Xvfb, see scripts/bench);
// without one they are skipped and the kernels still run. A missed target is reported in the
// table, not through the exit status.
#include "bench_support.h"

#include "app/worker_threads.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <string>
#include <vector>

namespace {

// The console table as usual, keeping every run for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
 public:
  // Colours only on a terminal, so that a saved run reads as plain text.
  SummaryReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

  // Keeps the median of repeated runs, or the single run when there are no repetitions.
  void ReportRuns(const std::vector<Run>& runs) override {
    bool median = false;
    for (const Run& run : runs) {
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        kept.push_back(run);
        median = true;
      }
    }
    if (!median) {
      for (const Run& run : runs) {
        if (run.run_type == Run::RT_Iteration) kept.push_back(run);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  std::vector<Run> kept;
};

double counter(const benchmark::BenchmarkReporter::Run& run, const char* name) {
  const auto found = run.counters.find(name);
  return found == run.counters.end() ? -1.0 : found->second.value;
}

std::string format(const char* pattern, double a, double b = 0.0, double c = 0.0) {
  char text[96];
  std::snprintf(text, sizeof text, pattern, a, b, c);
  return text;
}

// Prints one line per run: the figure, what was measured, the target and whether it was met.
void printSummary(const std::vector<benchmark::BenchmarkReporter::Run>& runs) {
  int targets = 0, met = 0;
  std::printf("\nFigures and targets\n");
  std::printf("%-72s %-26s %-12s %s\n", "figure", "measured", "target", "");
  for (const auto& run : runs) {
    const std::string figure = run.report_label.empty() ? run.benchmark_name() : run.report_label;
    if (run.error_occurred) {
      std::printf("%-72s %-26s\n", figure.c_str(), ("skipped: " + run.error_message).c_str());
      continue;
    }
    const double ms = run.GetAdjustedRealTime() * 1000.0 / benchmark::GetTimeUnitMultiplier(run.time_unit);
    std::string measured = format("%.3f ms", ms);
    std::string target = "none";
    std::string verdict;
    const double limit = counter(run, bench::kLimitMs);
    const double maxRatio = counter(run, bench::kMaxRatio);
    if (limit >= 0.0) {
      target = format("<= %.2f ms", limit);
      ++targets;
      const bool ok = ms <= limit;
      met += ok ? 1 : 0;
      verdict = ok ? "met" : "MISSED";
    } else if (maxRatio >= 0.0) {
      const double ratio = counter(run, bench::kRatio);
      measured = format("%.2f / %.2f ms = %.2f", counter(run, bench::kMeasuredMs),
                        counter(run, bench::kReferenceMs), ratio);
      target = format("<= %.2f", maxRatio);
      ++targets;
      const bool ok = ratio <= maxRatio;
      met += ok ? 1 : 0;
      verdict = ok ? "met" : "MISSED";
    }
    std::printf("%-72s %-26s %-12s %s\n", figure.c_str(), measured.c_str(), target.c_str(),
                verdict.c_str());
  }
  // The further targets, each the repetition with the median ratio.
  std::vector<std::string> figures;
  for (const auto& stated : bench::extraTargets()) {
    if (std::find(figures.begin(), figures.end(), stated.figure) == figures.end()) {
      figures.push_back(stated.figure);
    }
  }
  for (const std::string& figure : figures) {
    std::vector<bench::ExtraTarget> repetitions;
    for (const auto& stated : bench::extraTargets()) {
      if (stated.figure == figure) repetitions.push_back(stated);
    }
    const auto ratio = [](const bench::ExtraTarget& t) {
      return t.referenceMs > 0.0 ? t.valueMs / t.referenceMs : 0.0;
    };
    std::sort(repetitions.begin(), repetitions.end(),
              [&](const auto& a, const auto& b) { return ratio(a) < ratio(b); });
    const bench::ExtraTarget& median = repetitions[repetitions.size() / 2];
    const std::string measured =
        format("%.2f / %.2f ms = %.2f", median.valueMs, median.referenceMs, ratio(median));
    if (median.maxRatio < 0.0) {
      std::printf("%-72s %-26s %-12s\n", figure.c_str(), measured.c_str(), "none");
      continue;
    }
    const bool ok = ratio(median) <= median.maxRatio;
    ++targets;
    met += ok ? 1 : 0;
    std::printf("%-72s %-26s %-12s %s\n", figure.c_str(), measured.c_str(),
                format("<= %.2f", median.maxRatio).c_str(), ok ? "met" : "MISSED");
  }
  std::printf("%d of %d targets met\n", met, targets);
}

}  // namespace

int main(int argc, char** argv) {
  // Our own option, taken out before the benchmark library reads the rest.
  int kept = 1;
  for (int i = 1; i < argc; ++i) {
    if (std::string(argv[i]) == "--cpu_clock") {
      bench::useCpuClock();
    } else {
      argv[kept++] = argv[i];
    }
  }
  argc = kept;
  argv[argc] = nullptr;
  // The kernels that tessellate without a world spread over workers as the program does.
  const WorkerThreads workers;
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!bench::enterScratchDirectory()) return 1;
  bench::openWindow(argc, argv);
  std::printf("%s", bench::machineDescription().c_str());
  std::fflush(stdout);

  SummaryReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  printSummary(reporter.kept);
  benchmark::Shutdown();
  bench::leaveScratchDirectory();
  return 0;
}
