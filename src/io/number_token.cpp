/*
 * Numbers are read in two steps: the spelling checks accept a token only if all of it fits, then
 * the conversions turn it into a value. The conversions ignore leftover text, so the spelling
 * check must come first; readModelNumber keeps that order for floats and adds the range check.
 */
#include "io/number_token.h"

#include <cerrno>
#include <cmath>
#include <cstddef>
#include <cstdlib>

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the sign at the start of `token`: 0 or 1.
std::size_t signLength(const std::string& token, LeadingPlus plus) {
  if (token.empty()) return 0;
  if (token[0] == '-') return 1;
  return token[0] == '+' && plus == LeadingPlus::Allowed ? 1 : 0;
}

}  // namespace

bool looksLikeInteger(const std::string& token, LeadingPlus plus) {
  std::size_t i = signLength(token, plus);
  // Rejects an empty token or a lone sign, which the loop would let through.
  if (i == token.size()) return false;
  for (; i < token.size(); ++i) {
    if (!isDigit(token[i])) return false;
  }
  return true;
}

bool looksLikeDecimal(const std::string& token, LeadingPlus plus) {
  std::size_t i = signLength(token, plus);
  const std::size_t n = token.size();
  std::size_t digits = 0;
  while (i < n && isDigit(token[i])) { ++i; ++digits; }
  if (i < n && token[i] == '.') {
    ++i;
    while (i < n && isDigit(token[i])) { ++i; ++digits; }
  }
  // Digits on both sides of the point count together: "5." and ".5" pass, "." fails.
  if (digits == 0) return false;
  if (i < n && (token[i] == 'e' || token[i] == 'E')) {
    ++i;
    if (i < n && (token[i] == '+' || token[i] == '-')) ++i;
    std::size_t exponentDigits = 0;
    while (i < n && isDigit(token[i])) { ++i; ++exponentDigits; }
    if (exponentDigits == 0) return false;
  }
  return i == n;
}

std::optional<long long> integerValue(const std::string& token) {
  // strtoll leaves errno alone on success, so an old ERANGE would reject a good value.
  errno = 0;
  const long long value = std::strtoll(token.c_str(), nullptr, 10);
  if (errno == ERANGE) return std::nullopt;
  return value;
}

std::optional<float> decimalValue(const std::string& token) {
  // strtof also reports an underflow as ERANGE; only an overflow gives infinity.
  const float value = std::strtof(token.c_str(), nullptr);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

// NaN fails this comparison too.
bool withinModelRange(float value) { return std::fabs(value) <= kModelRange; }

std::string readModelNumber(const std::string& token, LeadingPlus plus, float& value) {
  if (!looksLikeDecimal(token, plus)) return "expected a number";
  const std::optional<float> read = decimalValue(token);
  if (!read) return "number too large for a float";
  if (!withinModelRange(*read)) return "outside " + modelRangeText();
  // On any error above, the caller's value stays untouched.
  value = *read;
  return {};
}
