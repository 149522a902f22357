#include "geometry/meshes/export_object.h"

#include "geometry/meshes/clean_mesh.h"
#include "geometry/meshes/outward_orientation.h"
#include "geometry/surfaces/surface_samples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

// The revolution scene's default profile with both ends moved onto the vertical axis through
// (1, 1, 1): turned a full turn it encloses a solid.
std::unique_ptr<CompositeCurve> closedProfile() {
  Vec3 p[7];
  for (int k = 1; k <= 4; ++k) p[k - 1] = {10.0f * k, float(20 * std::sin(7.0 * k) + 20), 1.0f};
  for (int k = 6; k <= 8; ++k) p[k - 2] = {10.0f * k - 10, float(20 * std::sin(4.0 * k) + 20), 1.0f};
  p[0] = {1.0f, -10.0f, 1.0f};
  p[6] = {1.0f, 70.0f, 1.0f};
  auto curve = std::make_unique<CompositeCurve>(std::make_unique<BezierSegment>(p[0], p[1], p[2], p[3], 40));
  curve->addSegment(std::make_unique<BezierSegment>(p[3], p[4], p[5], p[6], 40));
  return curve;
}

const Vec3 kAxisStart{1, 1, 1};
const Vec3 kAxisEnd{1, 30, 1};

SweepSettings settingsOf(int rotation, int slice, int samples = 40) {
  SweepSettings s;
  s.rotationAngle = rotation;
  s.sliceAngle = slice;
  s.curveSamples = samples;
  return s;
}

TEST(ExportRingAngles, RingsOfTheSliceAndOneAtTheRotationAngleOrAJoinedFullTurn) {
  struct Case {
    int rotation, slice;
    std::size_t rings;
    float last;
    bool closed;
  };
  const Case cases[] = {
      {360, 10, 36, 350.0f, true},  // as the drawn sweep
      {360, 7, 52, 357.0f, true},   // the drawn sweep's 3-degree gap is joined
      {100, 7, 16, 100.0f, false},  // 0 .. 98, then 100 exactly
      {98, 7, 15, 98.0f, false},    // 98 is a ring of both
      {350, 10, 36, 350.0f, false},
      {10, 5, 3, 10.0f, false},
      {400, 10, 36, 350.0f, true},  // more than a turn is a turn
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rotation << " by " << c.slice);
    bool closed = false;
    const std::vector<float> rings = exportRingAngles(settingsOf(c.rotation, c.slice), closed);
    ASSERT_EQ(rings.size(), c.rings);
    EXPECT_EQ(rings.front(), 0.0f);
    EXPECT_EQ(rings.back(), c.last);
    EXPECT_EQ(closed, c.closed);
  }
  bool closed = true;
  for (const SweepSettings& refused : {settingsOf(0, 10), settingsOf(360, 0), settingsOf(360, 91), settingsOf(360, 10, 4)}) {
    EXPECT_TRUE(exportRingAngles(refused, closed).empty());
    EXPECT_FALSE(closed);
  }
}

TEST(RevolutionExportObject, AFullTurnAtSliceSevenIsWatertightAndSharesTheDrawnRings) {
  const auto curve = closedProfile();
  const SweepSettings settings = settingsOf(360, 7);
  const ExportObject object = revolutionExportObject("Surface of revolution", *curve, kAxisStart, kAxisEnd, settings);
  EXPECT_EQ(object.name, "Surface of revolution");
  ASSERT_EQ(object.mesh.positions.size(), 52u * 40u);
  ASSERT_EQ(object.normals.size(), object.mesh.positions.size());
  // The drawn sweep's rings are the export's, vertex for vertex.
  TriangleMesh drawn;
  sweepRevolution(*curve, kAxisStart, kAxisEnd, settings, drawn);
  ASSERT_EQ(drawn.vertices.size(), object.mesh.positions.size());
  for (std::size_t v = 0; v < drawn.vertices.size(); ++v) EXPECT_EQ(drawn.vertices[v].position, object.mesh.positions[v]);
  // Welded, nothing stays open (the drawn mesh leaves its seam and its gap open).
  CleanMesh clean = cleanSnapshot(object.mesh);
  EXPECT_TRUE(openEdges(clean).empty());
  EXPECT_FALSE(openEdges(cleanMeshes({&drawn})).empty());
  orientOutward(clean);
  EXPECT_GT(signedVolume(clean.positions, clean.triangles), 0.0);
  // Every exact normal is a unit vector on one side of the triangles that span an area (the
  // slivers at the poles go when welded), the same side everywhere.
  float side = 0.0f;
  for (const std::int32_t kept : cleanSnapshot(object.mesh).sourceTriangles) {
    const auto& t = object.mesh.triangles[static_cast<std::size_t>(kept)];
    const Vec3 face = windingNormal(object.mesh.positions[static_cast<std::size_t>(t[0])],
                                    object.mesh.positions[static_cast<std::size_t>(t[1])],
                                    object.mesh.positions[static_cast<std::size_t>(t[2])]);
    for (std::int32_t v : t) {
      const Vec3& n = object.normals[static_cast<std::size_t>(v)];
      EXPECT_NEAR(length(n), 1.0f, 1e-5f);
      if (side == 0.0f) side = dot(n, face) > 0.0f ? 1.0f : -1.0f;
      EXPECT_GT(side * dot(n, face), 0.0f) << "vertex " << v;
    }
  }
}

TEST(RevolutionExportObject, APartTurnEndsExactlyAtTheRotationAngle) {
  const auto curve = closedProfile();
  const ExportObject object = revolutionExportObject("", *curve, kAxisStart, kAxisEnd, settingsOf(100, 7));
  ASSERT_EQ(object.mesh.positions.size(), 16u * 40u);
  for (int i = 0; i < 40; ++i) {
    const Vec3 sample = curve->evaluate(static_cast<float>(i / 39.0));
    const Vec3 end = rotateAboutAxis(sample, kAxisStart, kAxisEnd, 100.0f);
    const Vec3& got = object.mesh.positions[static_cast<std::size_t>(15 * 40 + i)];
    EXPECT_NEAR(got.x, end.x, 1e-4f);
    EXPECT_NEAR(got.y, end.y, 1e-4f);
    EXPECT_NEAR(got.z, end.z, 1e-4f);
  }
  // Two triangles per sample pair between neighbouring rings, no join back to ring 0.
  EXPECT_EQ(object.mesh.triangles.size(), 2u * 15u * 39u);
}

TEST(PatchesExportObject, TheCopiedPatchesGiveTheNormalsThePatchesThemselvesGive) {
  // Two domes of different samples; the copies are all the export keeps of them.
  std::array<Vec3, 32> points{};
  for (int k = 0; k < 16; ++k) {
    const int r = k / 4, c = k % 4;
    const float raised = (r == 1 || r == 2) && (c == 1 || c == 2) ? 2.0f : 0.0f;
    points[static_cast<std::size_t>(k)] = {float(c), raised, float(r)};
    points[static_cast<std::size_t>(16 + k)] = {float(c) + 3.0f, -raised, float(r)};
  }
  std::vector<std::unique_ptr<BezierPatch>> patches;
  for (int p = 0; p < 2; ++p) {
    std::array<Vec3*, 16> refs{};
    for (int k = 0; k < 16; ++k) refs[static_cast<std::size_t>(k)] = &points[static_cast<std::size_t>(16 * p + k)];
    patches.push_back(std::make_unique<BezierPatch>(refs));
    patches.back()->uSamples = 5 + p;
    patches.back()->vSamples = 7;
    patches.back()->tessellate();
  }
  ExportObject object = patchesExportObject("Domes", {patches[0].get(), patches[1].get()});
  EXPECT_EQ(object.name, "Domes");
  ASSERT_EQ(object.mesh.positions.size(), 5u * 7u + 6u * 7u);
  EXPECT_TRUE(object.normals.empty());  // worked out later, from the copies
  points = {};                            // the scene moves on; the copies stay
  for (auto& patch : patches) patch->tessellate();
  const std::vector<Vec3> normals = exactNormalsOf(object);
  ASSERT_EQ(normals.size(), object.mesh.positions.size());
  // As the patches gave them before the points moved.
  for (int k = 0; k < 16; ++k) {
    const int r = k / 4, c = k % 4;
    const float raised = (r == 1 || r == 2) && (c == 1 || c == 2) ? 2.0f : 0.0f;
    points[static_cast<std::size_t>(k)] = {float(c), raised, float(r)};
    points[static_cast<std::size_t>(16 + k)] = {float(c) + 3.0f, -raised, float(r)};
  }
  std::vector<SurfaceSample> samples;
  std::size_t v = 0;
  for (const auto& patch : patches) {
    patchSurfaceSamples(*patch, samples);
    for (const SurfaceSample& sample : samples) EXPECT_EQ(normals[v++], sample.normal) << v;
  }
  // A mesh that does not hold what the copies say has no exact normals.
  object.mesh.positions.pop_back();
  EXPECT_TRUE(exactNormalsOf(object).empty());
}

}  // namespace
