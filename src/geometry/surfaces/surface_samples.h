#pragma once

#include "geometry/surfaces/bezier_patch.h"
#include "geometry/curves/composite_curve.h"
#include "geometry/surfaces/coons_surface.h"
#include "geometry/surfaces/revolution_sweep.h"
#include "geometry/analysis/surface_curvature.h"

#include <vector>

// The exact normal and curvatures at every vertex of a surface's mesh, in the mesh's vertex
// order, from the surface's own derivatives (regularSampleNear at degenerate points). Each
// refills `samples`, reusing its memory.

// The patch's mesh (BezierPatch::tessellate): vertex i + j * nu at u = i / (nu - 1),
// v = j / (nv - 1), sample counts below 2 taken as 2; empty without all control points.
void patchSurfaceSamples(const BezierPatch& patch, std::vector<SurfaceSample>& samples);

// The Coons mesh of buildCoonsMesh with the same sample counts (a count of 1 samples
// parameter 0, below 1 none).
void coonsSurfaceSamples(const CoonsBoundary& boundary, int uSamples, int vSamples,
                         std::vector<SurfaceSample>& samples);

// The swept mesh of sweepRevolution with the same curve, axis and settings (empty where the
// sweep leaves the mesh empty).
void revolutionSurfaceSamples(const CompositeCurve& curve, const Vec3& axisStart,
                              const Vec3& axisEnd, const SweepSettings& settings,
                              std::vector<SurfaceSample>& samples);
