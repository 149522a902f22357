#include "scenes/coordinate_entry.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// What the entry makes of typed text: three numbers within the model's range, or the first
// thing wrong with it.
TEST(CoordinateEntry, ParsesThreeNumbersWithinTheModelRange) {
  struct Case {
    const char* text;
    bool good;
    Vec3 point;
    const char* problem;
  };
  const Case cases[] = {
      {"12.5 40 1", true, {12.5f, 40.0f, 1.0f}, ""},
      {"  -3   0.25  1e3 ", true, {-3.0f, 0.25f, 1000.0f}, ""},
      {"1000000 -1000000 .5", true, {1e6f, -1e6f, 0.5f}, ""},
      {"0.1 -2.5e-7 7.", true, {0.1f, -2.5e-7f, 7.0f}, ""},
      {"", false, {}, "type three numbers: x y z"},
      {"1 2", false, {}, "type three numbers: x y z"},
      {"1 2 3 4", false, {}, "type three numbers: x y z"},
      {"1 - 3", false, {}, "y: expected a number"},
      {"1 2 3e", false, {}, "z: expected a number"},
      {"1..2 2 3", false, {}, "x: expected a number"},
      {"1 2-3 4", false, {}, "y: expected a number"},
      {"1000001 0 0", false, {}, "x: outside -1000000..1000000"},
      {"0 -1e7 0", false, {}, "y: outside -1000000..1000000"},
      {"0 0 1e39", false, {}, "z: number too large for a float"},
  };
  for (const Case& c : cases) {
    const CoordinateParse parsed = parseCoordinates(c.text);
    EXPECT_EQ(parsed.point.has_value(), c.good) << c.text;
    EXPECT_EQ(parsed.problem, c.problem) << c.text;
    if (c.good && parsed.point) {
      EXPECT_EQ(*parsed.point, c.point) << c.text;
    }
  }
}

TEST(CoordinateEntry, OpensWithExactValuesAndTakesOnlyWhatANumberNeeds) {
  CoordinateEntry entry;
  EXPECT_FALSE(entry.isOpen());
  const Vec3 position{33.13971f, -0.1f, 1.0f};
  entry.open(4, position);
  ASSERT_TRUE(entry.isOpen());
  EXPECT_EQ(entry.pointIndex(), 4);
  EXPECT_EQ(entry.text(), "33.13971 -0.1 1");
  // Applied as it opened, the values come back exactly.
  EXPECT_EQ(parseCoordinates(entry.text()).point, position);

  // Backspace (both codes) drops the last character; letters other than e, '+' and control
  // keys are refused and change nothing.
  EXPECT_TRUE(entry.type(8));
  EXPECT_TRUE(entry.type(127));
  EXPECT_TRUE(entry.type(8));
  EXPECT_EQ(entry.text(), "33.13971 -0.");
  for (unsigned char refused : {'a', 'x', '+', ',', '\t'}) EXPECT_FALSE(entry.type(refused));
  EXPECT_EQ(entry.text(), "33.13971 -0.");
  for (unsigned char key : {'5', ' ', '2', 'e', '-', '1', 'E', '1'}) EXPECT_TRUE(entry.type(key));
  EXPECT_EQ(entry.text(), "33.13971 -0.5 2e-1E1");
  EXPECT_EQ(entry.line(), "Point 4: x y z = 33.13971 -0.5 2e-1E1_  (Enter applies, Escape cancels)");

  // Nothing grows past the longest text three exact numbers need; backspace on empty is harmless.
  for (int k = 0; k < 200; ++k) entry.type('9');
  EXPECT_EQ(entry.text().size(), CoordinateEntry::kMaxLength);
  for (int k = 0; k < 200; ++k) entry.type(8);
  EXPECT_EQ(entry.text(), "");
  entry.close();
  EXPECT_FALSE(entry.isOpen());
}

}  // namespace
