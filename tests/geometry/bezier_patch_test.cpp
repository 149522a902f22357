/*
 * Checks the bicubic patch in two layers: evaluate() against known corners and an independent
 * Bernstein sum, then the tessellated mesh against evaluate(). A patch holds pointers to sixteen
 * points that a Grid owns, so the Grid must outlive it, and moving a point changes evaluate() at
 * once. The mesh is a stored result: the constructor builds it, and later changes to points,
 * references or sample counts reach it only through tessellate().
 */
#include "geometry/surfaces/bezier_patch.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <random>

namespace {

// Sixteen points owned by the test, handed to patches by reference.
struct Grid {
  Vec3 points[16];
  // The pointers lead into this very Grid; a copied Grid has points of its own and needs its own
  // refs().
  std::array<Vec3*, 16> refs() {
    std::array<Vec3*, 16> r;
    for (int k = 0; k < 16; ++k) r[k] = &points[k];
    return r;
  }
  // Points lie row by row: row 1, column 2 is points[6].
  Vec3& at(int row, int column) { return points[4 * row + column]; }
};

// The flat patch P(r, c) = (c, 0, r).
Grid flatGrid() {
  Grid g;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) g.at(r, c) = {float(c), 0.0f, float(r)};
  return g;
}

// The generator is passed by reference so that successive grids differ, while the fixed seeds keep
// runs repeatable.
Grid randomGrid(std::mt19937& rng, float range) {
  std::uniform_real_distribution<float> coordinate(-range, range);
  Grid g;
  for (Vec3& p : g.points) p = {coordinate(rng), coordinate(rng), coordinate(rng)};
  return g;
}

// Weight i of the cubic Bernstein basis, for i from 0 to 3. At t = 0.5 the weights are 1/8, 3/8,
// 3/8 and 1/8. Doubles keep the reference's rounding well below that of the floats it checks.
double bernstein(int i, double t) {
  const double s = 1.0 - t;
  switch (i) {
    case 0: return s * s * s;
    case 1: return 3 * t * s * s;
    case 2: return 3 * t * t * s;
    default: return t * t * t;
  }
}

TEST(Lerp4, CornersAndCentre) {
  // The centre is the mean of the four corners: x is (1 + 5 - 2 + 0) / 4 = 1.
  const Vec3 s{1, 2, 3}, r{5, 0, -1}, p{-2, 4, 8}, q{0, 0, 10};
  const struct {
    float u, v;
    Vec3 expected;
  } cases[] = {
      {0, 0, s},
      {1, 0, r},
      {0, 1, p},
      {1, 1, q},
      {0.5f, 0.5f, {1, 1.5f, 5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.u << ", " << c.v);
    EXPECT_EQ(lerp4(s, r, p, q, c.u, c.v), c.expected);
  }
}

TEST(BezierPatch, CornersOfTheParameterSquareAreCornerControlPoints) {
  std::mt19937 rng(5);
  Grid g = randomGrid(rng, 10.0f);
  const BezierPatch patch(g.refs());
  const struct {
    float u, v;
    int row, column;
  } cases[] = {{0, 0, 0, 0}, {1, 0, 3, 0}, {0, 1, 0, 3}, {1, 1, 3, 3}};
  // u runs along the rows and v along the columns, so (1, 0) is row 3, column 0. The comparison is
  // exact: no rounding is allowed at the corners.
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.u << ", " << c.v);
    EXPECT_EQ(patch.evaluate(c.u, c.v), g.at(c.row, c.column));
  }
}

// Three rounds of lerp4 against the tensor-product Bernstein sum, to single precision.
TEST(BezierPatch, EvaluateMatchesTheBernsteinSum) {
  std::mt19937 rng(20240611);
  std::uniform_real_distribution<float> parameter(0.0f, 1.0f);
  for (int trial = 0; trial < 100; ++trial) {
    Grid g = randomGrid(rng, 10.0f);
    const BezierPatch patch(g.refs());
    for (int k = 0; k < 20; ++k) {
      const float u = parameter(rng), v = parameter(rng);
      double x = 0, y = 0, z = 0;
      for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
          const double w = bernstein(r, u) * bernstein(c, v);
          x += w * g.at(r, c).x;
          y += w * g.at(r, c).y;
          z += w * g.at(r, c).z;
        }
      const Vec3 got = patch.evaluate(u, v);
      // Floats between 8 and 16 lie about 1e-6 apart, so the tolerance leaves room for some ten
      // rounding steps.
      EXPECT_NEAR(got.x, x, 1e-5);
      EXPECT_NEAR(got.y, y, 1e-5);
      EXPECT_NEAR(got.z, z, 1e-5);
    }
  }
}

// The mesh's vertices are the patch's own evaluations, bit for bit, whatever the counts.
TEST(BezierPatch, TessellationSamplesEvaluateOnTheGrid) {
  std::mt19937 rng(11);
  // Unequal pairs such as 3 by 7 would expose u and v being swapped, which square grids could
  // hide.
  const struct {
    int u, v;
  } counts[] = {{10, 10}, {2, 2}, {3, 7}, {5, 2}, {30, 30}, {13, 4}};
  for (const auto& n : counts) {
    SCOPED_TRACE(::testing::Message() << n.u << " x " << n.v);
    Grid g = randomGrid(rng, 50.0f);
    BezierPatch patch(g.refs());
    patch.uSamples = n.u;
    patch.vSamples = n.v;
    patch.tessellate();
    ASSERT_EQ(patch.mesh.vertexCount(), n.u * n.v);
    // Each cell between neighbouring samples gives two triangles: 3 by 7 samples make 2 * 2 * 6 =
    // 24 faces.
    ASSERT_EQ(patch.mesh.faceCount(), 2 * (n.u - 1) * (n.v - 1));
    for (int j = 0; j < n.v; ++j)
      for (int i = 0; i < n.u; ++i) {
        const MeshVertex& vertex = patch.mesh.vertices[i + j * n.u];
        EXPECT_EQ(vertex.index, i + j * n.u);
        // Dividing by the count less one puts the last sample exactly at 1. An exact match needs
        // the parameters computed here just as the mesh computes them.
        EXPECT_EQ(vertex.position, patch.evaluate(float(i) / float(n.u - 1),
                                                  float(j) / float(n.v - 1)));
      }
  }
}

// With no tessellate() call, this pins the default of ten samples each way: 10 * 10 vertices and 2
// * 9 * 9 faces.
TEST(BezierPatch, DefaultMeshHas100VerticesAnd162Faces) {
  Grid g = flatGrid();
  const BezierPatch patch(g.refs());
  EXPECT_EQ(patch.mesh.vertexCount(), 100);
  EXPECT_EQ(patch.mesh.faceCount(), 162);
}

TEST(BezierPatch, FlatPatchFacesMinusY) {
  Grid g = flatGrid();
  const BezierPatch patch(g.refs());
  for (int j = 0; j < 10; ++j)
    for (int i = 0; i < 10; ++i) {
      const Vec3& p = patch.mesh.vertices[i + 10 * j].position;
      // Evenly spaced control points make the surface linear in its parameters, so z is 3u and x
      // is 3v; i steps u, and therefore z.
      EXPECT_NEAR(p.x, j / 9.0 * 3, 1e-5);
      EXPECT_EQ(p.y, 0.0f);
      EXPECT_NEAR(p.z, i / 9.0 * 3, 1e-5);
    }
  for (const MeshFace& face : patch.mesh.faces) EXPECT_EQ(face.normal, Vec3(0, -1, 0));
}

TEST(BezierPatch, TwoByTwoSamplesSpanTheCornerPoints) {
  std::mt19937 rng(3);
  Grid g = randomGrid(rng, 5.0f);
  BezierPatch patch(g.refs());
  patch.uSamples = 2;
  patch.vSamples = 2;
  patch.tessellate();
  ASSERT_EQ(patch.mesh.vertexCount(), 4);
  EXPECT_EQ(patch.mesh.vertices[0].position, g.at(0, 0));
  EXPECT_EQ(patch.mesh.vertices[1].position, g.at(3, 0));
  EXPECT_EQ(patch.mesh.vertices[2].position, g.at(0, 3));
  EXPECT_EQ(patch.mesh.vertices[3].position, g.at(3, 3));
  ASSERT_EQ(patch.mesh.faceCount(), 2);
  // Both triangles share the edge between 1 and 2 and cross it in opposite directions, so they
  // face the same way.
  const int expected[2][3] = {{0, 2, 1}, {1, 2, 3}};
  for (int f = 0; f < 2; ++f)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(patch.mesh.faces[f].corners[k]->index, expected[f][k]);
}

TEST(BezierPatch, ControlPointAccessorsRejectOutOfRange) {
  Grid g = flatGrid();
  BezierPatch patch(g.refs());
  Vec3 other{7, 7, 7};
  // Row 0, column 4 would fall on slot 4 of the flat array, a valid point of row 1, so each index
  // has to be checked by itself.
  const struct {
    int row, column;
  } outside[] = {{4, 0}, {0, 4}, {-1, 0}, {0, -1}, {4, 4}};
  for (const auto& o : outside) {
    SCOPED_TRACE(::testing::Message() << o.row << ", " << o.column);
    EXPECT_EQ(patch.controlPoint(o.row, o.column), nullptr);
    EXPECT_FALSE(patch.setControlPoint(o.row, o.column, &other));
  }
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) EXPECT_EQ(patch.controlPoint(r, c), &g.at(r, c));
  // A null pointer is refused even at a valid place, and the old reference stays.
  EXPECT_FALSE(patch.setControlPoint(1, 1, nullptr));
  EXPECT_EQ(patch.controlPoint(1, 1), &g.at(1, 1));

  // Inside the range the reference is replaced; the mesh waits for the next tessellate.
  const Vec3 before = patch.mesh.vertices[99].position;
  EXPECT_TRUE(patch.setControlPoint(3, 3, &other));
  EXPECT_EQ(patch.controlPoint(3, 3), &other);
  EXPECT_EQ(patch.mesh.vertices[99].position, before);
  patch.tessellate();
  EXPECT_EQ(patch.mesh.vertices[99].position, other);
}

TEST(BezierPatch, SharedPointsAreReadThroughTheirReferences) {
  Grid g = flatGrid();
  BezierPatch patch(g.refs());
  g.at(0, 0) = {-1.0f, 2.0f, -1.0f};
  EXPECT_EQ(patch.mesh.vertices[0].position, Vec3(0, 0, 0));  // old surface until rebuilt
  EXPECT_EQ(patch.evaluate(0, 0), g.at(0, 0));
  patch.tessellate();
  EXPECT_EQ(patch.mesh.vertices[0].position, g.at(0, 0));
}

// Rebuilds reuse the mesh records; after any sequence of counts and moves the mesh is the
// one a new patch would build.
TEST(BezierPatch, RebuildsMatchANewPatch) {
  std::mt19937 rng(17);
  Grid g = randomGrid(rng, 20.0f);
  BezierPatch patch(g.refs());
  // The sizes repeat, shrink and grow, so records left from an earlier build would show. 10 by 3
  // and 3 by 10 have equal totals but different layouts.
  const int counts[][2] = {{30, 30}, {30, 30}, {2, 2}, {10, 3}, {3, 10}, {17, 17}};
  for (const auto& n : counts) {
    SCOPED_TRACE(::testing::Message() << n[0] << " x " << n[1]);
    // Moves a point each round, so even the repeated 30 by 30 build has new positions to produce.
    g.at(1, 2).y += 3.0f;
    patch.uSamples = n[0];
    patch.vSamples = n[1];
    patch.tessellate();
    Grid copy = g;
    BezierPatch fresh(copy.refs());
    fresh.uSamples = n[0];
    fresh.vSamples = n[1];
    fresh.tessellate();
    ASSERT_EQ(patch.mesh.vertexCount(), fresh.mesh.vertexCount());
    ASSERT_EQ(patch.mesh.faceCount(), fresh.mesh.faceCount());
    for (int i = 0; i < fresh.mesh.vertexCount(); ++i)
      EXPECT_EQ(patch.mesh.vertices[i].position, fresh.mesh.vertices[i].position);
    for (int f = 0; f < fresh.mesh.faceCount(); ++f) {
      EXPECT_EQ(patch.mesh.faces[f].normal, fresh.mesh.faces[f].normal);
      // Corners are compared by index because their pointers lead into two different meshes.
      for (int k = 0; k < 3; ++k)
        EXPECT_EQ(patch.mesh.faces[f].corners[k]->index, fresh.mesh.faces[f].corners[k]->index);
    }
  }
}

TEST(BezierPatch, MissingControlPointGivesAnEmptyMesh) {
  Grid g = flatGrid();
  std::array<Vec3*, 16> refs = g.refs();
  // Slot 6 is row 1, column 2, the reference put back below.
  refs[6] = nullptr;
  BezierPatch patch(refs);
  EXPECT_FALSE(patch.hasAllControlPoints());
  EXPECT_EQ(patch.mesh.vertexCount(), 0);
  EXPECT_EQ(patch.mesh.faceCount(), 0);
  // The complete flat patch would give (1.5, 0, 1.5) here, so zero marks the missing point.
  EXPECT_EQ(patch.evaluate(0.5f, 0.5f), Vec3(0, 0, 0));
  EXPECT_TRUE(patch.setControlPoint(1, 2, &g.at(1, 2)));
  patch.tessellate();
  EXPECT_EQ(patch.mesh.faceCount(), 162);
}

}  // namespace
