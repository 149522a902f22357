/*
 * Round-trip tests for the text form of a workspace: a header line with a version, a tab, a
 * camera, keyword sections and a closing "end". A Sample holds the state, and writers() and
 * readers() bind it to the section callbacks that the io code runs when it writes or parses. Many
 * tests turn sample() into text, alter that text, read it into another Sample and compare the
 * result or the exact message. The callbacks hold references to the Sample, so it has to outlive
 * the lists. The last two tests go through real files, for the messages that name a file and for a
 * save that fails midway.
 */
#include "io/number_token.h"
#include "io/section_reader.h"
#include "io/section_writer.h"
#include "io/workspace_reader.h"
#include "io/workspace_writer.h"

#include "file_size_limit.h"
#include "../fuzz/limit_message.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Two sections of the kind the scenes keep: "alpha" with points, a setting, flags and an
// item that files of the first version do not hold; "beta" with a counted list of patches.
struct Alpha {
  // These initial values double as the section's defaults: the reset callback in readers() assigns
  // a fresh Alpha when a file has no "alpha" section.
  std::array<Vec3, 2> points{};
  SliderSetting samples{40, 0.0f};
  bool faces = true;
  bool smooth = false;  // the later item
};
struct Beta {
  // The number of patches is not fixed, so the section writes a count ahead of them; the two
  // points of Alpha need none.
  std::vector<std::array<Vec3, 16>> patches;
};
// The section callbacks fill alpha and beta only. The view comes back in the WorkspaceResult, so a
// test that compares whole texts must copy it over first.
struct Sample {
  WorkspaceView view;
  Alpha alpha;
  Beta beta;
};

// The first two numbers are the bounds quoted in the message "out of range 6..80"; the sample's 42
// lies inside them and the 82 of the malformed cases outside.
constexpr SettingRange kSamples{6, 80, 2};

// Items have to be written in the order readers() asks for them, since within a section they are
// read in sequence. The lambdas refer to `s` rather than copy it, so the list must not be used
// after `s` is gone.
std::vector<WorkspaceSectionWriter> writers(const Sample& s) {
  return {{"alpha",
           [&s](SectionWriter& out) {
             for (const Vec3& p : s.alpha.points) out.point("point", p);
             out.setting("samples", s.alpha.samples);
             out.flag("faces", s.alpha.faces);
             out.flag("smooth", s.alpha.smooth);
           }},
          {"beta", [&s](SectionWriter& out) {
             // The count goes first because the reader learns from it how many "patch" items to
             // expect.
             out.integer("count", static_cast<long long>(s.beta.patches.size()));
             for (const auto& patch : s.beta.patches) out.patch(patch);
           }}};
}

std::vector<WorkspaceSectionReader> readers(Sample& s) {
  return {{"alpha",
           [&s](SectionReader& in) {
             for (std::size_t k = 0; k < s.alpha.points.size(); ++k)
               in.point("point", s.alpha.points[k], "alpha point " + std::to_string(k));
             in.setting("samples", s.alpha.samples, kSamples, "alpha samples");
             in.namedFlag("faces", s.alpha.faces, "alpha faces");
             // Optional because files of version 1 have no "smooth"; the next item is then left
             // for whatever reads after it. A "smooth" that is there with a bad value is still an
             // error.
             in.optionalFlag("smooth", s.alpha.smooth, "alpha smooth");
             // The calls above are not checked one by one: a failure is remembered by the reader,
             // and the first one is what gets reported.
             return !in.failed();
           },
           [&s] { s.alpha = Alpha{}; }},
          {"beta", [&s](SectionReader& in) {
             long long count = 0;
             // Reading replaces the old patches instead of adding to them: a Sample that starts
             // with five patches ends with the two of the file.
             s.beta.patches.clear();
             in.keyword("count", "beta count");
             // The upper bound admits counts far larger than a file can back up, so nothing is
             // reserved from it. With "count 999999999" and two patches present, the loop stops at
             // patch 2, where "end" stands instead of "patch".
             in.integer(count, 0, 1000000000, "beta count");
             // Testing failed() here is what ends the loop early; without it a bad file with a
             // huge count would go on for up to a billion rounds.
             for (long long k = 0; k < count && !in.failed(); ++k) {
               // One label serves the keyword and the 48 numbers of the patch, so an error names
               // the patch but not the point in it.
               const std::string item = "beta patch " + std::to_string(k);
               std::array<Vec3, 16> points;
               in.keyword("patch", item);
               for (Vec3& p : points) {
                 in.number(p.x, item);
                 in.number(p.y, item);
                 in.number(p.z, item);
               }
               s.beta.patches.push_back(points);
             }
             return !in.failed();
           },
           [&s] { s.beta = Beta{}; }}};
}

// Awkward floats: shortest decimals, a subnormal, negative zero, the bounds of the model range.
Sample sample() {
  Sample s;
  // The highest tab allowed with two sections, as the range 0..1 in the messages shows.
  s.view.activeTab = 1;
  // 999999.94f is the nearest float below the limit of 1000000; floats of that size are 0.0625
  // apart.
  s.view.cameraPosition = {0.1f, -2.5e-7f, 999999.94f};
  s.view.cameraYaw = -179.99f;
  // About 89.71, just inside the pitch limit of 89.8.
  s.view.cameraPitch = 89.8f * 0.999f;
  // The second point is written as "point 0 0 1", the text that many malformed cases search for
  // and replace. Changing it breaks those edits.
  s.alpha.points = {Vec3{1.0f / 3.0f, -0.0f, 1e-40f}, Vec3{0, 0, 1}};
  // The malformed cases also search for "samples 42 0.4918033", the written form of this setting.
  s.alpha.samples = {42, 0.49180329f};
  // Differs from the default, so a reader that dropped the item would be noticed.
  s.alpha.smooth = true;
  std::array<Vec3, 16> patch;
  // For k = 0 the x is the model limit itself, written as 1e6; the edit of "patch 1e6" to "patch
  // 1e7" relies on it. Point 15 then takes the opposite limit.
  for (int k = 0; k < 16; ++k) patch[k] = {kModelRange / static_cast<float>(k + 1), -FLT_MIN, static_cast<float>(k) * 1.1f};
  patch[15].x = -kModelRange;
  // Two equal patches give "count 2" and one line each. An edit changes the first match only, so
  // it lands in patch 0.
  s.beta.patches = {patch, patch};
  return s;
}

// Serves as the comparison of two Samples too: floats are written so that they read back exactly,
// hence equal texts mean equal written values.
std::string text(const Sample& s) {
  std::ostringstream out;
  writeWorkspace(out, s.view, writers(s));
  return out.str();
}

// Reads `input` into a fresh sample; the error, empty on success.
std::string readInto(const std::string& input, Sample& into) {
  // The view and the notes of the result are dropped here; tests that need them call
  // readWorkspaceText themselves.
  return readWorkspaceText(input, readers(into)).error;
}

// Compares bytes because == would take -0.0f and 0.0f for the same value and so miss a lost sign.
bool sameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }
bool sameBits(const Vec3& a, const Vec3& b) { return sameBits(a.x, b.x) && sameBits(a.y, b.y) && sameBits(a.z, b.z); }

TEST(WorkspaceFile, ShortestFloatTextReadsBackBitExact) {
  // 16777217 is 2^24 + 1, which a float cannot hold; the literal is already rounded to 16777216
  // before it is written. 1e-45f becomes the smallest subnormal.
  const float values[] = {0.1f, 1.0f / 3.0f, 33.139732f, -0.0f, 1e-45f, FLT_MIN, FLT_MAX, -FLT_MAX, 16777217.0f, 3.0e-39f};
  for (float v : values) {
    SCOPED_TRACE(exactFloatText(v));
    EXPECT_TRUE(sameBits(std::strtof(exactFloatText(v).c_str(), nullptr), v));
  }
}

TEST(WorkspaceFile, FloatTextIsNeverLongerThanTheShortestReadableForm) {
  // Exponents without '+' or leading zeros; nothing else changes.
  const struct {
    // An exponent is used where it makes the text shorter: 100000 takes six characters and 1e5
    // three, while 123456 stays as it is because 1.23456e5 would be longer.
    float value;
    const char* text;
  } cases[] = {{100000.0f, "1e5"}, {1e6f, "1e6"}, {-2.5e-7f, "-2.5e-7"}, {1e-10f, "1e-10"},
               {33.139732f, "33.139732"}, {0.2857143f, "0.2857143"}, {-0.0f, "-0"}, {123456.0f, "123456"}};
  for (const auto& c : cases) EXPECT_EQ(exactFloatText(c.value), c.text);
  // Over a spread of every float within the model range: bit-exact back, at most
  // kLongestFloatText bytes, and the longest one there is reaches it.
  std::size_t longest = 0;
  // The step visits about a million of the 2^32 bit patterns. Being odd, it also varies the low
  // bits of the mantissa. The counter has 64 bits because a 32-bit one would wrap before reaching
  // the end value.
  for (std::uint64_t bits = 0; bits < (std::uint64_t{1} << 32); bits += 4099) {
    const auto pattern = static_cast<std::uint32_t>(bits);
    float v;
    std::memcpy(&v, &pattern, sizeof v);
    if (!withinModelRange(v)) continue;
    const std::string text = exactFloatText(v);
    longest = std::max(longest, text.size());
    // An assertion that ends the test, so that a broken conversion prints one failing text and not
    // up to a million.
    ASSERT_TRUE(sameBits(std::strtof(text.c_str(), nullptr), v)) << text;
  }
  EXPECT_LE(longest, kLongestFloatText);
  // The spread can step over the longest text, so a value known to need it is checked directly. As
  // spelled here it takes 15 characters: a sign, nine digits, a point and "e-36".
  EXPECT_EQ(exactFloatText(-1.00000075e-36f).size(), kLongestFloatText);
}

TEST(WorkspaceFile, TheFuzzHarnessTellsQuotedTextFromTheMessage) {
  // The reproducer the session fuzzer found: a quote inside the quoted version made the
  // harness read "longer than" as the message's own words.
  for (const std::string input : {"workbench-session \"longer than", "workbench-session \\\" file larger than 3 bytes\"x"}) {
    SCOPED_TRACE(input);
    // Both inputs fail at the version in the header, so no section readers are needed.
    const std::string error = readWorkspaceText(input, {}).error;
    ASSERT_FALSE(error.empty());
    EXPECT_TRUE(namesOnlyReadersLimits(error)) << error;
  }
  // A message that does name another limit is still caught.
  EXPECT_FALSE(namesOnlyReadersLimits("line 1: token longer than 5 bytes"));
}

TEST(WorkspaceFile, WhatIsWrittenReadsBackExactly) {
  const Sample s = sample();
  const std::string written = text(s);
  // New files carry version 3, though the reader also takes 1 and 2.
  EXPECT_EQ(written.substr(0, written.find('\n')), "workbench-session 3");
  Sample r;
  Sample fresh;
  const WorkspaceResult read = readWorkspaceText(written, readers(r));
  ASSERT_TRUE(read.ok()) << read.error;
  // Without this copy the text of `r` would hold the default tab and camera, and the comparison
  // below would fail.
  r.view = read.view;
  EXPECT_EQ(text(r), written);
  EXPECT_EQ(r.view.activeTab, 1);
  EXPECT_TRUE(sameBits(r.view.cameraPosition, s.view.cameraPosition));
  EXPECT_TRUE(sameBits(r.alpha.points[0], s.alpha.points[0]));  // negative zero, subnormal
  ASSERT_EQ(r.beta.patches.size(), 2u);
  EXPECT_TRUE(sameBits(r.beta.patches[1][0], s.beta.patches[1][0]));
  EXPECT_TRUE(r.alpha.smooth);
}

TEST(WorkspaceFile, AFileOfTheFirstVersionOpensWithoutTheLaterItems) {
  Sample s = sample();
  std::string written = text(s);
  written.replace(0, std::strlen("workbench-session 3"), "workbench-session 1");
  // The line break goes with the item, so the text is laid out as if the item had never been
  // written.
  written.erase(written.find("smooth 1\n"), std::strlen("smooth 1\n"));
  Sample r;
  EXPECT_EQ(readInto(written, r), "");
  EXPECT_FALSE(r.alpha.smooth);
  EXPECT_EQ(r.beta.patches.size(), 2u);
}

// The sections are independent: each is read wherever it comes, one the file lacks gets its
// defaults and one the reader does not know (of a later program) is skipped, each with a line.
TEST(WorkspaceFile, SectionsReadInAnyOrderMissingOrUnknownWithALineEach) {
  const Sample s = sample();
  const std::string good = text(s);
  const std::size_t alphaAt = good.find("alpha\n");
  const std::size_t betaAt = good.find("beta\n");
  const std::size_t endAt = good.rfind("end\n");
  const std::string head = good.substr(0, alphaAt);
  const std::string alpha = good.substr(alphaAt, betaAt - alphaAt);
  const std::string beta = good.substr(betaAt, endAt - betaAt);
  // A section of a later program: words, numbers and a word that is an item of ours.
  const std::string gamma = "gamma\ncolour 0.5 1 0\nfaces 1\nlist 2 a b\n";
  const struct {
    const char* name;
    std::string text;
    bool alphaRead;  // else alpha has its defaults
    bool betaRead;
    // Compared as a whole, order included: notes about lines met while reading come first, then
    // those about missing sections.
    std::vector<std::string> notes;
  } cases[] = {
      {"as written", good, true, true, {}},
      {"reordered", head + beta + alpha + "end\n", true, true,
       {"line 8: section \"alpha\" comes after \"beta\": sections are read in any order"}},
      {"beta missing", head + alpha + "end\n", true, false, {"no \"beta\" section: its defaults are used"}},
      {"both missing", head + "end\n", false, false,
       {"no \"alpha\" section: its defaults are used", "no \"beta\" section: its defaults are used"}},
      {"unknown between", head + alpha + gamma + beta + "end\n", true, true, {"line 10: unknown section \"gamma\" skipped"}},
      {"unknown first and last", head + gamma + alpha + beta + gamma + "end\n", true, true,
       {"line 4: unknown section \"gamma\" skipped", "line 18: unknown section \"gamma\" skipped"}},
      {"one extra and one missing", head + gamma + beta + "end\n", false, true,
       {"line 4: unknown section \"gamma\" skipped", "no \"alpha\" section: its defaults are used"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Start away from the defaults, so that a missing section is seen to be given them.
    Sample r;
    // Neither value matches the defaults, and five patches match neither the file's two nor the
    // default of none, so a section left untouched shows up whichever outcome is expected.
    r.alpha.faces = false;
    r.beta.patches.resize(5);
    const WorkspaceResult read = readWorkspaceText(c.text, readers(r));
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.notes, c.notes);
    EXPECT_EQ(read.view.activeTab, s.view.activeTab);
    const Sample defaults;
    EXPECT_TRUE(sameBits(r.alpha.points[0], (c.alphaRead ? s : defaults).alpha.points[0]));
    EXPECT_EQ(r.alpha.samples.value, (c.alphaRead ? s : defaults).alpha.samples.value);
    EXPECT_EQ(r.alpha.faces, (c.alphaRead ? s : defaults).alpha.faces);
    EXPECT_EQ(r.alpha.smooth, (c.alphaRead ? s : defaults).alpha.smooth);
    EXPECT_EQ(r.beta.patches.size(), (c.betaRead ? s : defaults).beta.patches.size());
  }
}

TEST(WorkspaceFile, LineBreaksAfterTheHeaderAreNotSignificant) {
  const std::string written = text(sample());
  // The header keeps its own line end because the version runs to the end of that line; joined to
  // the body, it would swallow the tab and what follows.
  const std::size_t bodyStart = written.find('\n') + 1;
  std::string scattered = written.substr(0, bodyStart);
  for (std::size_t i = bodyStart; i < written.size(); ++i)
    scattered += written[i] == '\n' ? std::string(" \t") : std::string(1, written[i]);
  Sample r;
  const WorkspaceResult read = readWorkspaceText(scattered + "\r\n\n", readers(r));
  ASSERT_TRUE(read.ok()) << read.error;
  r.view = read.view;
  EXPECT_EQ(text(r), written);
}

// Replaces the first occurrence of `from` in `text` by `to`.
std::string edited(std::string text, const std::string& from, const std::string& to) {
  // A pattern that is not found fails the test. Otherwise the unchanged good text would be read,
  // and the case would no longer test what its name says.
  const std::size_t at = text.find(from);
  if (at == std::string::npos) ADD_FAILURE() << "no " << from;
  else text.replace(at, from.size(), to);
  return text;
}

TEST(WorkspaceFile, MalformedFilesNameTheFirstBadItem) {
  const std::string good = text(sample());
  // Lines: 1 header, 2 tab, 3 camera, 4 alpha, 5-6 points, 7 samples, 8 faces, 9 smooth,
  // 10 beta, 11 count, 12-13 patches, 14 end.
  const struct {
    const char* name;
    std::string text;
    const char* error;  // the whole message the reader gives
  } cases[] = {
      {"empty", "", "line 1: file is empty"},
      {"not a session", "OFF\n3 1 0\n", "line 1: not a session file (expected \"workbench-session 3\")"},
      {"later version", edited(good, "workbench-session 3", "workbench-session 4"),
       "line 1: unsupported version \"4\""},
      {"control bytes in the version", "workbench-session \x01\x02\r\n", "line 1: unsupported version \"??\""},
      // Quotes and backslashes quoted from the file are escaped: the quoted text ends where
      // the message says.
      {"a quote in the version", "workbench-session \"longer than", "line 1: unsupported version \"\\\"longer than\""},
      {"a backslash in the version", "workbench-session a\\\"", "line 1: unsupported version \"a\\\\\\\"\""},
      {"tab beyond the sections", edited(good, "tab 1", "tab 2"), "line 2: tab: out of range 0..1"},
      {"tab not a number", edited(good, "tab 1", "tab one"), "line 2: tab: expected a whole number"},
      {"camera pitch too steep", edited(good, "camera", "camera 0 0 0 0 89.81\nx"),
       "line 3: camera: pitch outside -89.8..89.8"},
      // A lower-case word opens a section of a later program (skipped); anything else is not a section.
      {"section keyword in capitals", edited(good, "alpha\n", "Alpha\n"),
       "line 4: section: expected a section keyword or \"end\""},
      {"a number where a section starts", edited(good, "beta\n", "7\n"),
       "line 10: section: expected a section keyword or \"end\""},
      {"a section given twice", edited(good, "beta\n", good.substr(good.find("alpha"), good.find("beta") - good.find("alpha")) + "beta\n"),
       "line 10: alpha section: given twice"},
      {"bad coordinate", edited(good, "point 0 0 1", "point 0 zero 1"), "line 6: alpha point 1: expected a number"},
      {"infinite coordinate", edited(good, "point 0 0 1", "point 0 inf 1"), "line 6: alpha point 1: expected a number"},
      {"float overflow", edited(good, "point 0 0 1", "point 0 1e39 1"),
       "line 6: alpha point 1: number too large for a float"},
      {"long number beyond the model range", edited(good, "point 0 0 1", "point 0 1." + std::string(70, '0') + "e30 1"),
       "line 6: alpha point 1: outside -1000000..1000000"},
      {"largest float", edited(good, "point 0 0 1", "point 0 3.4e38 1"), "line 6: alpha point 1: outside -1000000..1000000"},
      {"just beyond the model range", edited(good, "point 0 0 1", "point 0 -1000000.1 1"),
       "line 6: alpha point 1: outside -1000000..1000000"},
      {"camera beyond the model range", edited(good, "camera 0.1", "camera 2e6"), "line 3: camera: outside -1000000..1000000"},
      {"marker beyond the model range", edited(good, "samples 42 0.4918033", "samples 42 1e30"),
       "line 7: alpha samples: outside -1000000..1000000"},
      {"patch point beyond the model range", edited(good, "patch 1e6", "patch 1e7"),
       "line 12: beta patch 0: outside -1000000..1000000"},
      {"token beyond the limit", edited(good, "point 0 0 1", "point 0 " + std::string(65537, '1') + " 1"),
       "line 6: token longer than 65536 bytes"},
      {"line beyond the limit", edited(good, "point 0 0 1", "point 0 0 1" + std::string(1 << 20, ' ')),
       "line 6 longer than 1048576 bytes"},
      {"header line beyond the limit", std::string(1 << 20, 'w') + "x\n", "line 1 longer than 1048576 bytes"},
      {"a byte-order mark elsewhere", edited(good, "tab", "\xEF\xBB\xBFtab"), "line 2: tab: expected \"tab\""},
      {"a limit met while looking for a later item", edited(good, "faces 1\n", "faces 1\n" + std::string(65537, 's')),
       "line 9: token longer than 65536 bytes"},
      {"hex float", edited(good, "point 0 0 1", "point 0 0x1p3 1"), "line 6: alpha point 1: expected a number"},
      {"setting out of its range", edited(good, "samples 42", "samples 82"), "line 7: alpha samples: out of range 6..80"},
      {"marker beyond the bar", edited(good, "samples 42 0.4918033", "samples 42 1.5"),
       "line 7: alpha samples: marker outside 0..1"},
      {"flag not 0 or 1", edited(good, "faces 1", "faces 2"), "line 8: alpha faces: out of range 0..1"},
      {"later item with a bad value", edited(good, "smooth 1", "smooth yes"),
       "line 9: alpha smooth: expected a whole number"},
      // The sections written so far read; what follows them must be "end".
      {"file cut short", good.substr(0, good.find("beta")), "line 9: end: file ends early"},
      {"negative count", edited(good, "count 2", "count -1"), "line 11: beta count: out of range 0..1000000000"},
      {"huge count in a short file", edited(good, "count 2", "count 999999999"),
       "line 14: beta patch 2: expected \"patch\""},
      {"count beyond every integer", edited(good, "count 2", "count 99999999999999999999"),
       "line 11: beta count: out of range 0..1000000000"},
      {"no end", edited(good, "end\n", ""), "line 13: end: file ends early"},
      {"an unknown section where the end should be", edited(good, "end\n", "gamma\n"),
       "line 14: end: file ends early"},
      {"an unknown section with items and no end", edited(good, "end\n", "gamma\nfaces 1\n"),
       "line 15: end: file ends early"},
      {"text after the end", good + "more\n", "line 15: after \"end\": unexpected text"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Sample r;
    const WorkspaceResult read = readWorkspaceText(c.text, readers(r));
    EXPECT_EQ(read.error, c.error);
    // Bytes quoted from the file must not split the message: control characters in a version
    // appear as question marks.
    EXPECT_EQ(read.error.find('\n'), std::string::npos);
    // A failed read hands back the default view, even when the tab line had already been read
    // without error.
    EXPECT_EQ(read.view.activeTab, WorkspaceView().activeTab);
  }
}

// Every LF replaced by `lineEnd`.
std::string withLineEnds(const std::string& text, const std::string& lineEnd) {
  std::string out;
  // Appends strings because one LF may become two characters, as with CRLF.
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
    Sample r;
    const WorkspaceResult read = readWorkspaceText(c.text, readers(r));
    ASSERT_TRUE(read.ok()) << read.error;
    // The text is written again with plain LF and no byte-order mark, so it must equal the
    // original whatever the input used.
    r.view = read.view;
    EXPECT_EQ(text(r), written);
  }
  // Lines are still counted through CR-only line ends.
  Sample r;
  EXPECT_EQ(readInto(withLineEnds(edited(written, "samples 42", "samples 82"), "\r"), r),
            "line 7: alpha samples: out of range 6..80");
}

TEST(WorkspaceFile, LoadNamesTheFile) {
  // A writable array, not a string literal, because mkstemp puts the final name in place of the
  // X's.
  char path[] = "/tmp/workspace_file_test_XXXXXX";
  const int fd = mkstemp(path);
  ASSERT_GE(fd, 0);
  {
    std::ofstream out(path);
    out << "workbench-session 2\ntab 9\n";
  }
  Sample r;
  EXPECT_EQ(loadWorkspaceFile(path, readers(r)).error,
            std::string("Failed to read file: ") + path + ": line 2: tab: out of range 0..1");
  std::remove(path);
  // The same path after its removal, which tells a file that cannot be opened from one that opens
  // but does not parse.
  EXPECT_EQ(loadWorkspaceFile(path, readers(r)).error, std::string("Failed to open file: ") + path);
}

TEST(WorkspaceFile, AFailedSaveKeepsThePreviousFile) {
  char dir[] = "/tmp/workspace_save_test_XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  const std::string file = std::string(dir) + "/workbench.session";
  const Sample s = sample();
  const WriteResult first = saveWorkspaceFile(file, s.view, writers(s));
  ASSERT_TRUE(first.ok) << first.reason;
  // A disk that takes no more than a few bytes makes the next save fail.
  Sample other = sample();
  // Tab 0 marks the second save, so that the tab 1 read back below can only come from the first.
  other.view.activeTab = 0;
  WriteResult second;
  {
    // The limit is far below the size of the sample's text, which holds two patches of 16 points,
    // so the save cannot complete.
    const FileSizeLimit full(100);
    second = saveWorkspaceFile(file, other.view, writers(other));
  }
  EXPECT_FALSE(second.ok);
  EXPECT_EQ(second.fileName, file);
  // The system's own wording for EFBIG, the error of a write past the file size limit.
  EXPECT_EQ(second.reason, "File too large");
  Sample r;
  EXPECT_EQ(loadWorkspaceFile(file, readers(r)).view.activeTab, 1);
  // The session file has to go first: rmdir refuses a directory that still holds anything, and
  // that refusal is how a leftover temporary file would be noticed.
  std::remove(file.c_str());
  EXPECT_EQ(rmdir(dir), 0);  // nothing left beside it
}

}  // namespace
