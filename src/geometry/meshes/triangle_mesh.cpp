#include "geometry/meshes/triangle_mesh.h"

#include <algorithm>
#include <atomic>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Number of faces addGridFaces yields for `count` vertices in rows of `columns`: two per
// cell, a cell starting at every k with k + columns + 1 < count that does not end its row.
int gridFaceCount(int count, int columns) {
  if (columns < 1 || count <= columns + 1) return 0;
  const int starts = count - columns - 1;
  return 2 * (starts - starts / columns);
}

// MeshFace::updateNormal over a run of complete faces. A rebuild spends most of its time on
// the square roots and divisions, so where SSE is available four faces go at once. IEEE
// arithmetic is correctly rounded in both forms: the normals are bit for bit the same.
void updateNormals(std::deque<MeshFace>::iterator first, std::deque<MeshFace>::iterator last) {
#if defined(__SSE2__)
  while (last - first >= 4) {
    MeshFace* f[4] = {&first[0], &first[1], &first[2], &first[3]};
    first += 4;
    auto coordinate = [&f](int corner, int axis) {
      auto at = [&](int i) { return (&f[i]->corners[corner]->position.x)[axis]; };
      return _mm_set_ps(at(3), at(2), at(1), at(0));
    };
    __m128 a[3], b[3];
    for (int axis = 0; axis < 3; ++axis) {
      const __m128 p0 = coordinate(0, axis);
      const __m128 p1 = coordinate(1, axis);
      const __m128 p2 = coordinate(2, axis);
      a[axis] = _mm_sub_ps(p1, p0);
      b[axis] = _mm_sub_ps(p2, p1);
    }
    // n = a x b, then n / |n| or zero where |n| is zero.
    const __m128 nx = _mm_sub_ps(_mm_mul_ps(a[1], b[2]), _mm_mul_ps(a[2], b[1]));
    const __m128 ny = _mm_sub_ps(_mm_mul_ps(a[2], b[0]), _mm_mul_ps(a[0], b[2]));
    const __m128 nz = _mm_sub_ps(_mm_mul_ps(a[0], b[1]), _mm_mul_ps(a[1], b[0]));
    const __m128 len = _mm_sqrt_ps(
        _mm_add_ps(_mm_add_ps(_mm_mul_ps(nx, nx), _mm_mul_ps(ny, ny)), _mm_mul_ps(nz, nz)));
    const __m128 nonZero = _mm_cmpneq_ps(len, _mm_setzero_ps());
    alignas(16) float x[4], y[4], z[4];
    _mm_store_ps(x, _mm_and_ps(_mm_div_ps(nx, len), nonZero));
    _mm_store_ps(y, _mm_and_ps(_mm_div_ps(ny, len), nonZero));
    _mm_store_ps(z, _mm_and_ps(_mm_div_ps(nz, len), nonZero));
    for (int i = 0; i < 4; ++i) f[i]->normal = {x[i], y[i], z[i]};
  }
#endif
  for (; first != last; ++first) first->updateNormal();
}

}  // namespace

std::uint64_t TriangleMesh::nextRevision() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

TriangleMesh::TriangleMesh(TriangleMesh&& other) noexcept
    : vertices(std::move(other.vertices)),
      faces(std::move(other.faces)),
      revisionCounter(nextRevision()) {
  // The arrays were built for `other`; this mesh builds its own at its first draw.
  other.clear();
}

TriangleMesh& TriangleMesh::operator=(TriangleMesh&& other) noexcept {
  if (this == &other) return *this;
  vertices = std::move(other.vertices);
  faces = std::move(other.faces);
  revisionCounter = nextRevision();
  other.clear();
  return *this;
}

void TriangleMesh::clear() {
  faces.clear();
  vertices.clear();
  markChanged();
}

MeshVertex& TriangleMesh::addVertex(const Vec3& position) {
  MeshVertex v;
  v.position = position;
  v.index = static_cast<std::int32_t>(vertices.size());
  vertices.push_back(v);
  markChanged();
  return vertices.back();
}

MeshFace& TriangleMesh::addFace(MeshVertex& a, MeshVertex& b, MeshVertex& c) {
  faces.emplace_back();
  MeshFace& face = faces.back();
  face.corners[0] = &a;
  face.corners[1] = &b;
  face.corners[2] = &c;
  face.updateNormal();
  markChanged();
  return face;
}

void TriangleMesh::addGridFaces(int columns) {
  if (columns < 1) return;
  const int n = vertexCount();
  // Per cell, split along the diagonal from (column c + 1, row r) to (column c, row r + 1).
  // A cell needs all four corners: k must not end its row, and k + columns + 1 must exist
  // (in a full grid that follows from the next row existing; in a partial last row it does
  // not, and the cell is left out).
  for (int k = 0; k + columns + 1 < n; ++k) {
    if ((k + 1) % columns == 0) continue;
    MeshVertex& a = vertices[k];
    MeshVertex& b = vertices[k + 1];
    MeshVertex& below = vertices[k + columns];
    MeshVertex& belowNext = vertices[k + columns + 1];
    addFace(a, below, b);
    addFace(b, below, belowNext);
  }
}

void TriangleMesh::setGrid(const Vec3* positions, int count, int columns) {
  if (count < 0) count = 0;
  markChanged();

  // Vertices: keep as many records as needed, overwrite position and index.
  vertices.resize(static_cast<std::size_t>(count));
  std::int32_t index = 0;
  for (MeshVertex& v : vertices) {
    v.position = positions[index];
    v.index = index;
    ++index;
  }

  // Faces: the same records in the same order as addGridFaces would append them.
  faces.resize(static_cast<std::size_t>(gridFaceCount(count, columns)));
  if (faces.empty()) return;
  auto face = faces.begin();
  auto row = vertices.begin();
  auto below = vertices.begin() + columns;
  int column = 0;  // k mod columns, kept without dividing
  for (int k = 0; k + columns + 1 < count; ++k, ++row, ++below) {
    const bool lastInRow = column == columns - 1;
    column = lastInRow ? 0 : column + 1;
    if (lastInRow) continue;
    MeshVertex* a = &*row;
    MeshVertex* b = &*(row + 1);
    MeshVertex* c = &*below;
    MeshVertex* d = &*(below + 1);
    MeshVertex* const cornersOf[2][3] = {{a, c, b}, {b, c, d}};
    for (MeshVertex* const* corners : cornersOf) {
      face->corners[0] = corners[0];
      face->corners[1] = corners[1];
      face->corners[2] = corners[2];
      ++face;
    }
  }
  updateNormals(faces.begin(), faces.end());
}

