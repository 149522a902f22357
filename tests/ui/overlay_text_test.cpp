/*
 * Pins the exact strings the overlay text helpers return, so a change in rounding, exponent style
 * or prefix fails here. The number tests walk a table of inputs and compare whole strings; no
 * state passes between tests.
 */
#include "ui/overlay_text.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatNumber, DefaultStreamFormatWithSixSignificantDigits) {
  struct Case {
    float value;
    const char* expected;
  };
  // Six digits switch to exponent form once the exponent reaches 6: 100000 (exponent 5) stays
  // plain, 1234567 becomes 1.23457e+06.
  const Case cases[] = {
      {60.0f, "60"},
      {59.52381f, "59.5238"},
      {0.5f, "0.5"},
      {100000.0f, "100000"},
      {4.0f / 3.0f, "1.33333"},
      {1234567.0f, "1.23457e+06"},
      {-0.0000012f, "-1.2e-06"},
      {123.456789f, "123.457"},
      {0.0f, "0"},
      {-45.0f, "-45"},
      {static_cast<float>(20), "20"},
  };
  for (const Case& c : cases) EXPECT_EQ(formatNumber(c.value), c.expected) << c.expected;
}

// Numbers read off the screen: rounded to what matters, never "-0".
TEST(ReadoutNumber, RoundsToThousandthsWithoutMinusZero) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  };
  // Trailing zeros go after rounding, so 33.139732 gives 33.140 and then "33.14"; 0.5 at zero
  // decimals expects "0", a tie going to even.
  const Case cases[] = {
      {45.0, 3, "45"},          {-0.0, 3, "0"},          {-0.0004, 3, "0"},
      {2.25887e-06, 3, "0"},    {0.0009, 3, "0.001"},    {12.3456, 3, "12.346"},
      {33.139732, 3, "33.14"},  {-17190.25, 3, "-17190.25"}, {1.2, 3, "1.2"},
      {-1.0, 3, "-1"},          {0.5, 0, "0"},           {99.99951, 3, "100"},
  };
  for (const Case& c : cases) EXPECT_EQ(readoutNumber(c.value, c.decimals), c.expected) << c.value;
}

TEST(SignificantNumber, KeepsTheDigitsAskedFor) {
  struct Case {
    double value;
    int digits;
    const char* expected;
  };
  // Digits count from the first nonzero one: 0.0660132 at 3 is 0.0660, shown as "0.066".
  const Case cases[] = {
      {0.0660132, 3, "0.066"}, {-0.0660132, 2, "-0.066"}, {1.234e-05, 2, "1.2e-05"},
      {-0.0, 3, "0"},          {0.25, 3, "0.25"},          {1234.5, 3, "1.23e+03"},
  };
  for (const Case& c : cases) EXPECT_EQ(significantNumber(c.value, c.digits), c.expected) << c.value;
}

TEST(TipText, PrefixesTip) {
  EXPECT_EQ(tipText("Drag the control points"), "Tip: Drag the control points");
  // An empty tip still keeps the prefix and its trailing space.
  EXPECT_EQ(tipText(""), "Tip: ");
}

}  // namespace
