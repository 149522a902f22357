#include "geometry/meshes/clean_mesh.h"
#include "geometry/surfaces/revolution_sweep.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace {

// Two segments through seven points, joined at p[3], as the scene builds its profile.
std::unique_ptr<CompositeCurve> makeCurve(const Vec3 (&p)[7]) {
  auto curve = std::make_unique<CompositeCurve>(
      std::make_unique<BezierSegment>(p[0], p[1], p[2], p[3], 40));
  curve->addSegment(std::make_unique<BezierSegment>(p[3], p[4], p[5], p[6], 40));
  return curve;
}

// The scene's default profile: (10k, 20 sin 7k + 20, 1) and (10k - 10, 20 sin 4k + 20, 1).
std::unique_ptr<CompositeCurve> defaultProfile() {
  Vec3 p[7];
  for (int k = 1; k <= 4; ++k) p[k - 1] = {10.0f * k, float(20 * std::sin(7.0 * k) + 20), 1.0f};
  for (int k = 6; k <= 8; ++k) p[k - 2] = {10.0f * k - 10, float(20 * std::sin(4.0 * k) + 20), 1.0f};
  return makeCurve(p);
}

const Vec3 kAxisStart{1, 1, 1};
const Vec3 kAxisEnd{1, 30, 1};

SweepSettings settingsOf(int rotation, int slice, int samples) {
  SweepSettings s;
  s.rotationAngle = rotation;
  s.sliceAngle = slice;
  s.curveSamples = samples;
  return s;
}

void expectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

int ringOf(const MeshVertex* v, int samples) { return v->index / samples; }

struct SweepRow {
  int rotation, slice, samples;
  int rings;
  bool closed;
  int vertices, faces;
};

class SweepTable : public ::testing::TestWithParam<SweepRow> {};

TEST_P(SweepTable, CountsAndSeam) {
  const SweepRow row = GetParam();
  auto curve = defaultProfile();
  TriangleMesh mesh;
  sweepRevolution(*curve, kAxisStart, kAxisEnd, settingsOf(row.rotation, row.slice, row.samples),
                  mesh);
  EXPECT_EQ(mesh.vertexCount(), row.vertices);
  EXPECT_EQ(mesh.faceCount(), row.faces);
  EXPECT_EQ(mesh.vertexCount(), row.rings * row.samples);

  // A face joins the last ring to ring 0 exactly when the surface is closed.
  bool seam = false;
  for (const MeshFace& f : mesh.faces) {
    bool first = false, last = false;
    for (const MeshVertex* c : f.corners) {
      first |= ringOf(c, row.samples) == 0;
      last |= ringOf(c, row.samples) == row.rings - 1;
    }
    if (first && last && row.rings > 2) seam = true;
  }
  EXPECT_EQ(seam, row.closed);
}

INSTANTIATE_TEST_SUITE_P(RevolutionSweep, SweepTable,
                         ::testing::Values(SweepRow{360, 10, 40, 36, true, 1440, 2808},
                                           SweepRow{360, 25, 40, 15, false, 600, 1092},
                                           SweepRow{350, 10, 40, 36, false, 1440, 2730},
                                           SweepRow{360, 60, 40, 6, true, 240, 468},
                                           SweepRow{10, 5, 40, 3, false, 120, 156},
                                           SweepRow{10, 15, 40, 1, false, 40, 0}),
                         [](const ::testing::TestParamInfo<SweepRow>& info) {
                           return "rotation" + std::to_string(info.param.rotation) + "_slice" +
                                  std::to_string(info.param.slice);
                         });

// Every face edge is shared by two faces running it in opposite directions, except the
// boundary: the two end circles (first and last sample) and, when open, the first and last
// profile. So the sweep leaves no holes, no overlaps and a consistent orientation.
TEST(RevolutionSweep, FacesFormAConsistentlyOrientedStrip) {
  const struct {
    int rotation, slice, samples, rings;
    bool closed;
  } cases[] = {{360, 10, 40, 36, true}, {360, 25, 12, 15, false}, {90, 30, 6, 4, false}};
  auto curve = defaultProfile();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.rotation << "/" << c.slice << "/" << c.samples);
    TriangleMesh mesh;
    sweepRevolution(*curve, kAxisStart, kAxisEnd, settingsOf(c.rotation, c.slice, c.samples), mesh);
    std::map<std::pair<int, int>, int> directed;
    for (const MeshFace& f : mesh.faces) {
      for (int e = 0; e < 3; ++e) {
        ++directed[{f.corners[e]->index, f.corners[(e + 1) % 3]->index}];
      }
    }
    int boundary = 0;
    for (const auto& [edge, uses] : directed) {
      EXPECT_EQ(uses, 1) << edge.first << "-" << edge.second;
      if (!directed.count({edge.second, edge.first})) ++boundary;
    }
    const int circles = 2 * (c.closed ? c.rings : c.rings - 1);
    const int profiles = c.closed ? 0 : 2 * (c.samples - 1);
    EXPECT_EQ(boundary, circles + profiles);
  }
}

// A rebuild reuses the mesh's records; whatever the counts were before, the result must be
// the mesh a fresh sweep gives, with every corner pointing into the mesh's own vertices.
TEST(RevolutionSweep, RebuildingInPlaceMatchesAFreshSweep) {
  auto curve = defaultProfile();
  const SweepSettings sequence[] = {settingsOf(360, 5, 80), settingsOf(10, 5, 6),
                                    settingsOf(360, 10, 40), settingsOf(0, 10, 40),
                                    settingsOf(350, 10, 40), settingsOf(360, 60, 80)};
  TriangleMesh reused;
  for (const SweepSettings& s : sequence) {
    sweepRevolution(*curve, kAxisStart, {9, 30, 1}, s, reused);
    TriangleMesh fresh;
    sweepRevolution(*curve, kAxisStart, {9, 30, 1}, s, fresh);
    ASSERT_EQ(reused.vertexCount(), fresh.vertexCount());
    ASSERT_EQ(reused.faceCount(), fresh.faceCount());
    for (int k = 0; k < fresh.vertexCount(); ++k) {
      EXPECT_EQ(reused.vertices[k].index, k);
      EXPECT_EQ(reused.vertices[k].position, fresh.vertices[k].position);
    }
    for (int f = 0; f < fresh.faceCount(); ++f) {
      const MeshFace& a = reused.faces[f];
      const MeshFace& b = fresh.faces[f];
      for (int c = 0; c < 3; ++c) {
        ASSERT_EQ(a.corners[c], &reused.vertices[b.corners[c]->index]);
      }
      EXPECT_EQ(a.normal, b.normal);
    }
  }
}

TEST(RevolutionSweep, GuardsLeaveAnEmptyMesh) {
  const SweepSettings cases[] = {settingsOf(0, 10, 40), settingsOf(-10, 10, 40),
                                 settingsOf(360, 91, 40), settingsOf(360, 0, 40),
                                 settingsOf(360, -5, 40), settingsOf(360, 10, 4)};
  auto curve = defaultProfile();
  for (const SweepSettings& s : cases) {
    TriangleMesh mesh;
    sweepRevolution(*curve, kAxisStart, kAxisEnd, settingsOf(360, 10, 40), mesh);
    ASSERT_GT(mesh.vertexCount(), 0);
    sweepRevolution(*curve, kAxisStart, kAxisEnd, s, mesh);  // a rebuild clears what was there
    EXPECT_EQ(mesh.vertexCount(), 0) << s.rotationAngle << "/" << s.sliceAngle << "/" << s.curveSamples;
    EXPECT_EQ(mesh.faceCount(), 0);
  }
}

TEST(RevolutionSweep, RingZeroReproducesTheCurveSamples) {
  auto curve = defaultProfile();
  const Vec3 axes[][2] = {{kAxisStart, kAxisEnd}, {{-3, 2, 5}, {7, 9, -4}}, {{4, 4, 0}, {-6, 1, 0}}};
  for (const auto& axis : axes) {
    TriangleMesh mesh;
    sweepRevolution(*curve, axis[0], axis[1], settingsOf(360, 10, 40), mesh);
    for (int i = 0; i < 40; ++i) {
      expectNear(mesh.vertices[i].position, curve->evaluate(float(i) / 39.0f), 1e-4f);
    }
  }
  // Samples run from 0 to 1 inclusive: both curve ends are in ring 0.
  TriangleMesh mesh;
  sweepRevolution(*curve, kAxisStart, kAxisEnd, settingsOf(360, 10, 40), mesh);
  expectNear(mesh.vertices[0].position, curve->segments[0]->controlPoints[0], 1e-4f);
  expectNear(mesh.vertices[39].position, curve->segments[1]->controlPoints[3], 1e-4f);
}

TEST(RevolutionSweep, PointsOnTheAxisStayFixedInEveryRing) {
  // A tilted axis through A along (4, 3, 0); the curve starts and ends on the axis line.
  const Vec3 a{1, 1, 1}, b{5, 4, 1};
  const Vec3 onAxis0 = a + Vec3(4, 3, 0) * 2.0f;
  const Vec3 onAxis1 = a + Vec3(4, 3, 0) * -3.0f;
  const Vec3 p[7] = {onAxis0, {12, 3, 6}, {8, -2, -4}, {0, 0, 3}, {-5, 2, 8}, {-9, -6, 1}, onAxis1};
  auto curve = makeCurve(p);
  TriangleMesh mesh;
  const int m = 9;
  sweepRevolution(*curve, a, b, settingsOf(360, 15, m), mesh);
  ASSERT_EQ(mesh.vertexCount(), 24 * m);
  for (int ring = 0; ring < 24; ++ring) {
    SCOPED_TRACE(ring);
    expectNear(mesh.vertices[ring * m].position, onAxis0, 1e-4f);
    expectNear(mesh.vertices[ring * m + m - 1].position, onAxis1, 1e-4f);
  }
}

// Every vertex of ring j is its curve sample turned by j * slice about the axis.
TEST(RevolutionSweep, RingsAreTheSamplesTurnedAboutTheAxis) {
  auto curve = defaultProfile();
  const Vec3 a{-3, 2, 5}, b{7, 9, -4};
  TriangleMesh mesh;
  const int m = 12;
  sweepRevolution(*curve, a, b, settingsOf(350, 35, m), mesh);
  ASSERT_EQ(mesh.vertexCount(), 11 * m);
  for (int k = 0; k < mesh.vertexCount(); ++k) {
    const Vec3 sample = curve->evaluate(float(double(k % m) / (m - 1)));
    expectNear(mesh.vertices[k].position, rotateAboutAxis(sample, a, b, float(k / m * 35)), 1e-4f);
  }
}

struct TurnCase {
  const char* name;
  Vec3 point;
  float degrees;
  Vec3 aboutZ, aboutX;
};

TEST(RevolutionSweep, ElementaryRotations) {
  const TurnCase cases[] = {
      {"+x by 90", {1, 0, 0}, 90, {0, 1, 0}, {1, 0, 0}},
      {"+y by 90", {0, 1, 0}, 90, {-1, 0, 0}, {0, 0, -1}},
      {"+z by 90", {0, 0, 1}, 90, {0, 0, 1}, {0, 1, 0}},
      {"+y by -90", {0, 1, 0}, -90, {1, 0, 0}, {0, 0, 1}},
      {"(2,3,4) by 180", {2, 3, 4}, 180, {-2, -3, 4}, {2, -3, -4}},
      {"(2,3,4) by 0", {2, 3, 4}, 0, {2, 3, 4}, {2, 3, 4}},
  };
  for (const TurnCase& c : cases) {
    SCOPED_TRACE(c.name);
    expectNear(rotateAboutZ(c.point, c.degrees), c.aboutZ, 1e-5f);
    expectNear(rotateAboutX(c.point, c.degrees), c.aboutX, 1e-5f);
  }
}

struct AngleCase {
  const char* name;
  Vec3 a, b;
  float degrees;
};

TEST(RevolutionSweep, AxisAngle) {
  const AngleCase cases[] = {
      {"vertical, up", {1, 1, 1}, {1, 30, 1}, 90},
      {"vertical, down", {1, 30, 1}, {1, 1, 1}, -90},
      {"x differs by less than 0.0001", {2, 0, 0}, {2.00005f, 5, 0}, 90},
      {"both ends equal", {3, 3, 3}, {3, 3, 3}, -90},
      {"dy = 0 towards +x", {0, 2, 0}, {5, 2, 0}, 0},
      {"dy = 0 towards -x", {5, 2, 0}, {0, 2, 0}, 0},
      {"first quadrant", {0, 0, 0}, {1, 1, 0}, 45},
      {"second quadrant", {0, 0, 0}, {-1, 1, 0}, -225},
      {"third quadrant", {0, 0, 0}, {-1, -1, 0}, 225},
      {"fourth quadrant", {0, 0, 0}, {1, -1, 0}, -405},
      {"z plays no part", {0, 0, -50}, {1, 1, 80}, 45},
  };
  for (const AngleCase& c : cases) {
    SCOPED_TRACE(c.name);
    const float angle = axisAngle(c.a, c.b);
    EXPECT_NEAR(angle, c.degrees, 1e-3f);
    // Apart from the horizontal axis pointing along -x, the angle is the xy direction of b - a.
    const float dx = c.b.x - c.a.x, dy = c.b.y - c.a.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    if (len > 0 && !(dy == 0 && dx < 0)) {
      const Turn t = turnOf(angle);
      EXPECT_NEAR(t.c, dx / len, 1e-3f);
      EXPECT_NEAR(t.s, dy / len, 1e-3f);
    }
  }
}

// Turning about an axis along +x, through A: y' = y cos + z sin, z' = z cos - y sin relative
// to A. A horizontal axis pointing along -x turns the same way, because its angle is 0.
TEST(RevolutionSweep, RotateAboutAxisDirection) {
  const Vec3 a{2, 3, 4};
  const Vec3 alongPlusX = a + Vec3(5, 0, 0);
  const Vec3 alongMinusX = a - Vec3(5, 0, 0);
  const Vec3 p = a + Vec3(7, 0, 5);
  for (const float theta : {30.0f, 90.0f, 200.0f}) {
    const float r = theta * 3.1415926f / 180.0f;
    const Vec3 expected = a + Vec3(7, 5 * std::sin(r), 5 * std::cos(r));
    expectNear(rotateAboutAxis(p, a, alongPlusX, theta), expected, 1e-4f);
    expectNear(rotateAboutAxis(p, a, alongMinusX, theta), expected, 1e-4f);
  }
  // About the vertical axis x = 1, z = 1 (pointing up) a point keeps its height and its
  // distance from the axis; a quarter turn carries +x to +z.
  const Vec3 q{11, 7, 1};
  for (const float theta : {10.0f, 90.0f, 350.0f}) {
    const Vec3 turned = rotateAboutAxis(q, kAxisStart, kAxisEnd, theta);
    EXPECT_NEAR(turned.y, 7, 1e-4f);
    EXPECT_NEAR(std::hypot(turned.x - 1, turned.z - 1), 10, 1e-4f);
  }
  const Vec3 quarter = rotateAboutAxis(q, kAxisStart, kAxisEnd, 90);
  expectNear(quarter, {1, 7, 11}, 1e-4f);
}

}  // namespace

namespace {

TEST(RevolutionSweep, CleanedDefaultSurfaceIsOpenOnlyAlongTheTwoProfileEnds) {
  const auto curve = defaultProfile();
  TriangleMesh mesh;
  sweepRevolution(*curve, kAxisStart, kAxisEnd, settingsOf(360, 10, 40), mesh);
  const CleanMesh clean = cleanMeshes({&mesh});
  // Nothing to weld or drop: the seam faces already join the last ring to ring 0.
  ASSERT_EQ(clean.vertexCount(), 1440);
  EXPECT_EQ(clean.triangleCount(), 2808);
  // The sample along the profile (0..39) of each welded vertex.
  std::vector<int> sampleOf(clean.positions.size(), -1);
  for (std::size_t k = 0; k < clean.weldedIndex.size(); ++k) {
    sampleOf[static_cast<std::size_t>(clean.weldedIndex[k])] = static_cast<int>(k % 40);
  }
  // One open ring of 36 edges at each end of the profile, none anywhere else.
  const auto open = openEdges(clean);
  EXPECT_EQ(open.size(), 72u);
  int atStart = 0, atEnd = 0;
  for (const auto& e : open) {
    const int a = sampleOf[static_cast<std::size_t>(e[0])];
    const int b = sampleOf[static_cast<std::size_t>(e[1])];
    EXPECT_EQ(a, b) << "open edge across the profile";
    atStart += a == 0 && b == 0;
    atEnd += a == 39 && b == 39;
  }
  EXPECT_EQ(atStart, 36);
  EXPECT_EQ(atEnd, 36);
}

}  // namespace
