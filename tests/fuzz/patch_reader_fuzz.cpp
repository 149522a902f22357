// Fuzz target for the patch-file reader: any byte string is a possible patch file.
//
// Besides the sanitizers' own checks (no read or write outside the data, no undefined
// behaviour, no allocation beyond the fuzzer's malloc limit), every input must give one of
// two answers: the whole file, within the model's bounds (geometry/model_bounds.h), with every
// patch index naming a point that was read, or a
// rejection with an empty result and one line saying what was wrong.
//
// An eighth of the inputs is also read a second time through the stream interface, grown beyond the
// readers' limits (ExpandedInput): then the reading must stop at the file limit and any
// limit it names must be one of the readers' own.
#include "expanded_input.h"
#include "limit_message.h"
#include "geometry/base/model_bounds.h"
#include "io/patch_file_reader.h"
#include "io/text_limits.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "patch reader contract broken: %s [%s]\n", what, detail.c_str());
  std::abort();
}

void checkResult(const PatchFileResult& result, std::size_t inputSize) {
  if (!result.ok()) {
    // A rejection: nothing kept, one non-empty line of explanation.
    if (!result.data.points.empty() || !result.data.patches.empty())
      fail("rejected input kept data", result.error);
    if (result.error.find('\n') != std::string::npos || result.error.find('\r') != std::string::npos)
      fail("rejection message is not one line", result.error);
    return;
  }
  // Every point takes three numbers and every patch sixteen, each at least one byte plus a
  // separator: what was kept is backed by the input.
  const std::size_t numbers = 3 * result.data.points.size() + 16 * result.data.patches.size();
  if (numbers > inputSize / 2 + 1) fail("more items than the input can hold", std::to_string(numbers));
  const long long pointCount = static_cast<long long>(result.data.points.size());
  const long long patchCount = static_cast<long long>(result.data.patches.size());
  // Within the model's bounds, and never empty (counts below one are refused).
  if (pointCount < 1 || pointCount > kMaxPatchFilePoints) fail("point count outside the bounds", std::to_string(pointCount));
  if (patchCount < 1 || patchCount > kMaxScenePatches) fail("patch count outside the bounds", std::to_string(patchCount));
  for (const Vec3& p : result.data.points) {
    if (!withinModelRange(p)) fail("point outside the model range", std::to_string(p.x));
  }
  for (const auto& patch : result.data.patches) {
    for (int index : patch) {
      if (index < 0 || index >= pointCount) fail("index outside the points", std::to_string(index));
    }
  }
}

}  // namespace

// A limit named in a message is one of the readers' own.
void checkLimitMessage(const std::string& message) {
  if (!namesOnlyReadersLimits(message)) fail("a limit that is not the readers'", message);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  const PatchFileResult result = readPatchText(text);
  checkResult(result, size);
  checkLimitMessage(result.error);

  if (!ExpandedInput::wanted(data, size)) return 0;
  ExpandedInput source(data, size);
  std::istream in(&source);
  const PatchFileResult expanded = readPatchFile(in);
  checkResult(expanded, source.length());
  checkLimitMessage(expanded.error);
  if (source.served() > TextLimits{}.fileBytes + 65536) fail("read on beyond the file limit", std::to_string(source.served()));
  return 0;
}
