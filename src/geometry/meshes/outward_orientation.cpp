#include "geometry/meshes/outward_orientation.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

using Triangle = std::array<std::int32_t, 3>;

// One use of an edge: the triangle and whether it runs the edge from the smaller vertex to
// the larger one.
struct EdgeUse {
  std::int32_t triangle;
  bool forward;
};

std::uint64_t edgeKey(std::int32_t a, std::int32_t b) {
  const auto lo = static_cast<std::uint32_t>(std::min(a, b));
  const auto hi = static_cast<std::uint32_t>(std::max(a, b));
  return (static_cast<std::uint64_t>(lo) << 32) | hi;
}

double twiceArea(const std::vector<Vec3>& positions, const Triangle& t) {
  const Vec3& a = positions[static_cast<std::size_t>(t[0])];
  const Vec3& b = positions[static_cast<std::size_t>(t[1])];
  const Vec3& c = positions[static_cast<std::size_t>(t[2])];
  const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
  const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double area = std::sqrt(nx * nx + ny * ny + nz * nz);
  return std::isfinite(area) ? area : 0.0;
}

void turn(Triangle& t) { std::swap(t[1], t[2]); }

}  // namespace

double signedVolume(const std::vector<Vec3>& positions, const std::vector<Triangle>& triangles) {
  double sum = 0.0;
  for (const Triangle& t : triangles) {
    const Vec3& a = positions[static_cast<std::size_t>(t[0])];
    const Vec3& b = positions[static_cast<std::size_t>(t[1])];
    const Vec3& c = positions[static_cast<std::size_t>(t[2])];
    // a . (b x c), the triple product, six times the volume of the tetrahedron with the origin.
    sum += double(a.x) * (double(b.y) * c.z - double(b.z) * c.y) +
           double(a.y) * (double(b.z) * c.x - double(b.x) * c.z) +
           double(a.z) * (double(b.x) * c.y - double(b.y) * c.x);
  }
  return sum / 6.0;
}

Vec3 windingNormal(const Vec3& a, const Vec3& b, const Vec3& c) {
  const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
  const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
  const double nx = uy * vz - uz * vy, ny = uz * vx - ux * vz, nz = ux * vy - uy * vx;
  const double length = std::sqrt(nx * nx + ny * ny + nz * nz);
  if (!(length > 0.0) || !std::isfinite(length)) return {};
  return {static_cast<float>(nx / length), static_cast<float>(ny / length),
          static_cast<float>(nz / length)};
}

int orientOutward(CleanMesh& mesh) {
  std::vector<Triangle>& triangles = mesh.triangles;
  const std::size_t count = triangles.size();

  // Every edge and the triangles that use it: the uses sorted by edge, so that the uses of
  // one edge are a run, and for every side of every triangle where its run starts and ends.
  struct Use {
    std::uint64_t key;
    EdgeUse use;
  };
  std::vector<Use> uses;
  uses.reserve(3 * count);
  for (std::size_t i = 0; i < count; ++i) {
    const Triangle& t = triangles[i];
    for (std::size_t k = 0; k < 3; ++k) {
      const std::int32_t a = t[k], b = t[(k + 1) % 3];
      uses.push_back({edgeKey(a, b), {static_cast<std::int32_t>(i), a < b}});
    }
  }
  std::sort(uses.begin(), uses.end(), [](const Use& x, const Use& y) {
    return x.key != y.key ? x.key < y.key : x.use.triangle < y.use.triangle;
  });
  std::vector<std::array<std::uint32_t, 2>> runOfSide(3 * count);  // [begin, end) in uses
  for (std::size_t begin = 0; begin < uses.size();) {
    std::size_t end = begin;
    while (end < uses.size() && uses[end].key == uses[begin].key) ++end;
    for (std::size_t u = begin; u < end; ++u) {
      const auto i = static_cast<std::size_t>(uses[u].use.triangle);
      const Triangle& t = triangles[i];
      for (std::size_t k = 0; k < 3; ++k) {
        if (edgeKey(t[k], t[(k + 1) % 3]) == uses[u].key) {
          runOfSide[3 * i + k] = {static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(end)};
        }
      }
    }
    begin = end;
  }

  // Pieces: triangles reached from one another across edges of any number of uses. Across
  // an edge of exactly two, the second triangle is turned (in `flipped`) to run it the other
  // way; a conflict marks the piece as not consistently orientable.
  std::vector<int> piece(count, -1);
  std::vector<char> flipped(count, 0);
  std::vector<std::int32_t> stack;
  int turned = 0;
  for (std::size_t seed = 0; seed < count; ++seed) {
    if (piece[seed] >= 0) continue;
    const int id = static_cast<int>(seed);
    std::vector<std::int32_t> members;
    bool closed = true;
    piece[seed] = id;
    stack.push_back(static_cast<std::int32_t>(seed));
    while (!stack.empty()) {
      const std::int32_t i = stack.back();
      stack.pop_back();
      members.push_back(i);
      const Triangle& t = triangles[static_cast<std::size_t>(i)];
      for (std::size_t k = 0; k < 3; ++k) {
        const std::int32_t a = t[k], b = t[(k + 1) % 3];
        const std::array<std::uint32_t, 2> run = runOfSide[3 * static_cast<std::size_t>(i) + k];
        const std::uint32_t sharing = run[1] - run[0];
        if (sharing != 2) closed = false;
        // This triangle's direction along the edge once its own flip is applied.
        const bool mine = (a < b) != (flipped[static_cast<std::size_t>(i)] != 0);
        for (std::uint32_t u = run[0]; u < run[1]; ++u) {
          const EdgeUse& use = uses[u].use;
          const auto j = static_cast<std::size_t>(use.triangle);
          if (use.triangle == i) continue;
          if (piece[j] < 0) {
            piece[j] = id;
            if (sharing == 2) flipped[j] = use.forward == mine ? 1 : 0;
            stack.push_back(use.triangle);
          } else if (sharing == 2 && piece[j] == id &&
                     (use.forward != (flipped[j] != 0)) == mine) {
            closed = false;  // wound alike along the edge even after the turns: no consistent side
          }
        }
      }
    }

    // Keep the side most of the piece's area had, then turn a closed piece outward.
    double keptArea = 0.0, flippedArea = 0.0;
    for (std::int32_t i : members) {
      const double area = twiceArea(mesh.positions, triangles[static_cast<std::size_t>(i)]);
      (flipped[static_cast<std::size_t>(i)] ? flippedArea : keptArea) += area;
    }
    const bool invertAll = flippedArea > keptArea;
    std::vector<Triangle> oriented;
    oriented.reserve(members.size());
    for (std::int32_t i : members) {
      const auto u = static_cast<std::size_t>(i);
      flipped[u] = ((flipped[u] != 0) != invertAll) ? 1 : 0;
      Triangle t = triangles[u];
      if (flipped[u]) turn(t);
      oriented.push_back(t);
    }
    const bool inward = closed && signedVolume(mesh.positions, oriented) < 0.0;
    for (std::int32_t i : members) {
      const auto u = static_cast<std::size_t>(i);
      if ((flipped[u] != 0) != inward) {
        turn(triangles[u]);
        ++turned;
      }
    }
  }
  mesh.normals = blendedVertexNormals(mesh.positions, mesh.triangles);
  return turned;
}
