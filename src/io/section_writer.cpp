/*
 * Formats workspace items as lines of text, passing each float through exactFloatText so that
 * reading it back gives the same bits. Nothing is buffered or checked here: each call goes
 * straight to the caller's stream, which must outlive the writer.
 */
#include "io/section_writer.h"

#include <charconv>

std::string exactFloatText(float value) {
  char buffer[64];
  // Without a format or precision, std::to_chars picks the shortest text that round-trips, and it
  // ignores the locale, so the decimal point is a '.'.
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string text(buffer, result.ptr);
  // The exponent without its '+' and leading zeros ("1e5", "2.5e-7" rather than "1e+05",
  // "2.5e-07"), so that a value is never written longer than the shortest way it can be read.
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  std::size_t digits = e + 1;
  const bool negative = digits < text.size() && text[digits] == '-';
  // For "2.5e-07", `digits` moves from 4 past the sign to 5, then past the zero to 6, which gives
  // "2.5e" + "-" + "7". The loop's bound keeps the last digit even if it is a zero.
  if (digits < text.size() && (text[digits] == '+' || text[digits] == '-')) ++digits;
  while (digits + 1 < text.size() && text[digits] == '0') ++digits;
  return text.substr(0, e + 1) + (negative ? "-" : "") + text.substr(digits);
}

void SectionWriter::point(const char* word, const Vec3& p) {
  out_ << word << ' ' << exactFloatText(p.x) << ' ' << exactFloatText(p.y) << ' ' << exactFloatText(p.z) << '\n';
}

void SectionWriter::setting(const char* word, const SliderSetting& s) {
  out_ << word << ' ' << s.value << ' ' << exactFloatText(s.fraction) << '\n';
}

void SectionWriter::numbers(const char* word, float a, float b) {
  out_ << word << ' ' << exactFloatText(a) << ' ' << exactFloatText(b) << '\n';
}

void SectionWriter::numbers(const char* word, const std::vector<double>& values) {
  out_ << word;
  for (const double value : values) out_ << ' ' << exactFloatText(static_cast<float>(value));
  out_ << '\n';
}

void SectionWriter::pose(const char* word, const Vec3& position, float yaw, float pitch) {
  out_ << word << ' ' << exactFloatText(position.x) << ' ' << exactFloatText(position.y) << ' '
       << exactFloatText(position.z) << ' ' << exactFloatText(yaw) << ' ' << exactFloatText(pitch) << '\n';
}

void SectionWriter::patch(const std::array<Vec3, 16>& points) {
  out_ << "patch";
  for (const Vec3& p : points)
    out_ << ' ' << exactFloatText(p.x) << ' ' << exactFloatText(p.y) << ' ' << exactFloatText(p.z);
  out_ << '\n';
}
