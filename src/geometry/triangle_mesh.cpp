#include "geometry/triangle_mesh.h"

#include <GL/gl.h>

namespace {

bool isComplete(const MeshFace& face) {
  return face.corners[0] && face.corners[1] && face.corners[2];
}

// Number of faces addGridFaces yields for `count` vertices in rows of `columns`: two per k
// in [0, count - columns) that is not the last vertex of its row.
int gridFaceCount(int count, int columns) {
  if (columns < 1 || count <= columns) return 0;
  const int starts = count - columns;
  return 2 * (starts - starts / columns);
}

void vertex(const MeshVertex* v) { glVertex3fv(&v->position.x); }

}  // namespace

void TriangleMesh::clear() {
  faces.clear();
  vertices.clear();
}

MeshVertex& TriangleMesh::addVertex(const Vec3& position) {
  MeshVertex v;
  v.position = position;
  v.index = static_cast<std::int32_t>(vertices.size());
  vertices.push_back(v);
  return vertices.back();
}

MeshFace& TriangleMesh::addFace(MeshVertex& a, MeshVertex& b, MeshVertex& c, bool showEdges,
                                bool showFace, bool selected) {
  faces.emplace_back();
  MeshFace& face = faces.back();
  face.corners[0] = &a;
  face.corners[1] = &b;
  face.corners[2] = &c;
  face.showEdges = showEdges;
  face.showFace = showFace;
  face.selected = selected;
  face.updateNormal();
  return face;
}

void TriangleMesh::addGridFaces(int columns, bool showEdges, bool showFace, bool selected) {
  if (columns < 1) return;
  const int n = vertexCount();
  // Per cell, split along the diagonal from (column c + 1, row r) to (column c, row r + 1).
  for (int k = 0; k + columns < n; ++k) {
    if ((k + 1) % columns == 0) continue;  // last vertex of its row: no cell to its right
    MeshVertex& a = vertices[k];
    MeshVertex& b = vertices[k + 1];
    MeshVertex& below = vertices[k + columns];
    MeshVertex& belowNext = vertices[k + columns + 1];
    addFace(a, below, b, showEdges, showFace, selected);
    addFace(b, below, belowNext, showEdges, showFace, selected);
  }
}

void TriangleMesh::setGrid(const Vec3* positions, int count, int columns, bool showEdges,
                           bool showFace, bool selected) {
  if (count < 0) count = 0;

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
  for (int k = 0; k + columns < count; ++k, ++row, ++below) {
    if ((k + 1) % columns == 0) continue;
    MeshVertex* a = &*row;
    MeshVertex* b = &*(row + 1);
    MeshVertex* c = &*below;
    MeshVertex* d = &*(below + 1);
    MeshVertex* const cornersOf[2][3] = {{a, c, b}, {b, c, d}};
    for (MeshVertex* const* corners : cornersOf) {
      face->corners[0] = corners[0];
      face->corners[1] = corners[1];
      face->corners[2] = corners[2];
      face->normal = Vec3{};
      face->showEdges = showEdges;
      face->showFace = showFace;
      face->selected = selected;
      face->updateNormal();
      ++face;
    }
  }
}

void TriangleMesh::setShowEdges(bool show) {
  for (MeshFace& face : faces) face.showEdges = show;
}

void TriangleMesh::setShowFaces(bool show) {
  for (MeshFace& face : faces) face.showFace = show;
}

void TriangleMesh::setSelected(bool selected) {
  for (MeshFace& face : faces) face.selected = selected;
}

// Draws in three passes the picture MeshFace::draw gives face by face: all edge loops
// (unlit), all front sides (back faces culled), all back sides (front faces culled,
// reversed normals). Colours and normals are vertex attributes, so they change inside a
// pass; the GL state changes only between passes.
void TriangleMesh::draw() const {
  bool anyComplete = false;
  bool anyEdges = false;
  bool anyFilled = false;
  for (const MeshFace& face : faces) {
    if (!isComplete(face)) continue;
    anyComplete = true;
    anyEdges = anyEdges || face.showEdges;
    anyFilled = anyFilled || face.showFace;
  }
  if (!anyComplete) return;  // face by face, nothing would be drawn and no state touched

  // Pass 1: edge loops as separate line segments, lighting off.
  glDisable(GL_LIGHTING);
  if (anyEdges) {
    int shade = -1;  // colour currently set: 0 plain, 1 selected, -1 unknown
    glBegin(GL_LINES);
    for (const MeshFace& face : faces) {
      if (!face.showEdges || !isComplete(face)) continue;
      if (shade != int(face.selected)) {
        shade = int(face.selected);
        if (face.selected) glColor3f(0.8f, 1.0f, 0.1f); else glColor3f(0.8f, 0.8f, 0.1f);
      }
      const MeshVertex* const* c = face.corners;
      vertex(c[0]); vertex(c[1]);
      vertex(c[1]); vertex(c[2]);
      vertex(c[2]); vertex(c[0]);
    }
    glEnd();
  }
  glEnable(GL_LIGHTING);
  if (!anyFilled) return;

  // Pass 2: front sides.
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  {
    int shade = -1;
    glBegin(GL_TRIANGLES);
    for (const MeshFace& face : faces) {
      if (!face.showFace || !isComplete(face)) continue;
      if (shade != int(face.selected)) {
        shade = int(face.selected);
        if (face.selected) glColor3f(0.1f, 0.5f, 0.7f); else glColor3f(0.1f, 0.25f, 0.7f);
      }
      glNormal3f(face.normal.x, face.normal.y, face.normal.z);
      vertex(face.corners[0]); vertex(face.corners[1]); vertex(face.corners[2]);
    }
    glEnd();
  }

  // Pass 3: back sides with the reversed normal.
  glCullFace(GL_FRONT);
  {
    int shade = -1;
    glBegin(GL_TRIANGLES);
    for (const MeshFace& face : faces) {
      if (!face.showFace || !isComplete(face)) continue;
      if (shade != int(face.selected)) {
        shade = int(face.selected);
        if (face.selected) glColor3f(0.7f, 0.5f, 0.1f); else glColor3f(0.7f, 0.25f, 0.1f);
      }
      glNormal3f(-face.normal.x, -face.normal.y, -face.normal.z);
      vertex(face.corners[0]); vertex(face.corners[1]); vertex(face.corners[2]);
    }
    glEnd();
  }
  glDisable(GL_CULL_FACE);
}
