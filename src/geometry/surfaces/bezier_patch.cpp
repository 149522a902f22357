#include "geometry/surfaces/bezier_patch.h"

#include <algorithm>
#include <vector>

namespace {

// lerp4 per coordinate, with the complements formed once by the caller.
inline float blend(float s, float r, float p, float q, float u, float iu, float v, float iv) {
  return v * (iu * p + u * q) + iv * (iu * s + u * r);
}

inline Vec3 blend(const Vec3& s, const Vec3& r, const Vec3& p, const Vec3& q, float u, float iu,
                  float v, float iv) {
  return {blend(s.x, r.x, p.x, q.x, u, iu, v, iv), blend(s.y, r.y, p.y, q.y, u, iu, v, iv),
          blend(s.z, r.z, p.z, q.z, u, iu, v, iv)};
}

// One point from a 3 x 3 grid by the last two rounds of lerp4.
inline Vec3 lastTwoRounds(const Vec3 (&g3)[3][3], float u, float iu, float v, float iv) {
  Vec3 g2[2][2];
  for (int r = 0; r < 2; ++r)
    for (int c = 0; c < 2; ++c)
      g2[r][c] = blend(g3[r][c], g3[r + 1][c], g3[r][c + 1], g3[r + 1][c + 1], u, iu, v, iv);
  return blend(g2[0][0], g2[1][0], g2[0][1], g2[1][1], u, iu, v, iv);
}

}  // namespace

Vec3 lerp4(const Vec3& s, const Vec3& r, const Vec3& p, const Vec3& q, float u, float v) {
  return blend(s, r, p, q, u, 1.0f - u, v, 1.0f - v);
}

BezierPatch::BezierPatch(const std::array<Vec3*, 16>& points) {
  for (int k = 0; k < 16; ++k) controlGrid[k / 4][k % 4] = points[k];
  tessellate();
}

bool BezierPatch::setControlPoint(int row, int column, Vec3* point) {
  if (row < 0 || row > 3 || column < 0 || column > 3 || !point) return false;
  controlGrid[row][column] = point;
  return true;
}

Vec3* BezierPatch::controlPoint(int row, int column) const {
  if (row < 0 || row > 3 || column < 0 || column > 3) return nullptr;
  return controlGrid[row][column];
}

bool BezierPatch::hasAllControlPoints() const {
  for (const auto& row : controlGrid)
    for (const Vec3* p : row)
      if (!p) return false;
  return true;
}

Vec3 BezierPatch::evaluate(float u, float v) const {
  if (!hasAllControlPoints()) return {};
  const float iu = 1.0f - u;
  const float iv = 1.0f - v;
  // Round 1: the 4 x 4 control grid to a 3 x 3 grid; rounds 2 and 3 down to one point.
  Vec3 g3[3][3];
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c)
      g3[r][c] = blend(*controlGrid[r][c], *controlGrid[r + 1][c], *controlGrid[r][c + 1],
                       *controlGrid[r + 1][c + 1], u, iu, v, iv);
  return lastTwoRounds(g3, u, iu, v, iv);
}

namespace {

// Four u samples side by side: every operation acts on each lane as the scalar operation
// would, so a lane holds exactly the float a one-point evaluation gives.
using Lanes = float __attribute__((vector_size(16)));

// The u half of round 1 for four u samples: L(r, c) = (1 - u) * G(r, c) + u * G(r + 1, c),
// coordinate k in l[r][c][k].
struct UGroup {
  Lanes u, iu;
  Lanes l[3][4][3];
};

inline Lanes blendLanes(Lanes s, Lanes r, Lanes p, Lanes q, Lanes u, Lanes iu, float v, float iv) {
  return v * (iu * p + u * q) + iv * (iu * s + u * r);
}

}  // namespace

void BezierPatch::tessellate() {
  if (!hasAllControlPoints()) {
    mesh.clear();
    return;
  }
  const int nu = std::max(uSamples, 2);
  const int nv = std::max(vSamples, 2);
  const int groupCount = (nu + 3) / 4;

  // The u half of round 1 depends on u alone. lerp4 of cell (r, c) is
  // v * L(r, c + 1) + (1 - v) * L(r, c), so L is formed once per u sample and shared by
  // every v. The arithmetic stays that of three rounds of lerp4, operation for operation.
  thread_local std::vector<UGroup> groups;
  thread_local std::vector<Vec3> positions;
  groups.resize(static_cast<std::size_t>(groupCount));
  for (int g = 0; g < groupCount; ++g) {
    UGroup& group = groups[g];
    for (int lane = 0; lane < 4; ++lane) {
      const int i = std::min(4 * g + lane, nu - 1);  // spare lanes repeat the last sample
      group.u[lane] = static_cast<float>(i) / static_cast<float>(nu - 1);
      group.iu[lane] = 1.0f - group.u[lane];
    }
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 4; ++c) {
        const Vec3& a = *controlGrid[r][c];
        const Vec3& b = *controlGrid[r + 1][c];
        group.l[r][c][0] = group.iu * a.x + group.u * b.x;
        group.l[r][c][1] = group.iu * a.y + group.u * b.y;
        group.l[r][c][2] = group.iu * a.z + group.u * b.z;
      }
  }

  // Vertex i + j * nu at u = i / (nu - 1), v = j / (nv - 1), four u samples at once.
  positions.resize(static_cast<std::size_t>(nu) * static_cast<std::size_t>(nv));
  for (int j = 0; j < nv; ++j) {
    const float v = static_cast<float>(j) / static_cast<float>(nv - 1);
    const float iv = 1.0f - v;
    Vec3* row = positions.data() + static_cast<std::size_t>(j) * nu;
    for (int g = 0; g < groupCount; ++g) {
      const UGroup& group = groups[g];
      Lanes point[3];
      for (int k = 0; k < 3; ++k) {
        // Rest of round 1: the v half.
        Lanes g3[3][3];
        for (int r = 0; r < 3; ++r)
          for (int c = 0; c < 3; ++c) g3[r][c] = v * group.l[r][c + 1][k] + iv * group.l[r][c][k];
        // Rounds 2 and 3.
        Lanes g2[2][2];
        for (int r = 0; r < 2; ++r)
          for (int c = 0; c < 2; ++c)
            g2[r][c] = blendLanes(g3[r][c], g3[r + 1][c], g3[r][c + 1], g3[r + 1][c + 1], group.u,
                                  group.iu, v, iv);
        point[k] = blendLanes(g2[0][0], g2[1][0], g2[0][1], g2[1][1], group.u, group.iu, v, iv);
      }
      const int lanes = std::min(4, nu - 4 * g);
      for (int lane = 0; lane < lanes; ++lane)
        row[4 * g + lane] = {point[0][lane], point[1][lane], point[2][lane]};
    }
  }

  // The mesh, rows of nu vertices, reusing its records.
  mesh.setGrid(positions.data(), nu * nv, nu);
}
