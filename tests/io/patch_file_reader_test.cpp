/*
 * Checks the reader of patch files: a point count, a patch count, the points as three numbers
 * each, then sixteen point indices per patch. Small helpers build such texts, which go through
 * readPatchText and are judged by the data or by the exact error message. One test damages a good
 * text at random and checks the indices of whatever is still accepted. The last test reads the
 * teapot files from disk through readPatchFile and compares the parts with the whole.
 */
#include "io/patch_file_reader.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Text of `pointCount` points (i, 2i, -i) followed by the given patch lines.
std::string pointsText(int pointCount) {
  std::ostringstream out;
  // Each point ends in a line feed, so indices can be appended directly, and the line count grows
  // by one per point.
  for (int i = 0; i < pointCount; ++i) out << i << ' ' << 2 * i << ' ' << -i << '\n';
  return out.str();
}

// One patch whose sixteen indices all name point 0.
const std::string kPatchOfPoint0 = " 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0";

// Consecutive indices from `first`: indicesText(1) runs from 1 to 16, one too many for sixteen
// points. The trailing space lets two results be joined without their numbers merging.
std::string indicesText(int first, int count = 16) {
  std::ostringstream out;
  for (int n = 0; n < count; ++n) out << first + n << ' ';
  return out.str();
}

// ---- Well-formed input -----------------------------------------------------------------

TEST(PatchFileReader, OnePatchNamesThePointsInFileOrder) {
  // The blank lines after the last patch are part of the test: white space there is not an error.
  const std::string text = "16 1\n" + pointsText(16) + indicesText(0) + "\n\n  \t\n";
  const PatchFileResult result = readPatchText(text);
  ASSERT_TRUE(result.ok()) << result.error;
  ASSERT_EQ(result.data.points.size(), 16u);
  ASSERT_EQ(result.data.patches.size(), 1u);
  for (int n = 0; n < 16; ++n) {
    EXPECT_EQ(result.data.patches[0][n], n);
    EXPECT_EQ(result.data.points[n], Vec3(float(n), float(2 * n), float(-n)));
  }
}

TEST(PatchFileReader, LineStructureCarriesNoMeaning) {
  const std::string compact = "16 2 " + pointsText(16) + indicesText(0) + indicesText(0);
  std::string scattered;
  // Each space becomes a tab, a space, a line feed and a space, so numbers that shared a line are
  // spread over several.
  for (char c : compact) scattered += (c == ' ') ? std::string("\t \n ") : std::string(1, c);
  const PatchFileResult a = readPatchText(compact);
  const PatchFileResult b = readPatchText(scattered);
  ASSERT_TRUE(a.ok() && b.ok());
  EXPECT_EQ(a.data.points.size(), b.data.points.size());
  EXPECT_EQ(a.data.patches, b.data.patches);
  // A byte-order mark, CR-only and CRLF line ends read the same.
  std::string crOnly = compact, crlf;
  // Only the spaces are replaced; the line feeds that end the points stay in the text.
  for (char& c : crOnly) c = c == ' ' ? '\r' : c;
  for (char c : compact) crlf += c == ' ' ? std::string("\r\n") : std::string(1, c);
  for (const std::string& text : {"\xEF\xBB\xBF" + compact, crOnly, crlf}) {
    const PatchFileResult c = readPatchText(text);
    ASSERT_TRUE(c.ok()) << c.error;
    EXPECT_EQ(c.data.patches, a.data.patches);
    EXPECT_EQ(c.data.points.size(), a.data.points.size());
  }
}

TEST(PatchFileReader, NumberForms) {
  struct Case {
    const char* token;
    float value;
  };
  // 1e-50 is too small for a float and is read as zero instead of being refused. 1e6 and -1000000
  // are the limits themselves and are accepted. The sign of -0 is not checked, since -0.0f equals
  // 0.0f.
  const Case cases[] = {{"+1.5", 1.5f},  {"-2e3", -2000.0f}, {".5", 0.5f},   {"5.", 5.0f},
                        {"1E-2", 0.01f}, {"-0", -0.0f},     {"1e-50", 0.0f}, {"1e6", 1e6f},
                        {"-1000000", -1e6f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.token);
    // The token is the z of the single point, and the patch text starts with a space that ends the
    // token.
    const PatchFileResult result = readPatchText(std::string("1 1 0 0 ") + c.token + kPatchOfPoint0);
    ASSERT_TRUE(result.ok()) << result.error;
    EXPECT_EQ(result.data.points[0].z, c.value);
  }
}

// ---- Malformed input: rejected whole, with what was wrong where ------------------------

TEST(PatchFileReader, RejectsMalformedFiles) {
  struct Case {
    std::string text;
    std::string error;
  };
  const std::string sixteen = "16 1 " + pointsText(16);
  const std::string good = sixteen + indicesText(0);
  // Errors come in reading order: "-5 -7" is refused for its point count before the patch count
  // matters. 1e39 does not fit a float, while 3.4e38 does and fails the coordinate limit instead.
  // With 17 points under a count of 16, the extra point (16, 32, -16) is taken for indices, hence
  // the complaint about index 16. The long texts exceed their limits by a single byte: 65537
  // digits, or 1048576 spaces and one character.
  const std::vector<Case> cases = {
      {"", "point count: file ends early"},
      {"abc 0", "point count: expected a whole number"},
      {"1.5 0", "point count: expected a whole number"},
      {"99999999999999999999999 0", "point count: whole number out of range"},
      {"1", "patch count: file ends early"},
      {"1 x", "patch count: expected a whole number"},
      // Counts below one: a file without points or patches is no object.
      {"0", "point count: out of range 1..320000"},
      {"0 0", "point count: out of range 1..320000"},
      {"-5 -7", "point count: out of range 1..320000"},
      {"0\n0\n", "point count: out of range 1..320000"},
      {"2 0 1 2 3 4 5 6", "patch count: out of range 1..20000"},
      {"2 -1 1 2 3 4 5 6", "patch count: out of range 1..20000"},
      {"2 1 1 2 3 4 5", "point 1: file ends early"},
      {"1 1 1 2 x", "point 0: expected a number"},
      {"1 1 1 2 1e39", "point 0: number too large for a float"},
      {"1 1 1 -1e400 2", "point 0: number too large for a float"},
      {"1 1 1 2 inf", "point 0: expected a number"},
      {"1 1 1 2 nan", "point 0: expected a number"},
      {"1 1 1 2 0x10", "point 0: expected a number"},
      {"1 1 1 2 3e", "point 0: expected a number"},
      {"1 1 1 2 1,5", "point 0: expected a number"},
      {"1 1 1 2 3.4e38", "point 0: outside -1000000..1000000"},
      {"1 1 1 -1000000.1 2", "point 0: outside -1000000..1000000"},
      {"2 1 1 2 3 4 5 1e7", "point 1: outside -1000000..1000000"},
      {"1 1 1 2 " + std::string(65537, '1'), "line 1: token longer than 65536 bytes"},
      {"1 1\n1 2\n" + std::string(1 << 20, ' ') + "3", "line 3 longer than 1048576 bytes"},
      {sixteen + indicesText(0, 15), "patch 0: file ends early"},
      {sixteen + indicesText(1), "patch 0: index 16 outside the 16 points"},
      {sixteen + "-1 " + indicesText(1, 15), "patch 0: index -1 outside the 16 points"},
      {sixteen + "1.0 " + indicesText(1, 15), "patch 0: expected a whole number"},
      {"16 2 " + pointsText(16) + indicesText(0) + "0 1 2", "patch 1: file ends early"},
      // Text after the last patch: the counts must say what the file holds.
      {good + "\n17", "line 18: text after the last patch"},
      {"16 1\n" + pointsText(16) + indicesText(0) + "\nthis text is not data", "line 19: text after the last patch"},
      {good + "\n" + std::string(1 << 20, ' ') + "x", "line 18 longer than 1048576 bytes"},
      {"16 1 " + pointsText(17) + indicesText(0), "patch 0: index 16 outside the 16 points"},
      // Counts at the bounds are taken (and fail at the end of this short file); just over
      // them, refused before anything is read or allocated.
      {"320000 1 1 2 3", "point 1: file ends early"},
      {"320001 1 1 2 3", "point count: out of range 1..320000"},
      {"1 20000 1 2 3" + std::string(kPatchOfPoint0), "patch 1: file ends early"},
      {"1 20001 1 2 3" + std::string(kPatchOfPoint0), "patch count: out of range 1..20000"},
      {"2000000000 1 1 2 3", "point count: out of range 1..320000"},
      {"1 2000000000", "patch count: out of range 1..20000"},
      {"9223372036854775807 9223372036854775807 1 2 3", "point count: out of range 1..320000"},
  };
  for (const Case& c : cases) {
    // Some texts are over a megabyte long, so the trace shows just their start.
    SCOPED_TRACE(c.text.substr(0, 60));
    const PatchFileResult result = readPatchText(c.text);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.error, c.error);
    // Holds even where points were read before the error, as in the cases that fail in patch 0: no
    // partial data is handed out.
    EXPECT_TRUE(result.data.points.empty());
    EXPECT_TRUE(result.data.patches.empty());
  }
}

// Random damage to a good file never reads outside its data: the result is either an
// error or a file whose every index names a point.
TEST(PatchFileReader, SurvivesRandomDamage) {
  const std::string good = "20 2 " + pointsText(20) + indicesText(0) + indicesText(4);
  const std::string alphabet = "0123456789+-.eE x\n";
  // The fixed seed makes a failing trial repeat. Plain remainders are used because the standard
  // fixes this generator's sequence but not the results of its distributions.
  std::mt19937 random(20240607);
  for (int trial = 0; trial < 3000; ++trial) {
    std::string text = good;
    const int edits = 1 + static_cast<int>(random() % 4);
    for (int e = 0; e < edits; ++e) {
      // The remainder needs a non-empty text, which the check at the end of each edit keeps true.
      const std::size_t at = random() % text.size();
      switch (random() % 3) {
        case 0: text[at] = alphabet[random() % alphabet.size()]; break;
        case 1: text.erase(at, 1 + random() % 8); break;
        default: text.insert(at, 1, alphabet[random() % alphabet.size()]); break;
      }
      if (text.empty()) text = "0";
    }
    const PatchFileResult result = readPatchText(text);
    if (!result.ok()) continue;
    for (const auto& patch : result.data.patches) {
      for (int index : patch) {
        ASSERT_GE(index, 0);
        // The limit is the number of points actually read, since an edit may have changed the
        // count in the text. The text is printed so that the failing input can be tried alone.
        ASSERT_LT(index, static_cast<int>(result.data.points.size())) << text;
      }
    }
  }
}

// ---- The teapot files shipped in data/ --------------------------------------------------

// The repository's data/ directory, found from this source file's own path.
std::string dataDir() {
  // Needs a compiled-in path that contains "/tests/": /a/tests/io/x.cpp gives /a/data. Searching
  // from the end keeps a directory of that name further up from being taken.
  const std::string source = __FILE__;
  return source.substr(0, source.rfind("/tests/")) + "/data";
}

PatchFileResult readDataFile(const std::string& name) {
  const std::string path = dataDir() + "/" + name;
  std::ifstream in(path);
  // An ASSERT cannot be used in a function that returns a value, so reading goes on after a
  // failure here.
  EXPECT_TRUE(in.good()) << path;
  return readPatchFile(in);
}

// The four part files hold, stood upright ((x, y, z) becomes (x, z, -y)), exactly the
// patches of the whole teapot, each part only the points its patches use.
TEST(PatchFileReader, TeapotPartsMatchTheWholeTeapot) {
  const PatchFileResult whole = readDataFile("new_teapot.bcbpf");
  ASSERT_TRUE(whole.ok()) << whole.error;
  ASSERT_EQ(whole.data.patches.size(), 32u);

  using Grid = std::vector<float>;  // 48 coordinates of one patch
  // A multiset ignores the order in which the files list their patches but still counts equal
  // patches separately. The order of points within a patch does matter.
  std::multiset<Grid> expected;
  for (const auto& patch : whole.data.patches) {
    Grid grid;
    for (int index : patch) {
      const Vec3& p = whole.data.points[index];
      // Turns the whole teapot into the parts' orientation: (1, 2, 3) becomes (1, 3, -2). Swapping
      // and negating are exact, so the grids can be compared without a tolerance, and a resulting
      // -0 still equals 0.
      grid.insert(grid.end(), {p.x, p.z, -p.y});
    }
    expected.insert(grid);
  }

  std::multiset<Grid> found;
  struct Part {
    const char* name;
    std::size_t patches;
  };
  // The patch counts add up to the whole: 16 + 4 + 8 + 4 = 32.
  for (const Part& part : {Part{"new_teapot_body.bcbpf", 16}, Part{"new_teapot_handle.bcbpf", 4},
                           Part{"new_teapot_cover.bcbpf", 8}, Part{"new_teapot_sprout.bcbpf", 4}}) {
    SCOPED_TRACE(part.name);
    const PatchFileResult read = readDataFile(part.name);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.data.patches.size(), part.patches);
    std::set<int> used;
    for (const auto& patch : read.data.patches) {
      Grid grid;
      for (int index : patch) {
        used.insert(index);
        const Vec3& p = read.data.points[index];
        grid.insert(grid.end(), {p.x, p.y, p.z});
      }
      found.insert(grid);
    }
    // The reader accepts only indices that name a point, so equal sizes mean that no point goes
    // unused.
    EXPECT_EQ(used.size(), read.data.points.size());
  }
  EXPECT_EQ(found, expected);
}

}  // namespace
