#pragma once

#include <cstddef>
#include <istream>
#include <limits>
#include <string>

// Whitespace-separated tokens of a text stream, read one at a time, with the line each one
// starts on. Whitespace is what std::isspace takes. A length cap keeps a file of one endless word from taking unbounded memory.
class TokenStream {
 public:
  static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

  // Tokens of `in`, from its current position, counted as starting on line 1. A token longer
  // than `maxLength` bytes keeps only its first `maxLength` and gets a '\x01' appended, a
  // byte no number or keyword holds, so that it never passes as its first part.
  explicit TokenStream(std::istream& in, std::size_t maxLength = kNoLimit)
      : in_(in), maxLength_(maxLength) {}

  // The next token, or false at the end of the input.
  bool next(std::string& token);
  // Line of the last token (or of the end, when there was none), counting from 1.
  int line() const { return tokenLine_; }
  // Counts the tokens from here on as starting on `line` (for a caller that has read the
  // lines before it itself).
  void startAtLine(int line) { line_ = tokenLine_ = line; }

 private:
  std::istream& in_;
  std::size_t maxLength_;
  int line_ = 1;
  int tokenLine_ = 1;
};
