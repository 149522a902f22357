#include "geometry/surfaces/surface_samples.h"

#include <algorithm>
#include <array>

namespace {

// Parameter of sample i out of count, 0 to 1 inclusive; 0 for a single sample.
double sampleParameter(int i, int count) {
  return count < 2 ? 0.0 : static_cast<double>(i) / static_cast<double>(count - 1);
}

}  // namespace

void patchSurfaceSamples(const BezierPatch& patch, std::vector<SurfaceSample>& samples) {
  samples.clear();
  if (!patch.hasAllControlPoints()) return;
  const int nu = std::max(patch.uSamples, 2);
  const int nv = std::max(patch.vSamples, 2);
  samples.reserve(static_cast<std::size_t>(nu) * static_cast<std::size_t>(nv));
  const double extent = patchExtent(patch);

  // The sums over the rows depend on u alone: per u sample, for every column c,
  // U_k(c) = sum over r of B_r^(k)(u) G(r, c) for k = 0, 1, 2 derivatives. Each sample then
  // takes six sums of four terms over the columns (the sums of bezierPatchDerivatives,
  // grouped by row first).
  thread_local std::vector<std::array<std::array<DVec3, 4>, 3>> rows;
  rows.resize(static_cast<std::size_t>(nu));
  for (int i = 0; i < nu; ++i) {
    const CubicBasis bu = cubicBasis(sampleParameter(i, nu));
    for (int k = 0; k < 3; ++k) {
      const double* weight = k == 0 ? bu.value : k == 1 ? bu.first : bu.second;
      for (int c = 0; c < 4; ++c) {
        DVec3 sum;
        for (int r = 0; r < 4; ++r) sum += DVec3(*patch.controlGrid[r][c]) * weight[r];
        rows[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)][static_cast<std::size_t>(c)] = sum;
      }
    }
  }
  const auto derivatives = [&patch](double u, double v) { return bezierPatchDerivatives(patch, u, v); };
  for (int j = 0; j < nv; ++j) {
    const double v = sampleParameter(j, nv);
    const CubicBasis bv = cubicBasis(v);
    for (int i = 0; i < nu; ++i) {
      const auto& row = rows[static_cast<std::size_t>(i)];
      SurfaceDerivatives d;
      DVec3 su, sv, suu, suv, svv;
      for (std::size_t c = 0; c < 4; ++c) {
        d.point += row[0][c] * bv.value[c];
        su += row[1][c] * bv.value[c];
        suu += row[2][c] * bv.value[c];
        sv += row[0][c] * bv.first[c];
        suv += row[1][c] * bv.first[c];
        svv += row[0][c] * bv.second[c];
      }
      d.a = sv;
      d.b = su;
      d.aa = svv;
      d.ab = suv;
      d.bb = suu;
      d.extent = extent;
      const SurfaceSample sample = curvatureOf(d);
      samples.push_back(sample.regular ? sample : regularSampleNear(derivatives, sampleParameter(i, nu), v));
    }
  }
}

void coonsSurfaceSamples(const CoonsBoundary& boundary, int uSamples, int vSamples,
                         std::vector<SurfaceSample>& samples) {
  samples.clear();
  if (uSamples < 1 || vSamples < 1) return;
  samples.reserve(static_cast<std::size_t>(uSamples) * static_cast<std::size_t>(vSamples));
  const auto derivatives = [&boundary](double u, double v) { return coonsDerivatives(boundary, u, v); };
  for (int j = 0; j < vSamples; ++j)
    for (int i = 0; i < uSamples; ++i)
      samples.push_back(
          regularSampleNear(derivatives, sampleParameter(i, uSamples), sampleParameter(j, vSamples)));
}

void revolutionSurfaceSamples(const CompositeCurve& curve, const Vec3& axisStart,
                              const Vec3& axisEnd, const SweepSettings& settings,
                              std::vector<SurfaceSample>& samples) {
  samples.clear();
  const int m = settings.curveSamples;
  const int slice = settings.sliceAngle;
  if (settings.rotationAngle < 0.0001 || slice > 90 || slice < 1 || m < 5) return;
  // The rings of the sweep: 0, slice, 2 slice, ... up to the rotation angle, 360 excluded.
  int rings = 0;
  for (int s = 0; s <= settings.rotationAngle && s != 360; s += slice) ++rings;
  samples.reserve(static_cast<std::size_t>(rings) * static_cast<std::size_t>(m));
  for (int j = 0; j < rings; ++j) {
    const double ring = static_cast<double>(j) * slice;
    // Only the curve parameter moves off a degenerate point (the curve touching the axis):
    // every angle of a ring is alike.
    const auto derivatives = [&](double t, double /*unused*/) {
      return revolutionDerivatives(curve, axisStart, axisEnd, t, ring);
    };
    for (int i = 0; i < m; ++i)
      samples.push_back(regularSampleNear(derivatives, sampleParameter(i, m), 0.5));
  }
}
