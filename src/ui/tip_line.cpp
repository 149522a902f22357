/*
 * Remakes the line when the tip differs; valid_ forces the first build, even for an empty tip.
 */
#include "ui/tip_line.h"

#include "ui/overlay_text.h"

const std::string& TipLine::text(const std::string& tip) {
  if (!valid_ || tip != tip_) {
    tip_ = tip;
    text_ = tipText(tip);
    valid_ = true;
  }
  return text_;
}
