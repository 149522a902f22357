/*
 * Shows a surface in an analysis view: the coloured surface, the marker on the worst seam or
 * joint, the curvature legend and the text lines. In the Shaded view drawSurface and drawMarker do
 * nothing, and the readout line shrinks to the joint rule and the caller's extra text. The scene
 * fills continuity before drawMarker and drawOverlay read it. drawOverlay belongs after
 * drawSurface, because its legend shows the range and the rangeFixed flag left there.
 */
#include "scenes/analysis_display.h"

#include "render/analysis_drawing.h"
#include "ui/curvature_legend.h"
#include "ui/overlay_text.h"

std::string analysisOverlayLine(AnalysisView view, const ContinuityReport& report,
                                std::optional<JointRule> rule) {
  std::string line;
  if (view != AnalysisView::Shaded) {
    line = analysisViewName(view) + " - ";
    if (report.seams == 0) {
      line += "no seams or joints";
    } else {
      line += "largest gap (G0): " + readoutNumber(report.largestGap) +
              ", largest crease (G1): " + readoutNumber(report.largestCrease) +
              " degrees (marked cyan)";
    }
  }
  if (rule && *rule != JointRule::Free) {
    // The spaces only part the rule from a readout before it; in the shaded view the rule starts
    // the line.
    if (!line.empty()) line += "   ";
    line += "Joints: " + jointRuleName(*rule);
  }
  return line;
}

std::string curvatureJumpLine(AnalysisView view, const ContinuityReport& report) {
  const std::vector<double>& jumps = report.curvatureJumps;
  if (view == AnalysisView::Shaded || jumps.empty()) return "";
  // Six jumps are still listed one by one; from seven on only the largest is given.
  if (jumps.size() > kListedCurvatureJumps)
    return "Curvature jumps (G2) at " + std::to_string(jumps.size()) + " joints: largest " +
           readoutNumber(report.largestCurvatureJump(), 6);
  std::string line = "Curvature jump (G2) at each joint: ";
  for (std::size_t k = 0; k < jumps.size(); ++k) line += (k ? ", " : "") + readoutNumber(jumps[k], 6);
  return line;
}

bool AnalysisDisplay::drawSurface(AnalysisView view, const std::vector<const TriangleMesh*>& meshes,
                                  const SurfaceAnalysis::Sampler& sampler, bool holdRange,
                                  float fixedRange) {
  if (view == AnalysisView::Shaded) return false;
  // Kept for drawOverlay, whose legend says whether the range was set by the user.
  rangeFixed = fixedRange > 0.0f;
  const bool changed = surface.refresh(meshes, sampler, view, holdRange, fixedRange);
  drawAnalysedSurface(surface, view);
  return changed;
}

bool AnalysisDisplay::seamsOutOfDate(const std::vector<const TriangleMesh*>& meshes) {
  // Without measuredAny_ a first call with no meshes would match the empty list and count as
  // unchanged. Entries are compared by position, so a new order counts as a change.
  bool same = measuredAny_ && measured_.size() == meshes.size();
  for (std::size_t k = 0; same && k < meshes.size(); ++k)
    same = measured_[k].first == meshes[k] && (!meshes[k] || measured_[k].second == meshes[k]->revision());
  if (same) return false;
  measured_.clear();
  // A null mesh keeps its place with revision 0. Stored pointers are only compared, never
  // followed.
  for (const TriangleMesh* mesh : meshes) measured_.emplace_back(mesh, mesh ? mesh->revision() : 0);
  measuredAny_ = true;
  return true;
}

void AnalysisDisplay::drawMarker(AnalysisView view) const {
  if (view != AnalysisView::Shaded) drawContinuityMarker(continuity);
}

void AnalysisDisplay::drawOverlay(const WindowSize& window, AnalysisView view,
                                  std::optional<JointRule> rule, const std::string& also) const {
  if (showsCurvature(view)) {
    CurvatureLegend::draw(window, kAnalysisLineLeft, kAnalysisLegendBottom, surface.range(),
                          rangeFixed ? "set with [ ] (\\: automatic)" : "automatic");
  }
  std::string line = analysisOverlayLine(view, continuity, rule);
  if (!also.empty()) line += (line.empty() ? "" : "   ") + also;
  if (line.empty()) return;
  setTextColour(1.0f, 1.0f, 1.0f);
  drawText(window, static_cast<float>(kAnalysisLineLeft), static_cast<float>(kAnalysisLineBottom), line);
  // Curve joints: their curvature jumps on a line of their own, above the legend if shown.
  const std::string jumps = curvatureJumpLine(view, continuity);
  if (!jumps.empty())
    drawText(window, static_cast<float>(kAnalysisLineLeft),
             static_cast<float>(showsCurvature(view) ? kCurvatureJumpAboveLegend : kAnalysisLegendBottom), jumps);
}
