#pragma once

#include "geometry/analysis/analysis_view.h"
#include "geometry/analysis/continuity.h"
#include "geometry/analysis/surface_analysis.h"

// Draws the filled triangles of every piece of `analysis` as `view` shows them, both sides,
// unlit, pushed back by a polygon offset so that edges drawn afterwards show over them:
//   - zebra: black and white stripes of an environment of parallel stripes reflected in the
//     surface (reflection-map texture coordinates from the exact per-vertex normals over a
//     stripe texture), so they follow the view and break where the normals jump;
//   - mean or Gaussian curvature: the per-vertex colours of the analysis.
// Nothing for the shaded view. Restores every GL state it changes.
void drawAnalysedSurface(const SurfaceAnalysis& analysis, AnalysisView view);

// Marks the worst seam or joint of `report` over everything drawn: a thick cyan line
// along it, with a dot at each of its points when it is a joint (three points). Restores the
// state it changes. Nothing without a seam.
void drawContinuityMarker(const ContinuityReport& report);
