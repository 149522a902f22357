#pragma once

#include "geometry/curves/composite_curve.h"
#include "geometry/curves/curvature_comb.h"
#include "geometry/curves/curvature_summary.h"
#include "ui/window_size.h"

#include <string>
#include <vector>

// The window row of the comb's overlay line: above the analysis views' legend.
inline constexpr int kCombLineBottom = 115;

// One curve a comb runs along, with the name its overlay line gives it ("" for the one curve
// of a scene that has only one).
struct CombCurve {
  std::string name;
  const CompositeCurve* curve;
};

// A curve's curvature summary, named as its CombCurve.
struct NamedCurvature {
  std::string name;
  CurvatureSummary summary;
};

// "x1", "x4", "x1/4": the comb's scale against the one it starts with.
std::string combScaleText(int step);

// The comb's overlay line: its scale, the largest curvature over all `curves` and where it is
// (the curve's name when there are several, the segment from 1 and t), and at every joint the
// curvature before and after it and their ratio, e.g. "Comb x1 (, .): largest curvature 0.0712
// at segment 2, t 0.35; joints, before | after (ratio): 0.0123 | 0.0456 (3.71)" (one line;
// `compact`: two digits and fewer spaces, for a narrow window).
std::string combOverlayLine(const std::vector<NamedCurvature>& curves, int step, bool compact);

// What a curve scene keeps to show curvature combs: the line pieces of each curve's comb and
// its overlay line, rebuilt when the curves or the scale change (never while drawing).
class CurvatureCombDisplay {
 public:
  // Rebuilds every comb at `step` and the line from the curves named in `described` (a
  // subset of `curves`, or all of them).
  void rebuild(const std::vector<CombCurve>& curves, const std::vector<CombCurve>& described, int step);
  // Drops the combs (the comb is off).
  void clear();
  // Draws the combs, under the camera transform.
  void draw() const;
  // The overlay line, in the small font where the normal one would not fit; window coordinates.
  void drawOverlay(const WindowSize& window) const;
  // The overlay line as it was last rebuilt (empty while cleared).
  const std::string& line() const { return line_; }
  // The combs, one per curve, in the order given.
  const std::vector<CurvatureComb>& combs() const { return combs_; }

 private:
  std::vector<CurvatureComb> combs_;
  std::string line_;
  std::string shortLine_;  // the compact form, for a narrow window
};
