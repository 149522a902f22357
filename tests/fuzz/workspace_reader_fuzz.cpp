// Fuzz target for the session reader: any byte string is a possible session file.
//
// Besides the sanitizers' own checks (no read or write outside the data, no undefined
// behaviour, no allocation beyond the fuzzer's malloc limit), every input must give one of
// two answers: a whole session whose settings lie in their ranges and that writes back to
// text the reader takes again unchanged, or a rejection with default data and one line
// saying what was wrong.
//
// An eighth of the inputs is also read a second time through the stream interface, grown beyond the
// readers' limits (ExpandedInput): then the reading must stop at the file limit, and an input
// longer than it is never taken as a session.
#include "expanded_input.h"
#include "io/text_limits.h"
#include "io/workspace_reader.h"
#include "io/workspace_writer.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "session reader contract broken: %s [%s]\n", what, detail.c_str());
  std::abort();
}

std::string text(const Workspace& workspace) {
  std::ostringstream out;
  writeWorkspace(out, workspace);
  return out.str();
}

void checkRange(int value, int lo, int hi, const char* what) {
  if (value < lo || value > hi) fail(what, std::to_string(value));
}

void checkResult(const WorkspaceResult& result, std::size_t inputSize) {
  if (!result.ok()) {
    if (!result.workspace.objects.objects.empty()) fail("rejected input kept objects", result.error);
    if (result.error.find('\n') != std::string::npos || result.error.find('\r') != std::string::npos)
      fail("rejection message is not one line", result.error);
    return;
  }
  const Workspace& w = result.workspace;
  checkRange(w.activeTab, 0, 3, "tab");
  checkRange(w.revolution.samples.value, 6, 80, "revolution samples");
  checkRange(w.coons.u.value, 5, 100, "coons u");
  checkRange(w.objects.mode, 1, 4, "objects mode");
  if (!(std::fabs(w.cameraPitch) <= 89.81f)) fail("pitch", std::to_string(w.cameraPitch));
  // Every patch takes 48 numbers, each at least one byte plus a separator.
  std::size_t patches = 0;
  for (const ObjectState& object : w.objects.objects) {
    checkRange(object.uSamples, 2, 30, "object samples");
    patches += object.patches.size();
  }
  if (patches * 96 > inputSize + 96) fail("more patches than the input can hold", std::to_string(patches));
  // What was read writes back to text that reads as the same session.
  const std::string written = text(w);
  const WorkspaceResult again = readWorkspaceText(written);
  if (!again.ok()) fail("written session does not read back", again.error);
  if (text(again.workspace) != written) fail("session changed on a second round", "");
}

}  // namespace

// A limit named in a message is one of the readers' own.
void checkLimitMessage(const std::string& error) {
  const TextLimits limits;
  if (error.find("longer than") == std::string::npos && error.find("larger than") == std::string::npos) return;
  for (const std::string& known : {"token longer than " + std::to_string(limits.tokenBytes) + " bytes",
                                   "longer than " + std::to_string(limits.lineBytes) + " bytes",
                                   "file larger than " + std::to_string(limits.fileBytes) + " bytes"}) {
    if (error.size() >= known.size() && error.compare(error.size() - known.size(), known.size(), known) == 0) return;
  }
  fail("a limit that is not the readers'", error);
}

void checkExpanded(const std::uint8_t* data, std::size_t size) {
  ExpandedInput source(data, size);
  std::istream in(&source);
  const WorkspaceResult result = readWorkspace(in);
  checkResult(result, source.length());
  checkLimitMessage(result.error);
  const TextLimits limits;
  if (source.served() > limits.fileBytes + 65536) fail("read on beyond the file limit", std::to_string(source.served()));
  if (result.ok() && source.length() > limits.fileBytes) fail("took a session longer than the file limit", "");
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const WorkspaceResult result = readWorkspaceText(input);
  checkResult(result, size);
  checkLimitMessage(result.error);
  if (ExpandedInput::wanted(data, size)) checkExpanded(data, size);
  return 0;
}
