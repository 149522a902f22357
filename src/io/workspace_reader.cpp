#include "io/workspace_reader.h"

#include "io/file_contents.h"
#include "io/number_token.h"
#include "io/token_stream.h"

#include <cmath>
#include <cstddef>
#include <optional>
#include <sstream>

namespace {

// The session writer never writes a leading '+', so the reader takes none.
constexpr LeadingPlus kPlus = LeadingPlus::Refused;

// `text` with every byte outside printable ASCII shown as '?', so that a message quoting
// the file stays one readable line.
std::string printable(const std::string& text) {
  std::string out = text;
  for (char& c : out) {
    if (c < 0x20 || c > 0x7e) c = '?';
  }
  return out;
}

// Reads the fixed sequence of items; the first failure is kept and ends the reading.
class Parser {
 public:
  explicit Parser(std::istream& in) : tokens_(in) {}

  std::string error;

  bool failed() const { return !error.empty(); }

  // The header line, exactly.
  bool header() {
    std::string first;
    if (!tokens_.readLine(first)) return fail(tokens_.error().empty() ? "line 1: file is empty" : tokens_.error());
    if (first == kWorkspaceHeader) return true;
    const std::string prefix = "workbench-session ";
    if (first.compare(0, prefix.size(), prefix) == 0)
      return fail("line 1: unsupported version \"" + printable(first.substr(prefix.size(), 20)) + "\"");
    return fail("line 1: not a session file (expected \"" + std::string(kWorkspaceHeader) + "\")");
  }

  // The keyword `word`, exactly.
  bool keyword(const std::string& word, const std::string& item) {
    std::string token;
    if (!tokens_.next(token)) return failAtEnd(item);
    if (token != word) return failAt(item, "expected \"" + word + "\"");
    return true;
  }

  // A whole number in [lo, hi].
  bool integer(long long& value, long long lo, long long hi, const std::string& item) {
    std::string token;
    if (!tokens_.next(token)) return failAtEnd(item);
    if (!looksLikeInteger(token, kPlus)) return failAt(item, "expected a whole number");
    const std::optional<long long> read = integerValue(token);
    if (!read || *read < lo || *read > hi)
      return failAt(item, "out of range " + std::to_string(lo) + ".." + std::to_string(hi));
    value = *read;
    return true;
  }

  bool integer(int& value, int lo, int hi, const std::string& item) {
    long long wide = 0;
    if (!integer(wide, lo, hi, item)) return false;
    value = static_cast<int>(wide);
    return true;
  }

  // A float within the model range.
  bool number(float& value, const std::string& item) {
    std::string token;
    if (!tokens_.next(token)) return failAtEnd(item);
    const std::string problem = readModelNumber(token, kPlus, value);
    return problem.empty() || failAt(item, problem);
  }

  // 0 or 1.
  bool flag(bool& on, const std::string& item) {
    int value = 0;
    if (!integer(value, 0, 1, item)) return false;
    on = value == 1;
    return true;
  }

  // "word x y z".
  bool point(const std::string& word, Vec3& p, const std::string& item) {
    return keyword(word, item) && number(p.x, item) && number(p.y, item) && number(p.z, item);
  }

  // "word value fraction", the value in [lo, hi], the fraction in [0, 1].
  bool slider(const std::string& word, SliderSetting& s, int lo, int hi, const std::string& item) {
    if (!keyword(word, item) || !integer(s.value, lo, hi, item) || !number(s.fraction, item)) return false;
    if (s.fraction < 0.0f || s.fraction > 1.0f) return failAt(item, "marker outside 0..1");
    return true;
  }

  // "word 0|1".
  bool namedFlag(const std::string& word, bool& on, const std::string& item) {
    return keyword(word, item) && flag(on, item);
  }

  // Fails with `problem` at the last token unless `condition` holds.
  bool require(bool condition, const std::string& item, const std::string& problem) {
    return condition || failAt(item, problem);
  }

  // Nothing but whitespace may follow "end".
  bool atEnd() {
    std::string token;
    if (tokens_.next(token)) return failAt("after \"end\"", "unexpected text");
    return tokens_.error().empty() || fail(tokens_.error());
  }

 private:
  bool fail(const std::string& message) {
    if (error.empty()) error = message;
    return false;
  }
  // The input ended before `item`, or passed a limit, whose message names its own line.
  bool failAtEnd(const std::string& item) {
    return tokens_.error().empty() ? failAt(item, "file ends early") : fail(tokens_.error());
  }
  bool failAt(const std::string& item, const std::string& problem) {
    return fail("line " + std::to_string(tokens_.line()) + ": " + item + ": " + problem);
  }

  TokenStream tokens_;
};

std::string numbered(const std::string& item, std::size_t k) { return item + " " + std::to_string(k); }

bool readRevolution(Parser& p, RevolutionState& s) {
  if (!p.keyword("revolution", "revolution section")) return false;
  for (std::size_t k = 0; k < s.points.size(); ++k)
    if (!p.point("point", s.points[k], numbered("revolution point", k))) return false;
  return p.slider("samples", s.samples, 6, 80, "revolution samples") &&
         p.slider("rotation", s.rotation, 10, 360, "revolution rotation") &&
         p.slider("slice", s.slice, 5, 60, "revolution slice") &&
         p.namedFlag("faces", s.showFaces, "revolution faces") &&
         p.namedFlag("edges", s.showEdges, "revolution edges");
}

bool readCoons(Parser& p, CoonsState& s) {
  if (!p.keyword("coons", "coons section")) return false;
  for (std::size_t k = 0; k < s.points.size(); ++k)
    if (!p.point("point", s.points[k], numbered("coons point", k))) return false;
  return p.slider("u", s.u, 5, 100, "coons u") && p.slider("v", s.v, 5, 100, "coons v") &&
         p.namedFlag("faces", s.showFaces, "coons faces") &&
         p.namedFlag("edges", s.showEdges, "coons edges") &&
         p.namedFlag("surface", s.showSurfaceWhenEditing, "coons surface");
}

bool readObject(Parser& p, ObjectState& object, const std::string& item) {
  if (!p.keyword("object", item) || !p.point("center", object.center, item + " center")) return false;
  if (!p.keyword("samples", item + " samples") || !p.integer(object.uSamples, 2, 30, item + " samples") ||
      !p.integer(object.vSamples, 2, 30, item + " samples"))
    return false;
  long long patchCount = 0;
  if (!p.keyword("patches", item + " patches") ||
      !p.integer(patchCount, 0, 1000000000, item + " patches"))
    return false;
  // No reserve from the count: a huge count in a short file fails at its end instead.
  for (long long k = 0; k < patchCount; ++k) {
    const std::string patchItem = item + " patch " + std::to_string(k);
    std::array<Vec3, 16> points;
    if (!p.keyword("patch", patchItem)) return false;
    for (Vec3& point : points) {
      if (!p.number(point.x, patchItem) || !p.number(point.y, patchItem) || !p.number(point.z, patchItem))
        return false;
    }
    object.patches.push_back(points);
  }
  return true;
}

bool readObjects(Parser& p, ObjectSceneState& s) {
  if (!p.keyword("objects", "objects section")) return false;
  if (!p.slider("u", s.u, 2, 30, "objects u") || !p.slider("v", s.v, 2, 30, "objects v") ||
      !p.namedFlag("faces", s.showFaces, "objects faces") ||
      !p.namedFlag("edges", s.showEdges, "objects edges") ||
      !p.namedFlag("controlpoints", s.showControlPoints, "objects controlpoints") ||
      !p.keyword("mode", "objects mode") || !p.integer(s.mode, 1, 4, "objects mode"))
    return false;
  long long count = 0;
  if (!p.keyword("count", "objects count") || !p.integer(count, 0, 1000000000, "objects count"))
    return false;
  for (long long k = 0; k < count; ++k) {
    ObjectState object;
    if (!readObject(p, object, "object " + std::to_string(k))) return false;
    s.objects.push_back(std::move(object));
  }
  return true;
}

bool readMorph(Parser& p, MorphState& s) {
  if (!p.keyword("morph", "morph section")) return false;
  for (std::size_t k = 0; k < s.corners.size(); ++k)
    if (!p.point("corner", s.corners[k], numbered("morph corner", k))) return false;
  if (!p.namedFlag("targets", s.hasTargets, "morph targets")) return false;
  for (std::size_t k = 0; k < s.targets.size(); ++k)
    if (!p.point("target", s.targets[k], numbered("morph target", k))) return false;
  return p.namedFlag("faces", s.showFaces, "morph faces") &&
         p.namedFlag("edges", s.showEdges, "morph edges") &&
         p.namedFlag("controlpoints", s.showControlPoints, "morph controlpoints");
}

}  // namespace

WorkspaceResult readWorkspace(std::istream& in) {
  Parser p(in);
  Workspace w;
  // Header, tab and camera.
  bool ok = p.header() && p.keyword("tab", "tab") && p.integer(w.activeTab, 0, 3, "tab") &&
            p.keyword("camera", "camera") && p.number(w.cameraPosition.x, "camera") &&
            p.number(w.cameraPosition.y, "camera") && p.number(w.cameraPosition.z, "camera") &&
            p.number(w.cameraYaw, "camera") && p.number(w.cameraPitch, "camera");
  ok = ok && p.require(std::fabs(static_cast<double>(w.cameraPitch)) <= 89.8, "camera", "pitch outside -89.8..89.8");
  // The four scenes, then the closing keyword.
  ok = ok && readRevolution(p, w.revolution) && readCoons(p, w.coons) && readObjects(p, w.objects) &&
       readMorph(p, w.morph) && p.keyword("end", "end") && p.atEnd();

  WorkspaceResult result;
  if (ok) {
    result.workspace = std::move(w);
  } else {
    result.error = p.error;
  }
  return result;
}

WorkspaceResult readWorkspaceText(const std::string& text) {
  std::istringstream in(text);
  return readWorkspace(in);
}

WorkspaceResult loadWorkspaceFile(const std::string& fileName) {
  const FileContents file = readFileContents(fileName, TextLimits{}.fileBytes);
  WorkspaceResult result;
  if (!file.ok()) {
    result.error = file.error;
    return result;
  }
  result = readWorkspaceText(file.bytes);
  if (!result.ok()) result.error = "Failed to read file: " + fileName + ": " + result.error;
  return result;
}
