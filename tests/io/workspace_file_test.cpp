#include "io/number_token.h"
#include "io/workspace_reader.h"
#include "io/workspace_writer.h"

#include "file_size_limit.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>
#include <string>

namespace {

// A workspace with something in every section: two objects, one of them empty, awkward
// floats (shortest decimals, a subnormal, negative zero, the bounds of the model range).
Workspace sample() {
  Workspace w;
  w.activeTab = 3;
  w.cameraPosition = {0.1f, -2.5e-7f, 999999.94f};
  w.cameraYaw = -179.99f;
  w.cameraPitch = 89.8f * 0.999f;
  for (int k = 0; k < 9; ++k) w.revolution.points[k] = {k / 3.0f, std::sin(float(k)), 1.0f};
  w.revolution.samples = {42, 0.49180329f};
  w.revolution.rotation = {180, 0.5f};
  w.revolution.slice = {25, 0.3f};
  w.revolution.showEdges = true;
  for (int k = 0; k < 24; ++k) w.coons.points[k] = {float(k) * 0.7f, -0.0f, 1e-40f};
  w.coons.u = {100, 1.0f};
  w.coons.v = {5, 0.0f};
  w.coons.showFaces = false;
  w.coons.showSurfaceWhenEditing = true;
  w.objects.u = {30, 0.99f};
  w.objects.v = {2, 0.01f};
  w.objects.showControlPoints = true;
  w.objects.mode = 4;
  ObjectState one;
  one.center = {-50, 10, 50};
  one.uSamples = 4;
  one.vSamples = 30;
  std::array<Vec3, 16> patch;
  for (int k = 0; k < 16; ++k) patch[k] = {kModelRange / (k + 1), -FLT_MIN, k * 1.1f};
  patch[15].x = -kModelRange;
  one.patches = {patch, patch};
  w.objects.objects = {one, ObjectState()};
  for (int k = 0; k < 8; ++k) {
    w.morph.corners[k] = {k * 10.5f, -k * 0.25f, 3.3f};
    w.morph.targets[k] = {k * 10.25f, k * 0.125f, -3.3f};
  }
  w.morph.hasTargets = true;
  w.morph.showEdges = true;
  return w;
}

std::string text(const Workspace& w) {
  std::ostringstream out;
  writeWorkspace(out, w);
  return out.str();
}

bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(const Vec3& a, const Vec3& b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }

TEST(WorkspaceFile, ShortestFloatTextReadsBackBitExact) {
  const float values[] = {0.1f, 1.0f / 3.0f, 33.139732f, -0.0f, 1e-45f, FLT_MIN, FLT_MAX, -FLT_MAX, 16777217.0f, 3.0e-39f};
  for (float v : values) {
    SCOPED_TRACE(exactFloatText(v));
    EXPECT_TRUE(sameBits(std::strtof(exactFloatText(v).c_str(), nullptr), v));
  }
}

TEST(WorkspaceFile, WhatIsWrittenReadsBackExactly) {
  const Workspace w = sample();
  const std::string written = text(w);
  EXPECT_EQ(written.substr(0, written.find('\n')), "workbench-session 1");
  const WorkspaceResult read = readWorkspaceText(written);
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(text(read.workspace), written);
  const Workspace& r = read.workspace;
  EXPECT_EQ(r.activeTab, 3);
  EXPECT_TRUE(sameBits(r.cameraPosition, w.cameraPosition));
  EXPECT_TRUE(sameBits(r.coons.points[5], w.coons.points[5]));  // negative zero, subnormal
  ASSERT_EQ(r.objects.objects.size(), 2u);
  ASSERT_EQ(r.objects.objects[0].patches.size(), 2u);
  EXPECT_TRUE(sameBits(r.objects.objects[0].patches[1][0], w.objects.objects[0].patches[1][0]));
  EXPECT_TRUE(r.objects.objects[1].patches.empty());
  EXPECT_EQ(r.objects.mode, 4);
  EXPECT_TRUE(r.morph.hasTargets);
  EXPECT_TRUE(sameBits(r.morph.targets[7], w.morph.targets[7]));
}

TEST(WorkspaceFile, LineBreaksAfterTheHeaderAreNotSignificant) {
  std::string written = text(sample());
  const std::size_t bodyStart = written.find('\n') + 1;
  std::string scattered = written.substr(0, bodyStart);
  for (std::size_t i = bodyStart; i < written.size(); ++i)
    scattered += written[i] == '\n' ? std::string(" \t") : std::string(1, written[i]);
  const WorkspaceResult read = readWorkspaceText(scattered + "\r\n\n");
  ASSERT_TRUE(read.ok()) << read.error;
  EXPECT_EQ(text(read.workspace), written);
}

// Replaces the first occurrence of `from` (after `after`) in `text` by `to`.
std::string edited(std::string text, const std::string& from, const std::string& to,
                   const std::string& after = "") {
  const std::size_t start = after.empty() ? 0 : text.find(after);
  const std::size_t at = text.find(from, start);
  if (start == std::string::npos || at == std::string::npos) ADD_FAILURE() << "no " << from;
  else text.replace(at, from.size(), to);
  return text;
}

struct Malformed {
  const char* name;
  std::string text;
  const char* error;  // the whole message the reader gives
};

TEST(WorkspaceFile, MalformedFilesNameTheFirstBadItem) {
  const std::string good = text(sample());
  const std::string cut = good.substr(0, good.find("coons"));
  const Malformed cases[] = {
      {"empty", "", "line 1: file is empty"},
      {"not a session", "OFF\n3 1 0\n", "line 1: not a session file (expected \"workbench-session 1\")"},
      {"later version", edited(good, "workbench-session 1", "workbench-session 2"),
       "line 1: unsupported version \"2\""},
      {"control bytes in the version", "workbench-session \x01\x02\r\n", "line 1: unsupported version \"??\""},
      {"tab out of range", edited(good, "tab 3", "tab 4"), "line 2: tab: out of range 0..3"},
      {"tab not a number", edited(good, "tab 3", "tab three"), "line 2: tab: expected a whole number"},
      {"camera pitch too steep", edited(good, "camera", "camera 0 0 0 0 89.81\nx"),
       "line 3: camera: pitch outside -89.8..89.8"},
      {"missing keyword", edited(good, "revolution\n", "revolutions\n"),
       "line 4: revolution section: expected \"revolution\""},
      {"bad coordinate", edited(good, "point 0 0 1", "point 0 zero 1"),
       "line 5: revolution point 0: expected a number"},
      {"infinite coordinate", edited(good, "point 0 0 1", "point 0 inf 1"),
       "line 5: revolution point 0: expected a number"},
      {"float overflow", edited(good, "point 0 0 1", "point 0 1e39 1"),
       "line 5: revolution point 0: number too large for a float"},
      {"long number beyond the model range", edited(good, "point 0 0 1", "point 0 1." + std::string(70, '0') + "e30 1"),
       "line 5: revolution point 0: outside -1000000..1000000"},
      {"largest float", edited(good, "point 0 0 1", "point 0 3.4e38 1"),
       "line 5: revolution point 0: outside -1000000..1000000"},
      {"just beyond the model range", edited(good, "point 0 0 1", "point 0 -1000000.1 1"),
       "line 5: revolution point 0: outside -1000000..1000000"},
      {"camera beyond the model range", edited(good, "camera 0.1", "camera 2e6"), "line 3: camera: outside -1000000..1000000"},
      {"marker beyond the model range", edited(good, "rotation 180 0.5", "rotation 180 1e30"),
       "line 15: revolution rotation: outside -1000000..1000000"},
      {"patch point beyond the model range", edited(good, "patch 1e+06", "patch 1e7"),
       "line 61: object 0 patch 0: outside -1000000..1000000"},
      {"morph corner beyond the model range", edited(good, "corner 0", "corner -3e38"),
       "line 68: morph corner 0: outside -1000000..1000000"},
      {"token beyond the limit", edited(good, "point 0 0 1", "point 0 " + std::string(65537, '1') + " 1"),
       "line 5: token longer than 65536 bytes"},
      {"line beyond the limit", edited(good, "point 0 0 1", "point 0 0 1" + std::string(1 << 20, ' ')),
       "line 5 longer than 1048576 bytes"},
      {"header line beyond the limit", std::string(1 << 20, 'w') + "x\n", "line 1 longer than 1048576 bytes"},
      {"a byte-order mark elsewhere", edited(good, "tab", "\xEF\xBB\xBFtab"), "line 2: tab: expected \"tab\""},
      {"hex float", edited(good, "point 0 0 1", "point 0 0x1p3 1"),
       "line 5: revolution point 0: expected a number"},
      {"slider value out of range", edited(good, "samples 42", "samples 82"),
       "line 14: revolution samples: out of range 6..80"},
      {"slider marker beyond the bar", edited(good, "rotation 180 0.5", "rotation 180 1.5"),
       "line 15: revolution rotation: marker outside 0..1"},
      {"flag not 0 or 1", edited(good, "edges 1", "edges 2"), "line 18: revolution edges: out of range 0..1"},
      {"file cut short", cut, "line 18: coons section: file ends early"},
      {"object samples out of range", edited(good, "samples 4 30", "samples 1 30"),
       "line 59: object 0 samples: out of range 2..30"},
      {"negative patch count", edited(good, "patches 2", "patches -1"),
       "line 60: object 0 patches: out of range 0..1000000000"},
      {"huge patch count in a short file", edited(good, "patches 2", "patches 999999999"),
       "line 63: object 0 patch 2: expected \"patch\""},
      {"huge object count", edited(good, "count 2", "count 1000000000"),
       "line 67: object 2: expected \"object\""},
      {"count beyond every integer", edited(good, "count 2", "count 99999999999999999999"),
       "line 56: objects count: out of range 0..1000000000"},
      {"short patch", edited(good, "patch ", "patch 1 2 3\nmorph ", ""),
       "line 62: object 0 patch 0: expected a number"},
      {"mode out of range", edited(good, "mode 4", "mode 0"), "line 55: objects mode: out of range 1..4"},
      {"no end", edited(good, "end\n", ""), "line 87: end: file ends early"},
      {"text after the end", good + "more\n", "line 89: after \"end\": unexpected text"},
  };
  for (const Malformed& c : cases) {
    SCOPED_TRACE(c.name);
    const WorkspaceResult read = readWorkspaceText(c.text);
    EXPECT_EQ(read.error, c.error);
    EXPECT_EQ(read.error.find('\n'), std::string::npos);
    EXPECT_TRUE(read.workspace.objects.objects.empty());
  }
}

// Every LF replaced by `lineEnd`.
std::string withLineEnds(const std::string& text, const std::string& lineEnd) {
  std::string out;
  for (char c : text) out += c == '\n' ? lineEnd : std::string(1, c);
  return out;
}

TEST(WorkspaceFile, AByteOrderMarkAndEveryLineEndReadAsWritten) {
  const std::string written = text(sample());
  const struct {
    const char* name;
    std::string text;
  } cases[] = {
      {"byte-order mark", "\xEF\xBB\xBF" + written},
      {"CR only", withLineEnds(written, "\r")},
      {"CRLF", withLineEnds(written, "\r\n")},
      {"byte-order mark and CRLF", "\xEF\xBB\xBF" + withLineEnds(written, "\r\n")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const WorkspaceResult read = readWorkspaceText(c.text);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(text(read.workspace), written);
  }
  // Lines are still counted through CR-only line ends.
  EXPECT_EQ(readWorkspaceText(withLineEnds(edited(written, "samples 42", "samples 82"), "\r")).error,
            "line 14: revolution samples: out of range 6..80");
}

TEST(WorkspaceFile, LoadNamesTheFile) {
  char path[] = "/tmp/workspace_file_test_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  {
    std::ofstream out(path);
    out << "workbench-session 1\ntab 9\n";
  }
  EXPECT_EQ(loadWorkspaceFile(path).error,
            std::string("Failed to read file: ") + path + ": line 2: tab: out of range 0..3");
  std::remove(path);
  EXPECT_EQ(loadWorkspaceFile(path).error, std::string("Failed to open file: ") + path);
}

TEST(WorkspaceFile, AFailedSaveKeepsThePreviousFile) {
  char dir[] = "/tmp/workspace_save_test_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/workbench.session";
  std::string reason;
  ASSERT_TRUE(saveWorkspaceFile(file, sample(), reason)) << reason;
  // A disk that takes no more than a few bytes makes the next save fail.
  Workspace other = sample();
  other.activeTab = 0;
  {
    const FileSizeLimit full(100);
    EXPECT_FALSE(saveWorkspaceFile(file, other, reason));
  }
  EXPECT_EQ(reason, "File too large");
  EXPECT_EQ(loadWorkspaceFile(file).workspace.activeTab, 3);
  std::remove(file.c_str());
  EXPECT_EQ(rmdir(dir), 0);  // nothing left beside it
}

}  // namespace
