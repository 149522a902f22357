#pragma once

#include "geometry/analysis/analysis_view.h"
#include "geometry/surfaces/bezier_patch.h"
#include "geometry/analysis/continuity.h"
#include "geometry/curves/joint_rule.h"
#include "geometry/analysis/surface_analysis.h"
#include "geometry/meshes/triangle_mesh.h"
#include "ui/window_size.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The window position of the analysis overlay: the readout line, and above it the legend
// of the curvature views (right of every scene's controls, above the status line).
inline constexpr int kAnalysisLineLeft = 200;
inline constexpr int kAnalysisLineBottom = 75;
inline constexpr int kAnalysisLegendBottom = 95;
// The most curve joints whose curvature jumps their line lists one by one, and where that line
// goes while the curvature legend takes its place above the analysis line.
inline constexpr std::size_t kListedCurvatureJumps = 6;
inline constexpr int kCurvatureJumpAboveLegend = 115;

// The one overlay line of the analysis views and joint rules, empty while the view is shaded
// and the joints free (the scene looks as it always has). For example
// "Zebra stripes - largest gap (G0): 0, largest crease (G1): 12.5 degrees (marked cyan)"
// followed by "   Joints: aligned (G1)" in a curve scene whose rule is not free (`rule`
// empty in the other scenes).
std::string analysisOverlayLine(AnalysisView view, const ContinuityReport& report,
                                std::optional<JointRule> rule);

// The line above it for curve joints, empty while shaded or without curve joints: each
// joint's curvature jump to six places (a curvature-continuous joint reads 0), e.g.
// "Curvature jump (G2) at each joint: 0.0021, 0", or for more than kListedCurvatureJumps
// joints "Curvature jumps (G2) at 9 joints: largest 0.0021".
std::string curvatureJumpLine(AnalysisView view, const ContinuityReport& report);

// What a scene keeps to show its surface in an analysis view: the samples and arrays, and the
// continuity of its seams or joints as last worked out by the scene. Drawing data only: the
// view itself is the scene's.
class AnalysisDisplay {
 public:
  SurfaceAnalysis surface;
  ContinuityReport continuity;
  // Lists a patch scene refills every frame, kept here so that their memory is reused: the
  // patches whose faces show with their meshes (in the same order), and every mesh whose
  // seams are measured.
  std::vector<const BezierPatch*> shownPatches;
  std::vector<const TriangleMesh*> shownMeshes;
  std::vector<const TriangleMesh*> measuredMeshes;

  // Draws the meshes in `view` (drawAnalysedSurface), sampling those that changed first;
  // `holdRange` while the scene is in a drag. True when any mesh was sampled afresh (the
  // scene may work out its continuity again). Under the camera transform.
  // `fixedRange` above 0: the colour range the user set, instead of the automatic one.
  bool drawSurface(AnalysisView view, const std::vector<const TriangleMesh*>& meshes,
                   const SurfaceAnalysis::Sampler& sampler, bool holdRange, float fixedRange = 0.0f);
  // Whether the range drawn last was one the user set.
  bool rangeFixed = false;
  // True when `meshes` or one of their revisions differ from the last call's (the first call
  // included): the seams measured on them are out of date. Remembers them.
  bool seamsOutOfDate(const std::vector<const TriangleMesh*>& meshes);
  // Marks the worst seam or joint, unless the view is shaded.
  void drawMarker(AnalysisView view) const;
  // The legend (curvature views) and the overlay line, with `also` (when not empty) at its
  // end; window coordinates.
  void drawOverlay(const WindowSize& window, AnalysisView view, std::optional<JointRule> rule,
                   const std::string& also = {}) const;

 private:
  std::vector<std::pair<const TriangleMesh*, std::uint64_t>> measured_;  // for seamsOutOfDate
  bool measuredAny_ = false;
};
