/*
 * Steps through the surface views in a fixed cycle and gives each its display name.
 */
#include "geometry/analysis/analysis_view.h"

AnalysisView nextAnalysisView(AnalysisView view) {
  switch (view) {
    case AnalysisView::Shaded: return AnalysisView::Zebra;
    case AnalysisView::Zebra: return AnalysisView::MeanCurvature;
    case AnalysisView::MeanCurvature: return AnalysisView::GaussianCurvature;
    // Leaves the switch for the final return, which closes the cycle at Shaded and also covers a
    // value outside the enumerators.
    case AnalysisView::GaussianCurvature: break;
  }
  return AnalysisView::Shaded;
}

std::string analysisViewName(AnalysisView view) {
  switch (view) {
    case AnalysisView::Shaded: return "Shaded";
    case AnalysisView::Zebra: return "Zebra stripes";
    case AnalysisView::MeanCurvature: return "Mean curvature H";
    case AnalysisView::GaussianCurvature: return "Gaussian curvature K";
  }
  return "Shaded";
}
