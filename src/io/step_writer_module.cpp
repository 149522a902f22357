#include "io/step_writer_module.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <mutex>

namespace {

// The directory of the running executable, without a trailing slash; empty when unknown.
std::string executableDirectory() {
  char path[PATH_MAX];
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return {};
  const std::string executable(path, static_cast<std::size_t>(length));
  const std::size_t slash = executable.find_last_of('/');
  return slash == std::string::npos ? std::string() : executable.substr(0, slash);
}

}  // namespace

std::vector<std::string> StepWriterModule::candidates() {
  const std::string directory = executableDirectory();
  if (directory.empty()) return {};
  return {directory + "/lib/workbench/modules/" + kFileName,
          directory + "/../lib/workbench/modules/" + kFileName};
}

const StepWriterModule::Entry* StepWriterModule::entry(std::string& why) {
  static std::mutex mutex;
  static const Entry* opened = nullptr;
  const std::lock_guard<std::mutex> lock(mutex);
  if (opened) return opened;

  const std::vector<std::string> files = candidates();
  for (const std::string& file : files) {
    if (::access(file.c_str(), F_OK) != 0) continue;
    // Kept open for the rest of the process: the kernel's own state lives in it.
    void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
      const char* error = ::dlerror();
      why = std::string("the STEP module could not be loaded: ") + (error ? error : file);
      return nullptr;
    }
    const auto* found = static_cast<const Entry*>(::dlsym(module, kEntryName));
    if (!found || found->interface != kInterface || !found->write) {
      why = "the STEP module " + file + " is not the one this program was built with";
      return nullptr;
    }
    opened = found;
    return opened;
  }
  why = std::string("the STEP module ") + kFileName + " is missing";
  return nullptr;
}

// The program's STEP write: the module's, opened at the first write that has something to
// write (an empty scene needs no module, as it writes no file).
StepWriteReport writeStepFile(const std::string& fileName, const ExactSurfaces& surfaces) {
  StepWriteReport report;
  report.result = WriteResult::failure(fileName, kNothingToWrite);
  if (surfaces.bodies.empty()) return report;
  const StepWriterModule::Entry* module = StepWriterModule::entry(report.result.reason);
  if (!module) return report;
  return module->write(fileName, surfaces);
}
