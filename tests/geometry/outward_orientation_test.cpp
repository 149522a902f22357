#include "geometry/meshes/outward_orientation.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

namespace {

using Triangle = std::array<std::int32_t, 3>;

// A unit cube at `origin`, two triangles a face, all wound outward (counter-clockwise seen
// from outside).
void addCube(CleanMesh& mesh, const Vec3& origin) {
  const auto base = static_cast<std::int32_t>(mesh.positions.size());
  for (int i = 0; i < 8; ++i) {
    mesh.positions.push_back(origin + Vec3(static_cast<float>(i & 1), static_cast<float>((i >> 1) & 1),
                                           static_cast<float>((i >> 2) & 1)));
  }
  const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                           {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
  for (const auto& q : quads) {
    mesh.triangles.push_back({base + q[0], base + q[1], base + q[2]});
    mesh.triangles.push_back({base + q[0], base + q[2], base + q[3]});
  }
}

void turn(Triangle& t) { std::swap(t[1], t[2]); }

// Unit normal of triangle `t` of `mesh` from its winding.
Vec3 normalOf(const CleanMesh& mesh, const Triangle& t) {
  return windingNormal(mesh.positions[static_cast<std::size_t>(t[0])],
                       mesh.positions[static_cast<std::size_t>(t[1])],
                       mesh.positions[static_cast<std::size_t>(t[2])]);
}

TEST(OutwardOrientation, ClosedPiecesEndOutwardHoweverTheyWereWound) {
  struct Case {
    const char* what;
    std::vector<int> turned;  // triangles of the first cube turned before orienting
    bool secondCube;          // a second cube, apart, wound inward
  };
  const Case cases[] = {
      {"outward already", {}, false},
      {"inside out", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, false},
      {"patches wound either way", {2, 3, 6, 7, 10}, false},
      {"two pieces, one inside out", {}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CleanMesh mesh;
    addCube(mesh, {0, 0, 0});
    for (int i : c.turned) turn(mesh.triangles[static_cast<std::size_t>(i)]);
    if (c.secondCube) {
      addCube(mesh, {5, 0, 0});
      for (std::size_t i = 12; i < 24; ++i) turn(mesh.triangles[i]);
    }
    const int expectedTurns = c.secondCube ? 12 : static_cast<int>(c.turned.size());
    EXPECT_EQ(orientOutward(mesh), expectedTurns);
    const std::size_t pieces = c.secondCube ? 2 : 1;
    EXPECT_NEAR(signedVolume(mesh.positions, mesh.triangles), static_cast<double>(pieces), 1e-9);
    // Every normal points away from its cube's centre, the vertex normals as well.
    for (std::size_t i = 0; i < mesh.triangles.size(); ++i) {
      const Vec3 centre = i < 12 ? Vec3(0.5f, 0.5f, 0.5f) : Vec3(5.5f, 0.5f, 0.5f);
      const Triangle& t = mesh.triangles[i];
      EXPECT_GT(dot(normalOf(mesh, t), mesh.positions[static_cast<std::size_t>(t[0])] - centre), 0.0f) << i;
    }
    for (std::size_t v = 0; v < mesh.positions.size(); ++v) {
      const Vec3 centre = v < 8 ? Vec3(0.5f, 0.5f, 0.5f) : Vec3(5.5f, 0.5f, 0.5f);
      EXPECT_GT(dot(mesh.normals[v], mesh.positions[v] - centre), 0.0f) << v;
    }
  }
}

TEST(OutwardOrientation, AnOpenSurfaceKeepsTheSideMostOfItFaces) {
  // A 3 x 1 strip of squares in z = 0 facing -z, the middle square's triangles turned.
  CleanMesh mesh;
  for (int x = 0; x <= 3; ++x) {
    mesh.positions.emplace_back(static_cast<float>(x), 0.0f, 0.0f);
    mesh.positions.emplace_back(static_cast<float>(x), 1.0f, 0.0f);
  }
  for (std::int32_t x = 0; x < 3; ++x) {
    const std::int32_t a = 2 * x, b = 2 * x + 2, c = 2 * x + 3, d = 2 * x + 1;
    mesh.triangles.push_back({a, c, b});  // (b - a) x (c - a) along -z
    mesh.triangles.push_back({a, d, c});
  }
  turn(mesh.triangles[2]);
  turn(mesh.triangles[3]);
  EXPECT_EQ(orientOutward(mesh), 2);
  for (const Triangle& t : mesh.triangles) EXPECT_FLOAT_EQ(normalOf(mesh, t).z, -1.0f);
  for (const Vec3& n : mesh.normals) EXPECT_FLOAT_EQ(n.z, -1.0f);
}

TEST(OutwardOrientation, APieceWithAnEdgeOfThreeFacesIsLeftAsItIs) {
  // Three triangles on one edge: no consistent side, so nothing is turned.
  CleanMesh mesh;
  mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}};
  mesh.triangles = {{0, 1, 2}, {0, 1, 3}, {1, 0, 4}};
  const std::vector<Triangle> before = mesh.triangles;
  EXPECT_EQ(orientOutward(mesh), 0);
  EXPECT_EQ(mesh.triangles, before);
}

TEST(OutwardOrientation, WindingNormalAndVolumeOfSmallCases) {
  EXPECT_EQ(windingNormal({0, 0, 0}, {1, 0, 0}, {0, 1, 0}), Vec3(0, 0, 1));
  EXPECT_EQ(windingNormal({0, 0, 0}, {1, 0, 0}, {2, 0, 0}), Vec3());
  const std::vector<Vec3> tetra = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  EXPECT_NEAR(signedVolume(tetra, {{0, 2, 1}, {0, 1, 3}, {0, 3, 2}, {1, 2, 3}}), 1.0 / 6.0, 1e-12);
  EXPECT_NEAR(signedVolume(tetra, {{0, 1, 2}, {0, 3, 1}, {0, 2, 3}, {1, 3, 2}}), -1.0 / 6.0, 1e-12);
}

}  // namespace
