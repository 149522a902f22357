#include "scenes/curvature_comb_display.h"

#include "geometry/curves/cubic_curvature.h"
#include "render/curve_drawing.h"
#include "ui/overlay_text.h"
#include "ui/text_width.h"

#include <cmath>

namespace {

constexpr int kCombLineLeft = 200;

std::string curvatureText(double value) { return significantNumber(value, 3); }

// "0.0123 | 0.0456, ratio 3.71".
std::string jointText(const JointCurvature& joint) {
  return curvatureText(joint.before) + " | " + curvatureText(joint.after) + ", ratio " +
         (joint.ratio ? significantNumber(*joint.ratio, 3) : std::string("none"));
}

}  // namespace

std::string combScaleText(int step) {
  return "x" + formatNumber(static_cast<float>(combScale(step) / kCombBaseScale));
}

std::string combOverlayLine(const std::vector<NamedCurvature>& curves, int step) {
  std::string line = "Comb " + combScaleText(step) + " (, .): largest curvature ";
  const NamedCurvature* largest = nullptr;
  for (const NamedCurvature& each : curves) {
    if (!largest || each.summary.largest > largest->summary.largest) largest = &each;
  }
  if (!largest || largest->summary.largest == 0.0) {
    line += "0 (straight)";
  } else {
    const CurvatureSummary& s = largest->summary;
    line += curvatureText(s.largestSigned) + " at ";
    if (!largest->name.empty()) line += largest->name + " ";
    line += "segment " + std::to_string(s.segment + 1) + ", t " + readoutNumber(s.t, 2);
  }
  for (const NamedCurvature& each : curves) {
    const std::size_t joints = each.summary.joints.size();
    for (std::size_t j = 0; j < joints; ++j) {
      line += "; joint";
      if (!each.name.empty()) line += " " + each.name;
      if (joints > 1) line += " " + std::to_string(j + 1);
      line += ": " + jointText(each.summary.joints[j]);
    }
  }
  return line;
}

void CurvatureCombDisplay::rebuild(const std::vector<CombCurve>& curves, const std::vector<CombCurve>& described,
                                   int step) {
  combs_.clear();
  const double scale = combScale(step);
  for (const CombCurve& each : curves) combs_.push_back(buildCurvatureComb(cubicSegmentsOf(*each.curve), scale));
  std::vector<NamedCurvature> summaries;
  for (const CombCurve& each : described)
    summaries.push_back({each.name, summarizeCurvature(cubicSegmentsOf(*each.curve))});
  line_ = combOverlayLine(summaries, step);
}

void CurvatureCombDisplay::clear() {
  combs_.clear();
  line_.clear();
}

void CurvatureCombDisplay::draw() const {
  for (const CurvatureComb& comb : combs_) drawCurvatureComb(comb);
}

void CurvatureCombDisplay::drawOverlay(const WindowSize& window) const {
  if (line_.empty()) return;
  setTextColour(1.0f, 1.0f, 1.0f);
  const float x = static_cast<float>(kCombLineLeft);
  const float y = static_cast<float>(kCombLineBottom);
  if (kCombLineLeft + textWidth(line_) <= window.width - 5) {
    drawText(window, x, y, line_);
  } else {
    drawSmallText(window, x, y, line_);
  }
}
