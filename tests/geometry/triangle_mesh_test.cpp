/*
 * Checks face normals, the mesh's bookkeeping of vertices and faces, and the triangles laid over a
 * grid of vertices. faceNormal is tested alone from a table; the other tests build a mesh and read
 * back its vertices and faces. Faces point at vertex records, so the addresses of those records
 * have to hold as the mesh grows. The last test compares a reused mesh with one built step by
 * step.
 */
#include "geometry/meshes/triangle_mesh.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

TEST(FaceNormal, UnitNormalOnTheCounterClockwiseSide) {
  const struct {
    const char* what;
    Vec3 p0, p1, p2;
    // The direction is that of (p1 - p0) x (p2 - p0), so swapping two corners flips it. The tilted
    // case gives (1, 0, 0) x (0, 1, 1) = (0, -1, 1), which divided by its length sqrt(2) has
    // components of 0.7071.
    Vec3 expected;
  } cases[] = {
      {"counter-clockwise in xy", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
      {"clockwise in xy", {0, 0, 0}, {0, 1, 0}, {1, 0, 0}, {0, 0, -1}},
      {"large, away from the origin", {10, 5, 7}, {10, 5, 107}, {110, 5, 7}, {0, 1, 0}},
      {"tilted", {0, 0, 0}, {1, 0, 0}, {0, 1, 1}, {0, -0.70710677f, 0.70710677f}},
      {"coincident corners", {2, 3, 4}, {2, 3, 4}, {2, 3, 4}, {0, 0, 0}},
      {"two corners equal", {0, 0, 0}, {1, 1, 1}, {0, 0, 0}, {0, 0, 0}},
      {"collinear", {0, 0, 0}, {1, 2, 3}, {2, 4, 6}, {0, 0, 0}},
      // The cross product's squares underflow: no usable direction, so zero, not a
      // non-unit vector.
      {"vanishingly small", {0, 0, 0}, {1e-25f, 0, 0}, {0, 1e-25f, 0}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Vec3 n = faceNormal(c.p0, c.p1, c.p2);
    EXPECT_NEAR(n.x, c.expected.x, 1e-6);
    EXPECT_NEAR(n.y, c.expected.y, 1e-6);
    EXPECT_NEAR(n.z, c.expected.z, 1e-6);
  }
}

TEST(TriangleMesh, AddFaceKeepsCornerOrderAndNormal) {
  TriangleMesh mesh;
  MeshVertex& a = mesh.addVertex({0, 0, 0});
  MeshVertex& b = mesh.addVertex({0, 1, 0});
  MeshVertex& c = mesh.addVertex({1, 0, 0});
  const MeshFace& face = mesh.addFace(a, b, c);
  EXPECT_EQ(face.corners[0], &a);
  EXPECT_EQ(face.corners[1], &b);
  EXPECT_EQ(face.corners[2], &c);
  EXPECT_EQ(face.normal, Vec3(0, 0, -1));
  // A degenerate triangle is kept, with the zero normal.
  const MeshFace& flat = mesh.addFace(a, a, c);
  EXPECT_EQ(flat.normal, Vec3(0, 0, 0));
  EXPECT_EQ(mesh.faceCount(), 2);
}

TEST(TriangleMesh, VerticesKeepTheirIndexAndClearStartsOver) {
  TriangleMesh mesh;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(mesh.addVertex({float(i), 0, 0}).index, i);
  // Five vertices in rows of five are a single row and make no faces; the addFace below gives
  // clear a face to drop.
  mesh.addGridFaces(5);
  mesh.addFace(mesh.vertices[0], mesh.vertices[1], mesh.vertices[2]);
  mesh.clear();
  EXPECT_EQ(mesh.vertexCount(), 0);
  EXPECT_EQ(mesh.faceCount(), 0);
  EXPECT_EQ(mesh.addVertex({1, 1, 1}).index, 0);
  EXPECT_EQ(mesh.addVertex({1, 1, 2}).index, 1);
}

// Callers keep the references addVertex returns while adding more, and faces store vertex
// addresses; storage that moved its records on growth would leave both dangling.
TEST(TriangleMesh, VertexRecordsStayPutWhileTheMeshGrows) {
  TriangleMesh mesh;
  const MeshVertex* first = &mesh.addVertex({1, 2, 3});
  for (int i = 0; i < 10000; ++i) mesh.addVertex({0, 0, 0});
  EXPECT_EQ(first, &mesh.vertices.front());
  EXPECT_EQ(first->position, Vec3(1, 2, 3));
}

// A grid of `rows` x `columns` vertices in the plane y = 0: column c at x = c, row r at z = r.
void addGridVertices(TriangleMesh& mesh, int rows, int columns) {
  for (int r = 0; r < rows; ++r)
    for (int c = 0; c < columns; ++c) mesh.addVertex({float(c), 0.0f, float(r)});
}

TEST(TriangleMesh, GridFaceCounts) {
  const struct {
    // Each cell with all four corners gives two faces: 100 vertices in rows of 10 have 9 x 9
    // cells, so 162. A short last row counts where it closes a cell: 8 in rows of 3 puts two
    // vertices in the third row, for 6 faces, while 7 puts one there and stays at 4.
    int vertices, columns, faces;
  } cases[] = {
      {100, 10, 162}, {0, 3, 0},  {5, 1, 0},  {5, 5, 0},   {6, 3, 4},  {12, 4, 12},
      {12, 3, 12},    {30, 2, 28}, {7, 3, 4},  {8, 3, 6},  {2, 1, 0},  {4, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.vertices << " vertices in rows of " << c.columns);
    TriangleMesh mesh;
    for (int i = 0; i < c.vertices; ++i) mesh.addVertex({float(i), float(i * i), 0.0f});
    mesh.addGridFaces(c.columns);
    EXPECT_EQ(mesh.faceCount(), c.faces);
    for (const MeshFace& face : mesh.faces)
      for (const MeshVertex* corner : face.corners) {
        ASSERT_NE(corner, nullptr);
        EXPECT_LT(corner->index, c.vertices);
      }
  }
}

TEST(TriangleMesh, GridFacesComeCellByCellInRowOrder) {
  TriangleMesh mesh;
  addGridVertices(mesh, 3, 3);
  mesh.addGridFaces(3);
  // With n columns, the cell starting at vertex i gives (i, i + n, i + 1), then (i + 1, i + n, i +
  // n + 1); for i = 4 and n = 3 these are 4 7 5 and 5 7 8.
  const std::array<int, 3> expected[] = {{0, 3, 1}, {1, 3, 4}, {1, 4, 2}, {2, 4, 5},
                                         {3, 6, 4}, {4, 6, 7}, {4, 7, 5}, {5, 7, 8}};
  ASSERT_EQ(mesh.faceCount(), 8);
  for (int f = 0; f < 8; ++f)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(mesh.faces[f].corners[k]->index, expected[f][k]);
  // Normals point along (step to the next row) x (step to the next column) = z x x = +y.
  for (const MeshFace& face : mesh.faces) EXPECT_EQ(face.normal, Vec3(0, 1, 0));
}

// setGrid must leave exactly what clear, addVertex and addGridFaces would, whatever the mesh
// held before (it reuses the records), normals included to the bit.
TEST(TriangleMesh, SetGridMatchesABuildFromScratch) {
  std::mt19937 rng(99);
  std::uniform_real_distribution<float> coordinate(-50.0f, 50.0f);
  TriangleMesh reused;
  const struct {
    // The order matters, as each build starts from the records of the one before: the same size
    // again, growth, shrinking, an incomplete last row, an empty mesh and a refill after it.
    int count, columns;
  } builds[] = {
      {100, 10}, {100, 10}, {900, 30}, {12, 4}, {7, 3}, {0, 5}, {4, 2}, {25, 5}, {5, 5},
  };
  for (const auto& b : builds) {
    SCOPED_TRACE(::testing::Message() << b.count << " in rows of " << b.columns);
    std::vector<Vec3> positions(b.count);
    for (Vec3& p : positions) p = {coordinate(rng), coordinate(rng), coordinate(rng)};
    if (b.count > 3) positions[2] = positions[1];  // a degenerate face or two
    reused.setGrid(positions.data(), b.count, b.columns);

    TriangleMesh fresh;
    for (const Vec3& p : positions) fresh.addVertex(p);
    fresh.addGridFaces(b.columns);

    ASSERT_EQ(reused.vertexCount(), fresh.vertexCount());
    ASSERT_EQ(reused.faceCount(), fresh.faceCount());
    for (int i = 0; i < fresh.vertexCount(); ++i) {
      EXPECT_EQ(reused.vertices[i].index, i);
      EXPECT_EQ(reused.vertices[i].position, fresh.vertices[i].position);
    }
    for (int f = 0; f < fresh.faceCount(); ++f) {
      const MeshFace& r = reused.faces[f];
      const MeshFace& e = fresh.faces[f];
      for (int k = 0; k < 3; ++k) {
        // Corners must point into the reused mesh's own vertices, so they are matched by index,
        // not against the fresh mesh's addresses.
        EXPECT_EQ(r.corners[k], &reused.vertices[e.corners[k]->index]);
      }
      EXPECT_EQ(r.normal, e.normal);
    }
  }
}

}  // namespace
