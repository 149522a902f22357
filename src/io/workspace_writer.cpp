#include "io/workspace_writer.h"

#include "io/atomic_file.h"

#include <charconv>

std::string exactFloatText(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

namespace {

// One line "keyword v1 v2 ..." of writes below.
class LineWriter {
 public:
  explicit LineWriter(std::ostream& out) : out_(out) {}

  void keyword(const char* word) { out_ << word << '\n'; }
  void point(const char* word, const Vec3& p) {
    out_ << word << ' ' << exactFloatText(p.x) << ' ' << exactFloatText(p.y) << ' '
         << exactFloatText(p.z) << '\n';
  }
  void slider(const char* word, const SliderSetting& s) {
    out_ << word << ' ' << s.value << ' ' << exactFloatText(s.fraction) << '\n';
  }
  void flag(const char* word, bool on) { out_ << word << ' ' << (on ? 1 : 0) << '\n'; }
  void integer(const char* word, long long value) { out_ << word << ' ' << value << '\n'; }
  void patch(const std::array<Vec3, 16>& points) {
    out_ << "patch";
    for (const Vec3& p : points)
      out_ << ' ' << exactFloatText(p.x) << ' ' << exactFloatText(p.y) << ' ' << exactFloatText(p.z);
    out_ << '\n';
  }
  std::ostream& stream() { return out_; }

 private:
  std::ostream& out_;
};

}  // namespace

void writeWorkspace(std::ostream& out, const Workspace& w) {
  LineWriter line(out);
  // Header, tab, camera.
  out << kWorkspaceHeader << '\n';
  line.integer("tab", w.activeTab);
  out << "camera " << exactFloatText(w.cameraPosition.x) << ' ' << exactFloatText(w.cameraPosition.y)
      << ' ' << exactFloatText(w.cameraPosition.z) << ' ' << exactFloatText(w.cameraYaw) << ' '
      << exactFloatText(w.cameraPitch) << '\n';

  // Surface of revolution.
  line.keyword("revolution");
  for (const Vec3& p : w.revolution.points) line.point("point", p);
  line.slider("samples", w.revolution.samples);
  line.slider("rotation", w.revolution.rotation);
  line.slider("slice", w.revolution.slice);
  line.flag("faces", w.revolution.showFaces);
  line.flag("edges", w.revolution.showEdges);

  // Coons patch.
  line.keyword("coons");
  for (const Vec3& p : w.coons.points) line.point("point", p);
  line.slider("u", w.coons.u);
  line.slider("v", w.coons.v);
  line.flag("faces", w.coons.showFaces);
  line.flag("edges", w.coons.showEdges);
  line.flag("surface", w.coons.showSurfaceWhenEditing);

  // Patch objects.
  line.keyword("objects");
  line.slider("u", w.objects.u);
  line.slider("v", w.objects.v);
  line.flag("faces", w.objects.showFaces);
  line.flag("edges", w.objects.showEdges);
  line.flag("controlpoints", w.objects.showControlPoints);
  line.integer("mode", w.objects.mode);
  line.integer("count", static_cast<long long>(w.objects.objects.size()));
  for (const ObjectState& object : w.objects.objects) {
    line.keyword("object");
    line.point("center", object.center);
    out << "samples " << object.uSamples << ' ' << object.vSamples << '\n';
    line.integer("patches", static_cast<long long>(object.patches.size()));
    for (const auto& patch : object.patches) line.patch(patch);
  }

  // Morph lattice.
  line.keyword("morph");
  for (const Vec3& p : w.morph.corners) line.point("corner", p);
  line.flag("targets", w.morph.hasTargets);
  for (const Vec3& p : w.morph.targets) line.point("target", p);
  line.flag("faces", w.morph.showFaces);
  line.flag("edges", w.morph.showEdges);
  line.flag("controlpoints", w.morph.showControlPoints);
  line.keyword("end");
}

WriteResult saveWorkspaceFile(const std::string& fileName, const Workspace& workspace) {
  return writeFileAtomically(fileName,
                             [&workspace](std::ostream& out) { writeWorkspace(out, workspace); });
}
