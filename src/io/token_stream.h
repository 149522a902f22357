#pragma once

#include "io/text_limits.h"

#include <istream>
#include <string>

// Whitespace-separated tokens of a text stream, read one at a time, with the line each one
// starts on; also whole lines, for a caller that reads a line as it is. Whitespace is what
// std::isspace takes. A UTF-8 byte-order mark at the very start is skipped; LF, CR and CRLF
// each end one line. Reading stops, with error() saying why, at the first token, line or
// total beyond `limits`, so that no input takes more memory or time than they allow.
class TokenStream {
 public:
  // Tokens of `in`, from its current position, counted as starting on line 1.
  explicit TokenStream(std::istream& in, TextLimits limits = {});

  // The next token, or false at the end of the input or at a limit (error() tells them apart).
  bool next(std::string& token);
  // The rest of the current line, without its line end; false when the input had already
  // ended, or at a limit. The line after it is the next to be read.
  bool readLine(std::string& line);
  // Line of the last token (or of the end, when there was none), counting from 1.
  int line() const { return tokenLine_; }
  // Counts the tokens from here on as starting on `line` (for a caller that has read the
  // lines before it itself).
  void startAtLine(int line) { line_ = tokenLine_ = line; }
  // Empty, or the limit reading stopped at, e.g. "line 3: token longer than 65536 bytes",
  // "line 3 longer than 65536 bytes" or "file larger than 16777216 bytes".
  const std::string& error() const { return error_; }

 private:
  // The next byte of the input after the byte-order mark, or EOF.
  int raw();
  // The next byte as an unsigned char, or EOF at the end or once a limit is passed. Counts
  // the bytes of the file and of the line and turns every line end into one '\n'.
  int get();
  // Records the first limit passed; get() returns EOF from then on.
  int stop(const std::string& problem);

  std::streambuf* in_;
  TextLimits limits_;
  bool started_ = false;      // the byte-order mark has been looked for
  std::string pending_;       // bytes read while looking for it that were not one
  bool afterCr_ = false;      // the last byte was a CR, so an LF now ends no further line
  std::size_t fileBytes_ = 0;
  std::size_t lineBytes_ = 0;
  int line_ = 1;
  int tokenLine_ = 1;
  std::string error_;
};
