#include "geometry/meshes/clean_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <unordered_map>

namespace {

// A point in double precision, for the area and angle sums.
struct Point {
  double x = 0.0, y = 0.0, z = 0.0;
};

Point toPoint(const Vec3& v) { return {v.x, v.y, v.z}; }
Point operator-(const Point& a, const Point& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
Point operator+(const Point& a, const Point& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
Point operator*(double s, const Point& a) { return {s * a.x, s * a.y, s * a.z}; }
double dot(const Point& a, const Point& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Point cross(const Point& a, const Point& b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
double norm(const Point& a) { return std::sqrt(dot(a, a)); }

// Integer cell of a welding grid whose cells are one tolerance wide.
struct Cell {
  long long x, y, z;
  bool operator==(const Cell& o) const { return x == o.x && y == o.y && z == o.z; }
};

struct CellHash {
  std::size_t operator()(const Cell& c) const {
    const std::size_t h = static_cast<std::size_t>(c.x) * 73856093u ^
                          static_cast<std::size_t>(c.y) * 19349663u ^
                          static_cast<std::size_t>(c.z) * 83492791u;
    return h;
  }
};

// Welds positions lying within `tolerance` of an earlier welded vertex (in every coordinate)
// into it. Each position is looked up in its own grid cell and the 26 around it, so no
// neighbour within the tolerance is missed.
class Welder {
 public:
  explicit Welder(float tolerance)
      : tolerance(tolerance), cellSize(tolerance > 0.0f ? tolerance : 1.0f) {}

  // The welded index of `p`, adding a new welded vertex to `positions` when none is near.
  std::int32_t weld(const Vec3& p, std::vector<Vec3>& positions) {
    if (!isFinite(p)) {  // no cell for it: it stays a vertex of its own
      positions.push_back(p);
      return static_cast<std::int32_t>(positions.size() - 1);
    }
    const Cell home = cellOf(p);
    for (long long dx = -1; dx <= 1; ++dx) {
      for (long long dy = -1; dy <= 1; ++dy) {
        for (long long dz = -1; dz <= 1; ++dz) {
          const auto found = cells.find(Cell{home.x + dx, home.y + dy, home.z + dz});
          if (found == cells.end()) continue;
          for (std::int32_t candidate : found->second) {
            const Vec3& q = positions[static_cast<std::size_t>(candidate)];
            if (std::fabs(q.x - p.x) <= tolerance && std::fabs(q.y - p.y) <= tolerance &&
                std::fabs(q.z - p.z) <= tolerance) {
              return candidate;
            }
          }
        }
      }
    }
    positions.push_back(p);
    const auto index = static_cast<std::int32_t>(positions.size() - 1);
    cells[home].push_back(index);
    return index;
  }

 private:
  Cell cellOf(const Vec3& p) const {
    return {static_cast<long long>(std::floor(p.x / cellSize)),
            static_cast<long long>(std::floor(p.y / cellSize)),
            static_cast<long long>(std::floor(p.z / cellSize))};
  }

  float tolerance;
  float cellSize;
  std::unordered_map<Cell, std::vector<std::int32_t>, CellHash> cells;
};

// The list position of `corner` in `vertices`, or -1 when it is not one of them.
std::int32_t ownIndex(const MeshVertex* corner, const std::deque<MeshVertex>& vertices) {
  if (!corner) return -1;
  const std::int32_t index = corner->index;
  if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) return -1;
  return &vertices[static_cast<std::size_t>(index)] == corner ? index : -1;
}

// True when the triangle has no area to speak of: its height over its longest side is
// within `tolerance` (exactly zero area when the tolerance is 0).
bool degenerate(const Point& a, const Point& b, const Point& c, double tolerance) {
  const double twiceArea = norm(cross(b - a, c - a));
  const double longest = std::max({norm(b - a), norm(c - b), norm(a - c)});
  return twiceArea <= tolerance * longest;
}

// Angle at corner `p` between the sides towards `q` and `r`, radians (0 for a zero side).
double cornerAngle(const Point& p, const Point& q, const Point& r) {
  const Point u = q - p;
  const Point v = r - p;
  const double lengths = norm(u) * norm(v);
  if (lengths == 0.0) return 0.0;
  return std::acos(std::clamp(dot(u, v) / lengths, -1.0, 1.0));
}

}  // namespace

float weldTolerance(const std::vector<Vec3>& positions) {
  float largest = 0.0f;
  for (const Vec3& p : positions) {
    if (!isFinite(p)) continue;
    largest = std::max({largest, std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
  }
  return 4e-6f * largest;
}

CleanMesh cleanSnapshot(const MeshSnapshot& input) {
  CleanMesh out;
  const float tolerance = weldTolerance(input.positions);

  // Weld every input vertex, in order.
  Welder welder(tolerance);
  out.weldedIndex.reserve(input.positions.size());
  for (const Vec3& p : input.positions) out.weldedIndex.push_back(welder.weld(p, out.positions));

  // Keep the triangles that still span an area after welding.
  const auto inputCount = static_cast<std::int32_t>(input.positions.size());
  for (std::size_t source = 0; source < input.triangles.size(); ++source) {
    const auto& t = input.triangles[source];
    if (std::any_of(t.begin(), t.end(), [&](std::int32_t v) { return v < 0 || v >= inputCount; })) {
      continue;
    }
    const std::array<std::int32_t, 3> corners = {out.weldedIndex[static_cast<std::size_t>(t[0])],
                                                 out.weldedIndex[static_cast<std::size_t>(t[1])],
                                                 out.weldedIndex[static_cast<std::size_t>(t[2])]};
    if (corners[0] == corners[1] || corners[1] == corners[2] || corners[2] == corners[0]) continue;
    const Point a = toPoint(out.positions[static_cast<std::size_t>(corners[0])]);
    const Point b = toPoint(out.positions[static_cast<std::size_t>(corners[1])]);
    const Point c = toPoint(out.positions[static_cast<std::size_t>(corners[2])]);
    if (degenerate(a, b, c, tolerance)) continue;
    out.triangles.push_back(corners);
    out.sourceTriangles.push_back(static_cast<std::int32_t>(source));
  }
  out.normals = blendedVertexNormals(out.positions, out.triangles);
  return out;
}

std::vector<Vec3> blendedVertexNormals(const std::vector<Vec3>& positions,
                                       const std::vector<std::array<std::int32_t, 3>>& triangles) {
  // Corner-angle weighted face normals, each turned to agree with the sum gathered so far at
  // that vertex.
  std::vector<Point> sums(positions.size());
  for (const auto& t : triangles) {
    const Point p[3] = {toPoint(positions[static_cast<std::size_t>(t[0])]),
                        toPoint(positions[static_cast<std::size_t>(t[1])]),
                        toPoint(positions[static_cast<std::size_t>(t[2])])};
    const Point n = cross(p[1] - p[0], p[2] - p[0]);
    const double length = norm(n);
    if (!(length > 0.0) || !std::isfinite(length)) continue;
    const Point unit = (1.0 / length) * n;
    for (int k = 0; k < 3; ++k) {
      const double angle = cornerAngle(p[k], p[(k + 1) % 3], p[(k + 2) % 3]);
      Point& sum = sums[static_cast<std::size_t>(t[static_cast<std::size_t>(k)])];
      sum = sum + ((dot(sum, unit) < 0.0 ? -angle : angle) * unit);
    }
  }
  std::vector<Vec3> normals;
  normals.reserve(sums.size());
  for (const Point& s : sums) {
    const double length = norm(s);
    if (length > 0.0 && std::isfinite(length)) {
      normals.emplace_back(static_cast<float>(s.x / length), static_cast<float>(s.y / length),
                           static_cast<float>(s.z / length));
    } else {
      normals.emplace_back();
    }
  }
  return normals;
}

CleanMesh cleanMeshes(const std::vector<const TriangleMesh*>& meshes) {
  return cleanSnapshot(snapshotOf(meshes));
}

std::vector<Vec3> smoothVertexNormals(const std::deque<MeshVertex>& vertices,
                                      const std::deque<MeshFace>& faces) {
  MeshSnapshot records;
  records.positions.reserve(vertices.size());
  for (const MeshVertex& v : vertices) records.positions.push_back(v.position);
  for (const MeshFace& face : faces) {
    std::array<std::int32_t, 3> corners{};
    bool complete = true;
    for (std::size_t k = 0; k < 3 && complete; ++k) {
      const std::int32_t own = ownIndex(face.corners[k], vertices);
      complete = own >= 0;
      corners[k] = own;
    }
    if (complete) records.triangles.push_back(corners);
  }
  const CleanMesh clean = cleanSnapshot(records);
  std::vector<Vec3> normals;
  normals.reserve(clean.weldedIndex.size());
  for (std::int32_t w : clean.weldedIndex) {
    normals.push_back(clean.normals[static_cast<std::size_t>(w)]);
  }
  return normals;
}

std::vector<std::array<std::int32_t, 2>> openEdges(const CleanMesh& mesh) {
  // Every side of every triangle, smaller index first; a side that occurs once is open.
  std::vector<std::array<std::int32_t, 2>> sides;
  sides.reserve(3 * mesh.triangles.size());
  for (const auto& t : mesh.triangles) {
    for (int k = 0; k < 3; ++k) {
      const std::int32_t a = t[static_cast<std::size_t>(k)];
      const std::int32_t b = t[static_cast<std::size_t>((k + 1) % 3)];
      sides.push_back({std::min(a, b), std::max(a, b)});
    }
  }
  std::sort(sides.begin(), sides.end());
  std::vector<std::array<std::int32_t, 2>> open;
  for (std::size_t i = 0; i < sides.size();) {
    std::size_t j = i;
    while (j < sides.size() && sides[j] == sides[i]) ++j;
    if (j - i == 1) open.push_back(sides[i]);
    i = j;
  }
  return open;
}
