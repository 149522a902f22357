/*
 * Splits a byte stream into tokens or lines in layers: raw skips a byte-order mark, get turns
 * every line end into LF and counts bytes against the limits, and next and readLine gather the
 * text and count lines. A passed limit sets error_, after which get gives only kEnd, so both check
 * error_ to tell a refusal from a plain end.
 */
#include "io/token_stream.h"

#include <cctype>
#include <cstdio>

namespace {

constexpr int kEnd = std::char_traits<char>::eof();

bool isSpace(int c) { return c != kEnd && std::isspace(c) != 0; }

}  // namespace

TokenStream::TokenStream(std::istream& in, TextLimits limits) : in_(in.rdbuf()), limits_(limits) {}

int TokenStream::stop(const std::string& problem) {
  if (error_.empty()) error_ = problem;
  return kEnd;
}

int TokenStream::raw() {
  // A UTF-8 byte-order mark (EF BB BF) before the first byte is not part of the text.
  if (!started_) {
    started_ = true;
    static const char kMark[] = "\xEF\xBB\xBF";
    // Bytes read in search of the mark are kept: EF followed by 'A' leaves both in pending_, to be
    // handed out in order.
    while (pending_.size() < 3) {
      const int c = in_->sbumpc();
      if (c == kEnd) break;
      pending_.push_back(static_cast<char>(c));
      if (pending_.back() != kMark[pending_.size() - 1]) break;
    }
    if (pending_ == kMark) {
      pending_.clear();
      fileBytes_ = 3;
    }
  }
  if (!pending_.empty()) {
    const auto c = static_cast<unsigned char>(pending_.front());
    pending_.erase(0, 1);
    return c;
  }
  return in_->sbumpc();
}

int TokenStream::get() {
  if (!error_.empty() || !in_) return kEnd;
  int c = raw();
  // The LF of a CRLF: the CR has ended the line already.
  if (c == '\n' && afterCr_) {
    // The dropped LF still counts toward the file size; "a\r\nb" comes out as a, one LF, b.
    ++fileBytes_;
    c = raw();
  }
  afterCr_ = c == '\r';
  if (c == kEnd) return kEnd;
  if (++fileBytes_ > limits_.fileBytes)
    return stop("file larger than " + std::to_string(limits_.fileBytes) + " bytes");
  // CR and CRLF end a line as LF does.
  if (c == '\r') c = '\n';
  if (c == '\n') {
    lineBytes_ = 0;
    return c;
  }
  if (++lineBytes_ > limits_.lineBytes)
    return stop("line " + std::to_string(line_) + " longer than " + std::to_string(limits_.lineBytes) +
                " bytes");
  return c;
}

bool TokenStream::next(std::string& token) {
  token.clear();
  int c = get();
  while (isSpace(c)) {
    if (c == '\n') ++line_;
    c = get();
  }
  if (c == kEnd) return false;
  tokenLine_ = line_;
  while (c != kEnd && !isSpace(c)) {
    // Tested before the byte is added, so a token of exactly tokenBytes is still accepted.
    if (token.size() == limits_.tokenBytes) {
      token.clear();
      stop("line " + std::to_string(line_) + ": token longer than " + std::to_string(limits_.tokenBytes) +
           " bytes");
      return false;
    }
    token.push_back(static_cast<char>(c));
    c = get();
  }
  if (!error_.empty()) {
    token.clear();
    return false;
  }
  // The line end after the token is already consumed, so it is counted here, while tokenLine_
  // keeps the token's own line.
  if (c == '\n') ++line_;
  return true;
}

bool TokenStream::readLine(std::string& line) {
  line.clear();
  tokenLine_ = line_;
  int c = get();
  if (c == kEnd) return false;
  while (c != kEnd && c != '\n') {
    line.push_back(static_cast<char>(c));
    c = get();
  }
  if (!error_.empty()) {
    line.clear();
    return false;
  }
  if (c == '\n') ++line_;
  return true;
}
