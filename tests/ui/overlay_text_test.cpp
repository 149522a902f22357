/*
 * Fixes the exact overlay strings, comparing whole texts so that a change in precision or prefix
 * shows up.
 */
#include "ui/overlay_text.h"

#include <gtest/gtest.h>

namespace {

TEST(FormatNumber, DefaultStreamFormatWithSixSignificantDigits) {
  struct Case {
    float value;
    const char* expected;
  };
  // 100000 fits six digits and stays plain, while 1234567 needs seven and switches to an exponent,
  // as do values below 0.0001 in size.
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

TEST(TipText, PrefixesTip) {
  EXPECT_EQ(tipText("Drag the control points"), "Tip: Drag the control points");
  EXPECT_EQ(tipText(""), "Tip: ");
}

}  // namespace
