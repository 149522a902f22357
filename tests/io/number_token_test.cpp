#include "io/number_token.h"

#include <gtest/gtest.h>

namespace {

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

}  // namespace
