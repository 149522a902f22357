#include "geometry/meshes/crease_split.h"

#include "geometry/meshes/outward_orientation.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

namespace {

// One corner of one triangle: its normal and weight before grouping.
struct Corner {
  Vec3 normal;        // unit, on the triangle's front side
  float weight = 0;   // the corner's angle, radians
  bool exact = false; // the normal is the surface's, not the triangle's
  std::int32_t group = -1;
};

// Angle at corner `p` between the sides towards `q` and `r`, radians (0 for a zero side).
float cornerAngle(const Vec3& p, const Vec3& q, const Vec3& r) {
  const Vec3 u = q - p;
  const Vec3 v = r - p;
  const double lengths = static_cast<double>(length(u)) * static_cast<double>(length(v));
  if (!(lengths > 0.0)) return 0.0f;
  const double c = static_cast<double>(dot(u, v)) / lengths;
  return static_cast<float>(std::acos(std::fmax(-1.0, std::fmin(1.0, c))));
}

// `v` made unit length, or zero when it has no direction.
Vec3 unitOrZero(const Vec3& v) {
  const float l = length(v);
  if (!(l > 0.0f) || !std::isfinite(l)) return Vec3{};
  return v * (1.0f / l);
}

}  // namespace

CleanMesh splitAtCreases(const CleanMesh& oriented, const MeshSnapshot& input,
                         const std::vector<Vec3>& exactNormals, float creaseDegrees) {
  const std::size_t triangleCount = oriented.triangles.size();
  const bool haveExact = exactNormals.size() == input.positions.size();

  // 1. Every corner's normal: the exact one of its input vertex, turned with its triangle.
  std::vector<Corner> corners(3 * triangleCount);
  std::vector<Vec3> faceNormals(triangleCount);
  for (std::size_t k = 0; k < triangleCount; ++k) {
    const auto& t = oriented.triangles[k];
    const Vec3 a = oriented.positions[static_cast<std::size_t>(t[0])];
    const Vec3 b = oriented.positions[static_cast<std::size_t>(t[1])];
    const Vec3 c = oriented.positions[static_cast<std::size_t>(t[2])];
    const Vec3 face = windingNormal(a, b, c);
    faceNormals[k] = face;
    std::array<std::int32_t, 3> source{-1, -1, -1};
    bool turned = false;
    if (k < oriented.sourceTriangles.size()) {
      source = input.triangles[static_cast<std::size_t>(oriented.sourceTriangles[k])];
      // orientOutward turns a triangle by swapping its last two corners.
      turned = oriented.weldedIndex[static_cast<std::size_t>(source[1])] != t[1];
      if (turned) std::swap(source[1], source[2]);
    }
    const Vec3 p[3] = {a, b, c};
    for (std::size_t j = 0; j < 3; ++j) {
      Corner& corner = corners[3 * k + j];
      corner.weight = cornerAngle(p[j], p[(j + 1) % 3], p[(j + 2) % 3]);
      Vec3 exact;
      if (haveExact && source[j] >= 0) exact = unitOrZero(exactNormals[static_cast<std::size_t>(source[j])]);
      corner.exact = exact != Vec3{};
      corner.normal = !corner.exact ? face : (turned ? exact * -1.0f : exact);
    }
  }

  // The exact normals may be given on either side of the surface: they are taken on the side
  // most of the area's triangles face.
  double agreement = 0.0;
  for (std::size_t k = 0; k < triangleCount; ++k) {
    const auto& t = oriented.triangles[k];
    const double area = length(cross(oriented.positions[static_cast<std::size_t>(t[1])] - oriented.positions[static_cast<std::size_t>(t[0])],
                                      oriented.positions[static_cast<std::size_t>(t[2])] - oriented.positions[static_cast<std::size_t>(t[0])]));
    for (std::size_t j = 0; j < 3; ++j) {
      if (!corners[3 * k + j].exact) continue;
      agreement += area * static_cast<double>(dot(corners[3 * k + j].normal, faceNormals[k]));
    }
  }
  if (agreement < 0.0) {
    for (Corner& corner : corners)
      if (corner.exact) corner.normal = corner.normal * -1.0f;
  }

  // 2. The corners around each welded vertex (compressed rows).
  const std::size_t vertexCount = oriented.positions.size();
  std::vector<std::uint32_t> start(vertexCount + 1, 0);
  for (const auto& t : oriented.triangles)
    for (std::int32_t v : t) ++start[static_cast<std::size_t>(v) + 1];
  for (std::size_t v = 0; v < vertexCount; ++v) start[v + 1] += start[v];
  std::vector<std::uint32_t> around(3 * triangleCount);
  {
    std::vector<std::uint32_t> fill(start.begin(), start.end() - 1);
    for (std::size_t k = 0; k < triangleCount; ++k)
      for (std::size_t j = 0; j < 3; ++j)
        around[fill[static_cast<std::size_t>(oriented.triangles[k][j])]++] = static_cast<std::uint32_t>(3 * k + j);
  }

  // 3. Per vertex, groups of corners within the crease angle of the group's mean; each group
  //    one vertex of the result.
  const float within = std::cos(creaseDegrees * 3.14159265f / 180.0f);
  CleanMesh out;
  out.positions.reserve(vertexCount);
  out.normals.reserve(vertexCount);
  std::vector<std::int32_t> cornerVertex(3 * triangleCount, -1);
  std::vector<Vec3> sums;
  std::vector<std::int32_t> groupVertex;
  for (std::size_t v = 0; v < vertexCount; ++v) {
    sums.clear();
    for (std::uint32_t r = start[v]; r < start[v + 1]; ++r) {
      Corner& corner = corners[around[r]];
      for (std::size_t g = 0; g < sums.size() && corner.group < 0; ++g) {
        if (dot(unitOrZero(sums[g]), corner.normal) >= within) corner.group = static_cast<std::int32_t>(g);
      }
      if (corner.group < 0) {
        corner.group = static_cast<std::int32_t>(sums.size());
        sums.emplace_back();
      }
      // A corner without area still counts a little, so that no group sums to nothing.
      sums[static_cast<std::size_t>(corner.group)] += corner.normal * (corner.weight + 1e-6f);
    }
    // A group's vertex is made when a corner first takes it, so none is left unused.
    groupVertex.assign(sums.size(), -1);
    for (std::uint32_t r = start[v]; r < start[v + 1]; ++r) {
      const std::uint32_t c = around[r];
      const Corner& corner = corners[c];
      const Vec3 face = faceNormals[c / 3];
      Vec3 normal = unitOrZero(sums[static_cast<std::size_t>(corner.group)]);
      if (normal == Vec3{}) normal = corner.normal;
      std::int32_t& shared = groupVertex[static_cast<std::size_t>(corner.group)];
      // No vertex normal faces away from a triangle that uses it: such a corner gets a vertex
      // of its own.
      const bool against = face != Vec3{} && !(dot(normal, face) > 0.0f);
      if (against || shared < 0) {
        const auto made = static_cast<std::int32_t>(out.positions.size());
        out.positions.push_back(oriented.positions[v]);
        out.normals.push_back(!against ? normal : dot(corner.normal, face) > 0.0f ? corner.normal : face);
        if (!against) shared = made;
        cornerVertex[c] = made;
      } else {
        cornerVertex[c] = shared;
      }
    }
  }

  // 4. The triangles over the new vertices.
  out.triangles.reserve(triangleCount);
  for (std::size_t k = 0; k < triangleCount; ++k)
    out.triangles.push_back({cornerVertex[3 * k], cornerVertex[3 * k + 1], cornerVertex[3 * k + 2]});
  return out;
}
