#include "geometry/analysis/continuity.h"

#include "geometry/analysis/surface_curvature.h"
#include "geometry/curves/joint_rule.h"
#include "geometry/surfaces/surface_derivatives.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kSeamPoints = 17;

double degreesBetween(const DVec3& a, const DVec3& b) {
  // From the sine and the cosine together: exact to the last bits for small angles too,
  // where an arc cosine alone cannot tell a smooth seam from one of 1e-6 degrees.
  const DVec3 n = cross(a, b);
  return std::atan2(std::sqrt(dot(n, n)), dot(a, b)) * 180.0 / kPi;
}

// Records one seam or joint: takes it as the worst when it creases more than the worst so
// far, or, while nothing creases, when it gapes more.
void record(ContinuityReport& report, float gap, float crease, const std::vector<Vec3>& where) {
  const bool worse = report.seams == 0 || crease > report.largestCrease ||
                     (report.largestCrease == 0.0f && crease == 0.0f && gap > report.largestGap);
  ++report.seams;
  if (worse) report.worst = where;
  report.largestGap = std::max(report.largestGap, gap);
  report.largestCrease = std::max(report.largestCrease, crease);
}

// One edge of a patch: which boundary (0 u = 0, 1 u = 1, 2 v = 0, 3 v = 1) and its four
// control points along it.
struct PatchEdge {
  const BezierPatch* patch = nullptr;
  int side = 0;
  Vec3 points[4];

  // The patch parameters (u, v) of the edge's point s in [0, 1].
  void parameters(double s, double& u, double& v) const {
    u = side == 0 ? 0.0 : side == 1 ? 1.0 : s;
    v = side == 2 ? 0.0 : side == 3 ? 1.0 : s;
  }
};

PatchEdge edgeOf(const BezierPatch& patch, int side) {
  PatchEdge edge;
  edge.patch = &patch;
  edge.side = side;
  for (int k = 0; k < 4; ++k) {
    const Vec3* p = side == 0 ? patch.controlGrid[0][k]
                    : side == 1 ? patch.controlGrid[3][k]
                    : side == 2 ? patch.controlGrid[k][0]
                                : patch.controlGrid[k][3];
    edge.points[k] = *p;
  }
  return edge;
}

// The Bezier edge at s = 1/2.
Vec3 edgeMidpoint(const PatchEdge& edge) {
  const Vec3* p = edge.points;
  return (p[0] + p[3]) * 0.125f + (p[1] + p[2]) * 0.375f;
}

}  // namespace

double ContinuityReport::largestCurvatureJump() const {
  double largest = 0.0;
  for (const double jump : curvatureJumps) largest = std::max(largest, jump);
  return largest;
}

ContinuityReport curveJointContinuity(const std::vector<const CompositeCurve*>& curves) {
  ContinuityReport report;
  for (const CompositeCurve* curve : curves) {
    if (!curve) continue;
    for (std::size_t i = 0; i + 1 < curve->segments.size(); ++i) {
      const Vec3* in = curve->segments[i]->controlPoints;
      const Vec3* out = curve->segments[i + 1]->controlPoints;
      const float gap = length(out[0] - in[3]);
      // The tangents from the nearest control point that differs from the end.
      int before = 2, after = 1;
      while (before > 0 && in[before] == in[3]) --before;
      while (after < 3 && out[after] == out[0]) ++after;
      const DVec3 incoming = DVec3(in[3]) - DVec3(in[before]);
      const DVec3 outgoing = DVec3(out[after]) - DVec3(out[0]);
      const bool directed = dot(incoming, incoming) > 0.0 && dot(outgoing, outgoing) > 0.0;
      const float crease = directed ? static_cast<float>(degreesBetween(incoming, outgoing)) : 0.0f;
      record(report, gap, crease, {in[before], in[3], out[after]});
      report.curvatureJumps.push_back(
          std::fabs(cubicEndCurvature(in[3], in[2], in[1]) - cubicEndCurvature(out[0], out[1], out[2])));
    }
  }
  return report;
}

ContinuityReport patchSeamContinuity(const std::vector<const BezierPatch*>& patches) {
  ContinuityReport report;
  // 1. Every edge, and the extent that sets the tolerance.
  std::vector<PatchEdge> edges;
  Vec3 lo, hi;
  bool any = false;
  for (const BezierPatch* patch : patches) {
    if (!patch || !patch->hasAllControlPoints()) continue;
    for (int side = 0; side < 4; ++side) edges.push_back(edgeOf(*patch, side));
    for (const auto& row : patch->controlGrid)
      for (const Vec3* p : row) {
        lo = any ? Vec3(std::min(lo.x, p->x), std::min(lo.y, p->y), std::min(lo.z, p->z)) : *p;
        hi = any ? Vec3(std::max(hi.x, p->x), std::max(hi.y, p->y), std::max(hi.z, p->z)) : *p;
        any = true;
      }
  }
  const float tolerance = 1e-3f * length(hi - lo);
  auto collapsed = [tolerance](const PatchEdge& e) {
    for (const Vec3& p : e.points)
      if (length(p - e.points[0]) > tolerance) return false;
    return true;
  };

  // 2. The seams: pairs of edges of different patches that meet, each pair once.
  std::vector<Vec3> line(kSeamPoints);
  for (std::size_t i = 0; i < edges.size(); ++i) {
    const PatchEdge& a = edges[i];
    if (collapsed(a)) continue;
    for (std::size_t j = i + 1; j < edges.size(); ++j) {
      const PatchEdge& b = edges[j];
      if (b.patch == a.patch || collapsed(b)) continue;
      const bool same = length(a.points[0] - b.points[0]) <= tolerance &&
                        length(a.points[3] - b.points[3]) <= tolerance;
      const bool reversed = !same && length(a.points[0] - b.points[3]) <= tolerance &&
                            length(a.points[3] - b.points[0]) <= tolerance;
      if (!same && !reversed) continue;
      const float chord = length(a.points[3] - a.points[0]);
      if (length(edgeMidpoint(a) - edgeMidpoint(b)) > 0.1f * chord + tolerance) continue;

      // 3. Along the seam: the gap and the angle between the normal lines.
      float gap = 0.0f;
      double crease = 0.0;
      for (int k = 0; k < kSeamPoints; ++k) {
        const double s = static_cast<double>(k) / (kSeamPoints - 1);
        double ua = 0.0, va = 0.0, ub = 0.0, vb = 0.0;
        a.parameters(s, ua, va);
        b.parameters(same ? s : 1.0 - s, ub, vb);
        const auto derivativesOf = [](const BezierPatch& patch) {
          return [&patch](double u, double v) { return bezierPatchDerivatives(patch, u, v); };
        };
        const SurfaceSample na = regularSampleNear(derivativesOf(*a.patch), ua, va);
        const SurfaceSample nb = regularSampleNear(derivativesOf(*b.patch), ub, vb);
        const Vec3 pa = toVec3(bezierPatchDerivatives(*a.patch, ua, va).point);
        const Vec3 pb = toVec3(bezierPatchDerivatives(*b.patch, ub, vb).point);
        gap = std::max(gap, length(pa - pb));
        line[static_cast<std::size_t>(k)] = pa;
        if (na.regular && nb.regular) {
          const double angle = degreesBetween(DVec3(na.normal), DVec3(nb.normal));
          crease = std::max(crease, std::min(angle, 180.0 - angle));
        }
      }
      record(report, gap, static_cast<float>(crease), line);
    }
  }
  return report;
}

void mergeContinuity(ContinuityReport& into, const ContinuityReport& other) {
  if (other.seams == 0) return;
  const bool worse = into.seams == 0 || other.largestCrease > into.largestCrease ||
                     (into.largestCrease == 0.0f && other.largestCrease == 0.0f &&
                      other.largestGap > into.largestGap);
  if (worse) into.worst = other.worst;
  into.seams += other.seams;
  into.largestGap = std::max(into.largestGap, other.largestGap);
  into.largestCrease = std::max(into.largestCrease, other.largestCrease);
  into.curvatureJumps.insert(into.curvatureJumps.end(), other.curvatureJumps.begin(), other.curvatureJumps.end());
}
