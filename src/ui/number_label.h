#pragma once

#include <string>

// A label followed by a number in the label number format ("#U Samples 4"), kept between
// frames and made again only when the label or the number changed, so that drawing an
// unchanged control allocates nothing.
class NumberLabel {
 public:
  // `label` followed by formatNumber(value).
  const std::string& text(const std::string& label, float value);

 private:
  std::string label_;
  float value_ = 0.0f;
  bool valid_ = false;
  std::string text_;
};
