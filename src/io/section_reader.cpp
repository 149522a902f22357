/*
 * Turns a token stream into checked values, with one token of lookahead and the first error kept
 * for good. A token read ahead waits in peekedToken_ with its own line number until nextToken or
 * optionalKeyword consumes it. The composite readers chain the simple ones and stop at the first
 * that returns false. firstLine goes straight to the stream, past the lookahead, so it has to come
 * before any peek.
 */
#include "io/section_reader.h"

#include "io/number_token.h"

#include <cstddef>
#include <optional>

namespace {

// The workspace writer never writes a leading '+', so the reader takes none.
constexpr LeadingPlus kPlus = LeadingPlus::Refused;

}  // namespace

SectionReader::SectionReader(std::istream& in) : tokens_(in) {}

bool SectionReader::firstLine(std::string& line) {
  if (tokens_.readLine(line)) return true;
  return fail(tokens_.error().empty() ? "line 1: file is empty" : tokens_.error());
}

bool SectionReader::nextToken(std::string& token) {
  if (peeked_) {
    peeked_ = false;
    token = std::move(peekedToken_);
    line_ = peekedLine_;
    return true;
  }
  const bool read = tokens_.next(token);
  // Updated even when no token came, so that failAtEnd reports the line the stream gives at that
  // point.
  line_ = tokens_.line();
  return read;
}

// Returning false in every case lets callers write "return fail(...)"; a later message never
// replaces the first.
bool SectionReader::fail(const std::string& message) {
  if (error_.empty()) error_ = message;
  return false;
}

bool SectionReader::failAt(const std::string& item, const std::string& problem) {
  return fail("line " + std::to_string(line_) + ": " + item + ": " + problem);
}

bool SectionReader::failAtEnd(const std::string& item) {
  return tokens_.error().empty() ? failAt(item, "file ends early") : fail(tokens_.error());
}

bool SectionReader::keyword(const std::string& word, const std::string& item) {
  if (failed()) return false;
  std::string token;
  if (!nextToken(token)) return failAtEnd(item);
  if (token != word) return failAt(item, "expected \"" + word + "\"");
  return true;
}

bool SectionReader::optionalKeyword(const std::string& word) {
  if (failed()) return false;
  if (!peeked_) {
    // Running out of input sets no error here, so optionalFlag then succeeds and leaves its value
    // alone.
    if (!tokens_.next(peekedToken_)) return false;
    peekedLine_ = tokens_.line();
    peeked_ = true;
  }
  // A token that does not match stays peeked, so several optional keywords can be tried in turn
  // against the same one.
  if (peekedToken_ != word) return false;
  peeked_ = false;
  line_ = peekedLine_;
  return true;
}

bool SectionReader::peekWord(std::string& word) {
  if (failed()) return false;
  if (!peeked_) {
    if (!tokens_.next(peekedToken_)) {
      if (!tokens_.error().empty()) fail(tokens_.error());
      return false;
    }
    peekedLine_ = tokens_.line();
    peeked_ = true;
  }
  word = peekedToken_;
  return true;
}

bool SectionReader::skipWord() {
  std::string token;
  return !failed() && nextToken(token);
}

// `value` is assigned only after every check has passed. With 6..80, both 81 and a number too
// large for long long give "out of range 6..80".
bool SectionReader::integer(long long& value, long long lo, long long hi, const std::string& item) {
  if (failed()) return false;
  std::string token;
  if (!nextToken(token)) return failAtEnd(item);
  if (!looksLikeInteger(token, kPlus)) return failAt(item, "expected a whole number");
  const std::optional<long long> read = integerValue(token);
  if (!read || *read < lo || *read > hi)
    return failAt(item, "out of range " + std::to_string(lo) + ".." + std::to_string(hi));
  value = *read;
  return true;
}

bool SectionReader::integer(int& value, int lo, int hi, const std::string& item) {
  long long wide = 0;
  // The bounds are ints, so a value that passes them fits the cast below.
  if (!integer(wide, lo, hi, item)) return false;
  value = static_cast<int>(wide);
  return true;
}

bool SectionReader::number(float& value, const std::string& item) {
  if (failed()) return false;
  std::string token;
  if (!nextToken(token)) return failAtEnd(item);
  const std::string problem = readModelNumber(token, kPlus, value);
  return problem.empty() || failAt(item, problem);
}

bool SectionReader::flag(bool& on, const std::string& item) {
  int value = 0;
  if (!integer(value, 0, 1, item)) return false;
  on = value == 1;
  return true;
}

bool SectionReader::point(const std::string& word, Vec3& p, const std::string& item) {
  return keyword(word, item) && number(p.x, item) && number(p.y, item) && number(p.z, item);
}

bool SectionReader::setting(const std::string& word, SliderSetting& s, const SettingRange& range,
                            const std::string& item) {
  // `s` is filled as it is read: a bad fraction can leave it with the new value already stored.
  if (!keyword(word, item) || !integer(s.value, range.minValue, range.maxValue, item) ||
      !number(s.fraction, item))
    return false;
  return require(s.fraction >= 0.0f && s.fraction <= 1.0f, item, "marker outside 0..1");
}

bool SectionReader::namedFlag(const std::string& word, bool& on, const std::string& item) {
  return keyword(word, item) && flag(on, item);
}

bool SectionReader::optionalFlag(const std::string& word, bool& on, const std::string& item) {
  // False from optionalKeyword means either that the word is absent or that an earlier item
  // failed; failed() tells the two apart.
  if (!optionalKeyword(word)) return !failed();
  return flag(on, item);
}

bool SectionReader::require(bool condition, const std::string& item, const std::string& problem) {
  if (failed()) return false;
  return condition || failAt(item, problem);
}

bool SectionReader::atEnd(const std::string& item) {
  if (failed()) return false;
  std::string token;
  // A token still held from a peek counts as unexpected text too.
  if (nextToken(token)) return failAt(item, "unexpected text");
  return tokens_.error().empty() || fail(tokens_.error());
}
