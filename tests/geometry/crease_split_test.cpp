#include "geometry/meshes/crease_split.h"

#include "geometry/meshes/outward_orientation.h"

#include <gtest/gtest.h>

#include "corner_normals.h"

#include <array>
#include <cmath>
#include <vector>

namespace {

// Appends the quad a, b, c, d (wound as given) with four vertices of its own, as a patch
// seam gives them.
void addQuad(MeshSnapshot& mesh, const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d) {
  const auto k = static_cast<std::int32_t>(mesh.positions.size());
  mesh.positions.insert(mesh.positions.end(), {a, b, c, d});
  mesh.triangles.push_back({k, k + 1, k + 2});
  mesh.triangles.push_back({k, k + 2, k + 3});
}

// The unit cube's six faces, each wound outward or (inward) all turned.
MeshSnapshot cube(bool inward = false) {
  const Vec3 p[8] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}};
  const int faces[6][4] = {{0, 3, 2, 1}, {4, 5, 6, 7}, {0, 1, 5, 4}, {2, 3, 7, 6}, {1, 2, 6, 5}, {0, 4, 7, 3}};
  MeshSnapshot mesh;
  for (const auto& f : faces) {
    if (inward) {
      addQuad(mesh, p[f[0]], p[f[3]], p[f[2]], p[f[1]]);
    } else {
      addQuad(mesh, p[f[0]], p[f[1]], p[f[2]], p[f[3]]);
    }
  }
  return mesh;
}

// The mesh as the exports prepare it: welded, turned outward, split at creases.
CleanMesh prepared(const MeshSnapshot& mesh, const std::vector<Vec3>& exact) {
  CleanMesh clean = cleanSnapshot(mesh);
  orientOutward(clean);
  return splitAtCreases(clean, mesh, exact);
}

TEST(CreaseSplit, TheCubesCornersCarryTheirFacesNormalsWithAndWithoutExactNormals) {
  for (const bool inward : {false, true}) {
    SCOPED_TRACE(inward ? "wound inward" : "wound outward");
    const MeshSnapshot mesh = cube(inward);
    // The exact normals of the flat faces, on the side each face's winding faces.
    std::vector<Vec3> exact;
    for (std::size_t q = 0; q < 6; ++q) {
      const auto& t = mesh.triangles[2 * q];
      const Vec3 n = windingNormal(mesh.positions[static_cast<std::size_t>(t[0])],
                                   mesh.positions[static_cast<std::size_t>(t[1])],
                                   mesh.positions[static_cast<std::size_t>(t[2])]);
      exact.insert(exact.end(), 4, n);
    }
    for (const std::vector<Vec3>& given : {exact, std::vector<Vec3>{}}) {
      const CleanMesh out = prepared(mesh, given);
      // Four vertices per face (the eight corners split three ways, no more), outward.
      EXPECT_EQ(out.positions.size(), 24u);
      EXPECT_EQ(out.triangles.size(), 12u);
      EXPECT_LT(worstCornerDegrees(out), 1e-3f);
      EXPECT_GT(signedVolume(out.positions, out.triangles), 0.99);
      for (std::size_t v = 0; v < out.positions.size(); ++v) {
        const Vec3 fromCentre = out.positions[v] - Vec3(0.5f, 0.5f, 0.5f);
        EXPECT_GT(dot(out.normals[v], fromCentre), 0.0f) << v;
      }
    }
  }
}

TEST(CreaseSplit, FacesMeetingBelowTheCreaseAngleShareOneNormalAndAboveItSplit) {
  // Two unit quads hinged along the x axis, the second turned up by `degrees`.
  struct Case {
    float degrees;
    std::size_t vertices;  // 6 shared along the hinge, 8 split
  };
  for (const Case c : {Case{10.0f, 6}, Case{29.0f, 6}, Case{31.0f, 8}, Case{90.0f, 8}}) {
    SCOPED_TRACE(c.degrees);
    const float r = c.degrees * static_cast<float>(M_PI) / 180.0f;
    MeshSnapshot mesh;
    addQuad(mesh, {0, -1, 0}, {1, -1, 0}, {1, 0, 0}, {0, 0, 0});
    addQuad(mesh, {0, 0, 0}, {1, 0, 0}, {1, std::cos(r), std::sin(r)}, {0, std::cos(r), std::sin(r)});
    const CleanMesh out = prepared(mesh, {});
    EXPECT_EQ(out.positions.size(), c.vertices);
    if (c.vertices == 6) {
      EXPECT_NEAR(worstCornerDegrees(out), c.degrees / 2.0f, 0.5f);  // the hinge shares the mean
    } else {
      EXPECT_LT(worstCornerDegrees(out), 1e-3f);
    }
  }
}

TEST(CreaseSplit, ExactNormalsAreKeptAndTurnedWithTheirTriangle) {
  // A quad whose exact normals lean 20 degrees off its face (a curved surface's), once as it
  // is and once with its winding against the rest of its piece (the second quad is wound the
  // other way, so orientation turns one of the two).
  const float lean = 20.0f * static_cast<float>(M_PI) / 180.0f;
  const Vec3 leaning{std::sin(lean), 0.0f, std::cos(lean)};
  MeshSnapshot mesh;
  addQuad(mesh, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0});   // faces +z
  addQuad(mesh, {1, 0, 0}, {1, 1, 0}, {2, 1, 0}, {2, 0, 0});   // faces -z
  std::vector<Vec3> exact(4, leaning);
  exact.insert(exact.end(), 4, leaning * -1.0f);
  const CleanMesh out = prepared(mesh, exact);
  // One surface, one side: every normal is the leaning one (or its opposite), unchanged.
  const float side = out.normals[0].z > 0.0f ? 1.0f : -1.0f;
  for (const Vec3& n : out.normals) {
    EXPECT_NEAR(n.x, side * leaning.x, 1e-5f);
    EXPECT_NEAR(n.z, side * leaning.z, 1e-5f);
  }
  EXPECT_EQ(out.positions.size(), 6u);  // welded along the shared edge
}

TEST(CreaseSplit, ANormalAgainstItsFaceGetsAVertexOfItsOwn) {
  // A fan of four triangles around the origin; the exact normal of the origin points against
  // the last triangle (a fold at a lip), which keeps its own vertex with a normal facing it.
  MeshSnapshot mesh;
  mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, 0}, {0, -1, 0}, {1, 0, 0}};
  mesh.triangles = {{0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {5, 6, 7}};
  std::vector<Vec3> exact(mesh.positions.size(), Vec3{0, 0, 1});
  exact[5] = Vec3{0, 0, -1};
  const CleanMesh out = prepared(mesh, exact);
  for (const auto& t : out.triangles) {
    const Vec3 face = windingNormal(out.positions[static_cast<std::size_t>(t[0])],
                                    out.positions[static_cast<std::size_t>(t[1])],
                                    out.positions[static_cast<std::size_t>(t[2])]);
    for (std::int32_t v : t) EXPECT_GT(dot(out.normals[static_cast<std::size_t>(v)], face), 0.0f);
  }
  // The origin: one vertex for the three agreeing triangles, one for the folded one.
  int origins = 0;
  for (const Vec3& p : out.positions) origins += p == Vec3{} ? 1 : 0;
  EXPECT_EQ(origins, 2);
}

}  // namespace
