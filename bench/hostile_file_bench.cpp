// Hostile files: how long the readers take to refuse what stands under a name they read (a
// device, a FIFO, a directory, a dangling link, a file far too large, a line or a token
// beyond the limits). The refusal is made on the main thread when the file is opened (at the
// start, by Ctrl+O or by an Add), so each must keep within a frame gap; the old readers took
// over 10 s for /dev/zero, and a FIFO hung them for good. The end-to-end test of these files
// (tests/e2e/test_hostile_files.py) checks what is said and that nothing changes.
#include "bench_support.h"

#include "io/patch_object_file.h"
#include "io/text_limits.h"
#include "io/workspace_reader.h"

#include <benchmark/benchmark.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

constexpr double kMaxRefusalMs = 100.0;  // the longest frame gap an action may make

struct HostileCase {
  const char* name;
  void (*make)(const std::string& path, bool session);
};

void writeText(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The first line of the format, so that the reader gets as far as the long line or token.
std::string firstLine(bool session) { return session ? "workbench-session 1\n" : "16 1\n"; }

const HostileCase kCases[] = {
    {"/dev/zero", [](const std::string& path, bool) { fs::create_symlink("/dev/zero", path); }},
    {"/dev/null", [](const std::string& path, bool) { fs::create_symlink("/dev/null", path); }},
    {"FIFO", [](const std::string& path, bool) { ::mkfifo(path.c_str(), 0600); }},
    {"directory", [](const std::string& path, bool) { fs::create_directory(path); }},
    {"dangling link", [](const std::string& path, bool) { fs::create_symlink(path + ".nowhere", path); }},
    {"file 20 times too large",
     [](const std::string& path, bool) {
       std::ofstream(path).close();
       fs::resize_file(path, 20 * TextLimits{}.fileBytes);  // sparse: takes no room
     }},
    {"line too long",
     [](const std::string& path, bool session) {
       writeText(path, firstLine(session) + std::string(TextLimits{}.lineBytes, ' ') + "tab 1\n");
     }},
    {"token too long",
     [](const std::string& path, bool session) {
       writeText(path, firstLine(session) + std::string(TextLimits{}.tokenBytes + 1, '1') + "\n");
     }},
};

// Arg 0: the case; arg 1: 0 the patch reader, 1 the session reader.
void BM_HostileFileRefused(benchmark::State& state) {
  const HostileCase& hostile = kCases[state.range(0)];
  const bool session = state.range(1) == 1;
  const std::string path = session ? "hostile.session" : "hostile.bcbpf";
  std::error_code error;
  fs::remove_all(path, error);
  hostile.make(path, session);
  std::string line;
  for (auto _ : state) {
    line = session ? loadWorkspaceFile(path, {}).error : loadPatchFile(path).error;
    if (line.empty()) {
      state.SkipWithError("the hostile file was read");
      break;
    }
  }
  bench::setTimeLimit(state, kMaxRefusalMs);
  state.SetLabel(std::string(hostile.name) + (session ? " as a session" : " as a patch file"));
  fs::remove_all(path, error);
}
BENCHMARK(BM_HostileFileRefused)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kCases)) - 1, 1), {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
