#pragma once

#include "geometry/base/vec3.h"
#include "io/token_stream.h"
#include "io/workspace.h"

#include <istream>
#include <string>

// Reads the items of a workspace file one by one: keywords, whole numbers in a range,
// floats within the model range (kModelRange), 0/1 flags, points and slider settings, within
// the TextLimits of the token stream (a limit passed fails with its own message). The first failure is kept as a
// one-line message naming the line and the item ("line 14: revolution samples: out of range
// 6..80") and every later call fails at once, so a reader may chain its items with &&.
// Each `item` argument is the name the message gives to what is read.
class SectionReader {
 public:
  explicit SectionReader(std::istream& in);

  // The first failure, empty while none.
  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }

  // The keyword `word`, exactly.
  bool keyword(const std::string& word, const std::string& item);
  // Consumes the keyword `word` when it comes next and returns true; otherwise reads nothing
  // and returns false. For items a file of an earlier version does not hold.
  bool optionalKeyword(const std::string& word);
  // The next token, read ahead and left to come next; false at the end of the input (or at a
  // limit, which then is the error). For a reader that chooses what to read by the keyword.
  bool peekWord(std::string& word);
  // Consumes the next token whatever it is (a word peekWord showed); false at the end.
  bool skipWord();
  // The line of the last token handed out.
  int line() const { return line_; }
  // A whole number in [lo, hi].
  bool integer(long long& value, long long lo, long long hi, const std::string& item);
  bool integer(int& value, int lo, int hi, const std::string& item);
  // A finite float.
  bool number(float& value, const std::string& item);
  // 0 or 1.
  bool flag(bool& on, const std::string& item);
  // "word x y z".
  bool point(const std::string& word, Vec3& p, const std::string& item);
  // "word value fraction": the value in the range, the marker fraction in [0, 1].
  bool setting(const std::string& word, SliderSetting& s, const SettingRange& range, const std::string& item);
  // "word 0|1".
  bool namedFlag(const std::string& word, bool& on, const std::string& item);
  // "word 0|1" when the keyword comes next; otherwise `on` keeps its value. True unless the
  // keyword came with a bad value.
  bool optionalFlag(const std::string& word, bool& on, const std::string& item);
  // Fails with `problem` at the last item unless `condition` holds.
  bool require(bool condition, const std::string& item, const std::string& problem);
  // Fails with `message` as it is (for problems before the first item, such as the header).
  bool fail(const std::string& message);
  // The first line as it is, without its line end (a byte-order mark before it skipped);
  // false at the end of the input or at a limit, which then is the error.
  bool firstLine(std::string& line);
  // True when nothing but whitespace is left.
  bool atEnd(const std::string& item);

 private:
  bool nextToken(std::string& token);
  bool failAt(const std::string& item, const std::string& problem);
  // The input ended before `item`, or passed a limit, whose message names its own line.
  bool failAtEnd(const std::string& item);

  TokenStream tokens_;
  std::string error_;
  bool peeked_ = false;    // a token was read ahead by optionalKeyword
  std::string peekedToken_;
  int peekedLine_ = 1;
  int line_ = 1;           // line of the last token handed out
};
