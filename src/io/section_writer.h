#pragma once

#include "geometry/base/vec3.h"
#include "io/workspace.h"

#include <array>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

// Shortest decimal text that reads back (strtof) as exactly the same float, e.g. "33.13971",
// "1e5", "-2.5e-7": never more than kLongestFloatText bytes for a value within the model
// range.
std::string exactFloatText(float value);

// The longest exactFloatText of any float within the model range: nine digits, a sign, a
// point and a two-digit exponent ("-1.00000075e-36").
inline constexpr std::size_t kLongestFloatText = 15;

// Writes the items of a workspace file, one keyword per line followed by its values, floats
// in their shortest exact form: what SectionReader reads.
class SectionWriter {
 public:
  explicit SectionWriter(std::ostream& out) : out_(out) {}

  // "word".
  void keyword(const char* word) { out_ << word << '\n'; }
  // "word x y z".
  void point(const char* word, const Vec3& p);
  // "word value fraction".
  void setting(const char* word, const SliderSetting& s);
  // "word 0|1".
  void flag(const char* word, bool on) { out_ << word << ' ' << (on ? 1 : 0) << '\n'; }
  // "word n".
  void integer(const char* word, long long value) { out_ << word << ' ' << value << '\n'; }
  // "word a b".
  void integers(const char* word, long long a, long long b) { out_ << word << ' ' << a << ' ' << b << '\n'; }
  // "word a b c ...".
  void integers(const char* word, std::initializer_list<long long> values) {
    out_ << word;
    for (const long long value : values) out_ << ' ' << value;
    out_ << '\n';
  }
  // "word x y z yaw pitch": a camera pose.
  // "word a b", the numbers exactly.
  void numbers(const char* word, float a, float b);
  // "word a b c ...", each in single precision, exactly.
  void numbers(const char* word, const std::vector<double>& values);
  void pose(const char* word, const Vec3& position, float yaw, float pitch);
  // "patch" and the 48 coordinates of 16 control points, on one line.
  void patch(const std::array<Vec3, 16>& points);

 private:
  std::ostream& out_;
};
