#include "ui/number_label.h"

#include "ui/overlay_text.h"

const std::string& NumberLabel::text(const std::string& label, float value) {
  // Compared bit for bit through ==, so that a changed value always shows; a NaN never
  // compares equal and is formatted at every call, as it would be without the label.
  if (!valid_ || value != value_ || label != label_) {
    label_ = label;
    value_ = value;
    text_ = label + formatNumber(value);
    valid_ = true;
  }
  return text_;
}
