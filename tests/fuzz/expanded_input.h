#pragma once

// A fuzz input grown beyond the readers' limits, served through a std::istream without ever
// being held in memory: the input with one of its bytes repeated up to about 33 million
// times at a point inside it. The last three bytes of the input choose the point and the
// count (spread evenly over the powers of two, so that most runs stay short), so the fuzzer
// steers which limit (token, line or file) a run meets, and where. wanted() picks the
// eighth of the inputs that are read this way, to keep the fuzzer fast.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <istream>
#include <streambuf>
#include <string>

class ExpandedInput : public std::streambuf {
 public:
  ExpandedInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) {
      head_.assign(reinterpret_cast<const char*>(data), size);
      return;
    }
    const std::size_t body = size - 3;
    const std::size_t split = static_cast<std::size_t>(data[body]) * body / 255;
    const char* text = reinterpret_cast<const char*>(data);
    head_.assign(text, split);
    tail_.assign(text + split, body - split);
    repeated_ = split < body ? text[split] : ' ';
    count_ = (static_cast<std::size_t>(data[body + 2]) + 256) << (data[body + 1] % 17);
    std::memset(chunk_, repeated_, sizeof chunk_);
  }

  // Whether this input is one to read grown.
  static bool wanted(const std::uint8_t* data, std::size_t size) { return size >= 3 && (data[size - 2] >> 5) == 0; }

  // Bytes handed to the reader so far.
  std::size_t served() const { return served_; }
  // Bytes the whole expanded input has.
  std::size_t length() const { return head_.size() + count_ + tail_.size(); }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    // Head, then the repeated byte a chunk at a time, then the tail.
    char* begin = nullptr;
    std::size_t n = 0;
    if (stage_ == 0) {
      stage_ = 1;
      begin = head_.data();
      n = head_.size();
    }
    if (n == 0 && stage_ == 1) {
      n = std::min(sizeof chunk_, count_ - repeatedServed_);
      repeatedServed_ += n;
      begin = chunk_;
      if (n == 0) stage_ = 2;
    }
    if (n == 0 && stage_ == 2) {
      stage_ = 3;
      begin = tail_.data();
      n = tail_.size();
    }
    if (n == 0) return traits_type::eof();
    served_ += n;
    setg(begin, begin, begin + n);
    return traits_type::to_int_type(*gptr());
  }

 private:
  std::string head_, tail_;
  char repeated_ = ' ';
  std::size_t count_ = 0;
  std::size_t repeatedServed_ = 0;
  std::size_t served_ = 0;
  int stage_ = 0;
  char chunk_[4096];
};
