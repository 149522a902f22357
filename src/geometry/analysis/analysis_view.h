#pragma once

#include <string>

// How a scene shows its surfaces: shaded as the scenes always have, or one of the analysis
// views that show how smooth they are.
enum class AnalysisView {
  Shaded,             // the front and back colours, flat or smooth
  Zebra,              // parallel stripes reflected in the surface
  MeanCurvature,      // H in a blue-white-red scale
  GaussianCurvature,  // K in the same scale
};

// The view after `view` in the cycle shaded -> zebra -> mean -> Gaussian -> shaded.
AnalysisView nextAnalysisView(AnalysisView view);

// The name the overlay and the status line give the view, e.g. "Zebra stripes".
std::string analysisViewName(AnalysisView view);

// The colour ranges the user set for the two curvature views ([ and ] halve and double the
// range shown); 0 for the automatic range. Saved with the view.
struct CurvatureRanges {
  float mean = 0.0f;
  float gaussian = 0.0f;

  // The range set for `view`, or 0 (automatic, and for the views without colours).
  float of(AnalysisView view) const {
    return view == AnalysisView::MeanCurvature ? mean : view == AnalysisView::GaussianCurvature ? gaussian : 0.0f;
  }
  bool operator==(const CurvatureRanges& other) const {
    return mean == other.mean && gaussian == other.gaussian;
  }
  bool operator!=(const CurvatureRanges& other) const { return !(*this == other); }
};

// True for the two curvature views, which colour by a value and show a legend.
inline bool showsCurvature(AnalysisView view) {
  return view == AnalysisView::MeanCurvature || view == AnalysisView::GaussianCurvature;
}
