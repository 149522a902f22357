#include "io/patch_file_reader.h"

#include "geometry/base/model_bounds.h"
#include "io/number_token.h"
#include "io/token_stream.h"

#include <optional>
#include <sstream>

namespace {

// Patch files may sign their numbers either way.
constexpr LeadingPlus kPlus = LeadingPlus::Allowed;

// Reads whitespace-separated tokens and turns them into numbers, or says why not.
class TokenReader {
 public:
  explicit TokenReader(std::istream& in) : tokens_(in) {}

  // The limit the input passed, when reading stopped at one; its message stands alone.
  const std::string& limitError() const { return tokens_.error(); }

  // Reads a count in lo..hi into `value`; on failure returns the reason.
  std::string readCount(long long& value, long long lo, long long hi) {
    std::string problem = readInteger(value);
    if (problem.empty() && (value < lo || value > hi))
      problem = "out of range " + std::to_string(lo) + ".." + std::to_string(hi);
    return problem;
  }

  // Empty when nothing but whitespace is left; otherwise "line N: text after the last
  // patch", or the limit the rest of the input passed.
  std::string restProblem() {
    std::string token;
    if (tokens_.next(token)) return "line " + std::to_string(tokens_.line()) + ": text after the last patch";
    return tokens_.error();
  }

  // Reads a whole number into `value`; on failure returns the reason.
  std::string readInteger(long long& value) {
    std::string token;
    if (!tokens_.next(token)) return endProblem();
    if (!looksLikeInteger(token, kPlus)) return "expected a whole number";
    const std::optional<long long> read = integerValue(token);
    if (!read) return "whole number out of range";
    value = *read;
    return {};
  }

  // Reads a decimal number as a float into `value`; on failure returns the reason.
  std::string readFloat(float& value) {
    std::string token;
    if (!tokens_.next(token)) return endProblem();
    return readModelNumber(token, kPlus, value);
  }

 private:
  std::string endProblem() const { return tokens_.error().empty() ? "file ends early" : tokens_.error(); }

  TokenStream tokens_;
};

PatchFileResult failure(const std::string& where, const std::string& what) {
  PatchFileResult result;
  result.error = where + ": " + what;
  return result;
}

// A failure at `where`, or at the limit the input passed, which names its own line.
PatchFileResult failure(const TokenReader& reader, const std::string& where, const std::string& what) {
  if (!reader.limitError().empty()) {
    PatchFileResult result;
    result.error = reader.limitError();
    return result;
  }
  return failure(where, what);
}

}  // namespace

PatchFileResult readPatchFile(std::istream& in) {
  TokenReader reader(in);
  PatchFileResult result;
  std::string problem;

  // The two counts, each at least one and within what an object may hold, checked before
  // anything is allocated.
  long long pointCount = 0;
  long long patchCount = 0;
  if (!(problem = reader.readCount(pointCount, 1, kMaxPatchFilePoints)).empty())
    return failure(reader, "point count", problem);
  if (!(problem = reader.readCount(patchCount, 1, kMaxScenePatches)).empty())
    return failure(reader, "patch count", problem);

  // The points. No reserve from the count: a large count in a short file must fail at
  // its end, not by allocating for points that are not there.
  for (long long p = 0; p < pointCount; ++p) {
    Vec3 point;
    float* coordinates[3] = {&point.x, &point.y, &point.z};
    for (float* coordinate : coordinates) {
      if (!(problem = reader.readFloat(*coordinate)).empty()) {
        return failure(reader, "point " + std::to_string(p), problem);
      }
    }
    result.data.points.push_back(point);
  }

  // The patches: 16 indices each, every one naming a point read above.
  const long long available = static_cast<long long>(result.data.points.size());
  for (long long p = 0; p < patchCount; ++p) {
    std::array<int, 16> indices{};
    for (int n = 0; n < 16; ++n) {
      long long index = 0;
      if (!(problem = reader.readInteger(index)).empty()) {
        return failure(reader, "patch " + std::to_string(p), problem);
      }
      if (index < 0 || index >= available) {
        return failure("patch " + std::to_string(p),
                       "index " + std::to_string(index) + " outside the " +
                           std::to_string(available) + " points");
      }
      indices[n] = static_cast<int>(index);
    }
    result.data.patches.push_back(indices);
  }

  // Nothing may follow the last patch: a count that says less than the file holds is as
  // wrong as one that says more.
  if (!(problem = reader.restProblem()).empty()) {
    PatchFileResult refused;
    refused.error = problem;
    return refused;
  }
  return result;
}

PatchFileResult readPatchText(const std::string& text) {
  std::istringstream in(text);
  return readPatchFile(in);
}
