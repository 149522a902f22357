/*
 * Checks the two layers of number parsing: looksLikeInteger and looksLikeDecimal judge only the
 * spelling of a token, while integerValue and decimalValue turn a token into a value or give
 * nullopt when it does not fit. A table runs each spelling through both predicates with the
 * leading plus allowed and refused. The value tests then walk up to the limits of long long and
 * float and step just past them.
 */
#include "io/number_token.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The four flags are the expected answers in the order the loop asks for them. Allowing the plus
// changes the answer only for tokens that start with one and are otherwise well formed: "+12"
// flips, a bare "+" stays refused.
struct TokenCase {
  const char* token;
  bool integerWithPlus, integerWithoutPlus, decimalWithPlus, decimalWithoutPlus;
};

TEST(NumberToken, AcceptsPlainNumbersAndTheLeadingPlusOnlyWhereAllowed) {
  const TokenCase cases[] = {
      {"12", true, true, true, true},
      {"-12", true, true, true, true},
      {"+12", true, false, true, false},
      {"1.5", false, false, true, true},
      {".5", false, false, true, true},
      {"5.", false, false, true, true},
      {"-2.5e-3", false, false, true, true},
      {"+2E+3", false, false, true, false},
      {"-", false, false, false, false},
      {"+", false, false, false, false},
      {".", false, false, false, false},
      {"1e", false, false, false, false},
      {"0x10", false, false, false, false},
      {"inf", false, false, false, false},
      {"nan", false, false, false, false},
      {"1 2", false, false, false, false},
      {"", false, false, false, false},
  };
  for (const TokenCase& c : cases) {
    SCOPED_TRACE(c.token);
    EXPECT_EQ(looksLikeInteger(c.token, LeadingPlus::Allowed), c.integerWithPlus);
    EXPECT_EQ(looksLikeInteger(c.token, LeadingPlus::Refused), c.integerWithoutPlus);
    EXPECT_EQ(looksLikeDecimal(c.token, LeadingPlus::Allowed), c.decimalWithPlus);
    EXPECT_EQ(looksLikeDecimal(c.token, LeadingPlus::Refused), c.decimalWithoutPlus);
  }
}

TEST(NumberToken, IntegerValuesUpToTheRangeOfLongLong) {
  EXPECT_EQ(integerValue("0"), 0);
  EXPECT_EQ(integerValue("+12"), 12);
  EXPECT_EQ(integerValue("-12"), -12);
  EXPECT_EQ(integerValue("9223372036854775807"), std::numeric_limits<long long>::max());
  EXPECT_EQ(integerValue("-9223372036854775808"), std::numeric_limits<long long>::min());
  // One past the largest long long: out of range is nullopt, not a value clamped to the limit.
  EXPECT_EQ(integerValue("9223372036854775808"), std::nullopt);
  EXPECT_EQ(integerValue("-99999999999999999999"), std::nullopt);
}

TEST(NumberToken, DecimalValuesUpToTheFloatRangeAndTinyOnesRoundToZero) {
  EXPECT_EQ(decimalValue("1.5"), 1.5f);
  EXPECT_EQ(decimalValue("-2e3"), -2000.0f);
  EXPECT_EQ(decimalValue("3.4e38"), 3.4e38f);
  EXPECT_EQ(decimalValue("1e-50"), 0.0f);
  // Too small for a float is not an error, unlike too large. The sign needs signbit, because -0.0f
  // == 0.0f would let either zero pass.
  const std::optional<float> negativeZero = decimalValue("-1e-50");
  ASSERT_TRUE(negativeZero.has_value());
  EXPECT_TRUE(std::signbit(*negativeZero));
  EXPECT_EQ(decimalValue("1e39"), std::nullopt);
  EXPECT_EQ(decimalValue("-1e400"), std::nullopt);
}

}  // namespace
