#pragma once

#include <string>

// The line tipText makes of a tip ("Tip: " and the tip), kept between frames and made again
// only when the tip changed, so that drawing an unchanged tip allocates nothing.
class TipLine {
 public:
  // tipText(tip).
  const std::string& text(const std::string& tip);

 private:
  std::string tip_;
  bool valid_ = false;
  std::string text_;
};
