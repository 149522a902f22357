#include "io/token_stream.h"

#include <cctype>
#include <cstdio>

bool TokenStream::next(std::string& token) {
  token.clear();
  int c = in_.get();
  while (c != EOF && std::isspace(static_cast<unsigned char>(c))) {
    if (c == '\n') ++line_;
    c = in_.get();
  }
  if (c == EOF) return false;
  tokenLine_ = line_;
  bool tooLong = false;
  while (c != EOF && !std::isspace(static_cast<unsigned char>(c))) {
    if (token.size() < maxLength_) token.push_back(static_cast<char>(c));
    else tooLong = true;
    c = in_.get();
  }
  // An overlong token must not pass as its first part: a byte no item takes marks it.
  if (tooLong) token.push_back('\x01');
  if (c == '\n') ++line_;
  return true;
}
