/*
 * Builds the curvature combs of a set of curves and the text line that sums them up, then draws
 * both from what it kept. The rebuild does the sampling and formatting, so a change of curve or
 * scale shows only after another one. Long and compact texts are both made then, because the
 * window's width is not known until drawing.
 */
#include "scenes/curvature_comb_display.h"

#include "geometry/curves/cubic_curvature.h"
#include "render/curve_drawing.h"
#include "ui/overlay_text.h"
#include "ui/text_width.h"

#include <algorithm>
#include <cmath>

namespace {

// Right of the controls that reach the comb's row in either curve scene.
constexpr int kCombLineLeft = 140;

// A ratio: `digits` significant digits, a whole number from 100 on ("-149", not "-1.5e+02").
std::string ratioText(double ratio, int digits) {
  // Above the upper bound, and for a value that is not finite, the text comes from
  // significantNumber, which keeps llround within its range.
  if (std::fabs(ratio) >= 100.0 && std::fabs(ratio) < 1e9) return std::to_string(std::llround(ratio));
  return significantNumber(ratio, digits);
}

}  // namespace

std::string combScaleText(int step) {
  // Held in range before the shift, whose count must not be negative: step -2 shifts by 2 and
  // gives "x1/4", step 0 gives "x1".
  const int held = std::clamp(step, kMinCombScaleStep, kMaxCombScaleStep);
  const std::string power = std::to_string(1LL << (held < 0 ? -held : held));
  return held < 0 ? "x1/" + power : "x" + power;
}

std::string combOverlayLine(const std::vector<NamedCurvature>& curves, int step, bool compact) {
  const int digits = compact ? 2 : 3;
  const auto number = [digits](double value) { return significantNumber(value, digits); };
  std::string line = "Comb " + combScaleText(step) + (compact ? " (, .): largest " : " (, .): largest curvature ");
  const NamedCurvature* largest = nullptr;
  for (const NamedCurvature& each : curves) {
    // The strict comparison keeps the first of equally curved curves.
    if (!largest || each.summary.largest > largest->summary.largest) largest = &each;
  }
  // Also taken when there are no curves; joints are still listed after it.
  if (!largest || largest->summary.largest == 0.0) {
    line += "0 (straight)";
  } else {
    const CurvatureSummary& s = largest->summary;
    // Curves are ranked by `largest`, but the signed value is printed, so a minus can appear here.
    line += number(s.largestSigned) + " at ";
    if (!largest->name.empty()) line += largest->name + " ";
    line += "segment " + std::to_string(s.segment + 1) + ", t " + readoutNumber(s.t, 2);
  }
  const char* bar = compact ? "|" : " | ";
  bool first = true;
  for (const NamedCurvature& each : curves) {
    const std::size_t joints = each.summary.joints.size();
    for (std::size_t j = 0; j < joints; ++j) {
      // `first` spans all curves: the heading comes once, before the first joint found, and later
      // joints follow a comma.
      line += first ? (compact ? "; joints before|after (ratio):" : "; joints, before | after (ratio):") : ",";
      first = false;
      if (!each.name.empty()) line += " " + each.name;
      if (joints > 1) line += " " + std::to_string(j + 1);
      const JointCurvature& joint = each.summary.joints[j];
      line += " " + number(joint.before) + bar + number(joint.after) + " (" +
              (joint.ratio ? ratioText(*joint.ratio, digits) : std::string("none")) + ")";
    }
  }
  return line;
}

void CurvatureCombDisplay::rebuild(const std::vector<CombCurve>& curves, const std::vector<CombCurve>& described,
                                   int step) {
  combs_.clear();
  combs_.reserve(curves.size());
  const double scale = combScale(step);
  // The curve pointers are followed only during this call; the combs hold their own data.
  for (const CombCurve& each : curves) combs_.push_back(buildCurvatureComb(cubicSegmentsOf(*each.curve), scale));
  std::vector<NamedCurvature> summaries;
  summaries.reserve(described.size());
  for (const CombCurve& each : described)
    summaries.push_back({each.name, summarizeCurvature(cubicSegmentsOf(*each.curve))});
  line_ = combOverlayLine(summaries, step, false);
  shortLine_ = combOverlayLine(summaries, step, true);
}

void CurvatureCombDisplay::clear() {
  combs_.clear();
  line_.clear();
  shortLine_.clear();
}

void CurvatureCombDisplay::draw() const {
  for (const CurvatureComb& comb : combs_) drawCurvatureComb(comb);
}

void CurvatureCombDisplay::drawOverlay(const WindowSize& window) const {
  if (line_.empty()) return;
  // The line in the overlay font where it fits, else in the small one, else with fewer digits.
  setTextColour(1.0f, 1.0f, 1.0f);
  const float x = static_cast<float>(kCombLineLeft);
  const float y = static_cast<float>(kCombLineBottom);
  // A window 800 pixels wide leaves 800 - 5 - 140 = 655 for the text.
  const int room = window.width - 5 - kCombLineLeft;
  if (textWidth(line_) <= room) {
    drawText(window, x, y, line_);
  } else {
    // The compact line is the last resort and is drawn even if it is too wide as well.
    drawSmallText(window, x, y, smallTextWidth(line_) <= room ? line_ : shortLine_);
  }
}
