#define GL_GLEXT_PROTOTYPES 1  // buffer objects (OpenGL 1.5)

#include "render/mesh_drawing.h"

#include "render/clip_volume.h"
#include "render/mesh_device_buffers.h"
#include "render/mesh_draw_data.h"
#include "render/mesh_shading.h"
#include "render/per_mesh_drawing.h"
#include "render/reference_mesh_drawing.h"

#include <GL/gl.h>
#include <GL/glext.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr std::size_t kCornerFloats = 6;  // nx ny nz x y z

// An offset into the bound buffer object, as the array pointers take it: OpenGL's buffer
// objects reuse the pointer arguments of client arrays for offsets.
const void* bufferOffset(std::size_t bytes) {
  return reinterpret_cast<const void*>(bytes);  // NOLINT(performance-no-int-to-ptr)
}

void edgeColour(bool selected) {
  if (selected) glColor3f(0.8f, 1.0f, 0.1f); else glColor3f(0.8f, 0.8f, 0.1f);
}

void frontColour(bool selected) {
  if (selected) glColor3f(0.1f, 0.5f, 0.7f); else glColor3f(0.1f, 0.25f, 0.7f);
}

void backColour(bool selected) {
  if (selected) glColor3f(0.7f, 0.5f, 0.1f); else glColor3f(0.7f, 0.25f, 0.1f);
}

// A triangle is sent in both culled passes, so that the rasteriser's own test of the side it
// shows decides however its rounding falls, when it is seen this nearly edge-on (the sine of
// the angle between its plane and the line of sight below this) ...
constexpr double kEdgeOn = 1e-2;
// ... or when its area in the window is less than this many pixels per pixel of its
// perimeter, some eight times what snapping its corners to the rasteriser's grid can move.
constexpr double kAreaPerPerimeter = 1.0 / 32.0;

// The eye in the coordinates the current modelview matrix takes, and the window pixels one
// unit spans at unit distance from the eye (the smaller of the two window axes), when the
// current matrices allow the side test: a perspective projection (last row 0 0 -1 0, as
// gluPerspective and glFrustum give it, with a pick matrix on top or not) that neither mirrors
// nor mixes x and y, and a modelview that only turns and moves (as the camera's does). Then a
// triangle shows its front exactly when the eye lies on the side its normal points to.
bool eyeForSideTest(double eye[3], double& pixelsPerUnit) {
  GLdouble m[16], p[16];
  GLint viewport[4] = {0, 0, 0, 0};
  glGetDoublev(GL_MODELVIEW_MATRIX, m);
  glGetDoublev(GL_PROJECTION_MATRIX, p);
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Column-major: element (row r, column c) at 4c + r.
  if (p[3] != 0.0 || p[7] != 0.0 || p[11] >= 0.0 || p[15] != 0.0) return false;
  if (!(p[0] > 0.0) || !(p[5] > 0.0) || p[1] != 0.0 || p[4] != 0.0) return false;
  if (m[3] != 0.0 || m[7] != 0.0 || m[11] != 0.0 || m[15] != 1.0) return false;
  pixelsPerUnit = std::min(p[0] * viewport[2], p[5] * viewport[3]) / 2.0;
  if (!(pixelsPerUnit > 0.0) || !std::isfinite(pixelsPerUnit)) return false;
  // The upper 3 x 3 block a rotation: orthonormal columns, right-handed.
  const double* column[3] = {m, m + 4, m + 8};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      const double dot = column[i][0] * column[j][0] + column[i][1] * column[j][1] +
                         column[i][2] * column[j][2];
      if (!(std::fabs(dot - (i == j ? 1.0 : 0.0)) < 1e-6)) return false;
    }
  const double det = column[0][0] * (column[1][1] * column[2][2] - column[2][1] * column[1][2]) -
                     column[1][0] * (column[0][1] * column[2][2] - column[2][1] * column[0][2]) +
                     column[2][0] * (column[0][1] * column[1][2] - column[1][1] * column[0][2]);
  if (!(det > 0.0)) return false;
  // eye = -R^T t.
  for (int r = 0; r < 3; ++r) {
    eye[r] = -(column[r][0] * m[12] + column[r][1] * m[13] + column[r][2] * m[14]);
    if (!std::isfinite(eye[r])) return false;
  }
  return true;
}

}  // namespace

void drawMeshFace(const MeshFace& face, const SurfaceDisplay& display) {
  const auto& corners = face.corners;
  const Vec3& normal = face.normal;
  const bool showEdges = display.showEdges;
  const bool showFace = display.showFaces;
  const bool selected = display.selected;
  if (!corners[0] || !corners[1] || !corners[2]) return;
  const Vec3& p0 = corners[0]->position;
  const Vec3& p1 = corners[1]->position;
  const Vec3& p2 = corners[2]->position;

  glPushMatrix();
  glDisable(GL_LIGHTING);
  if (showEdges) {
    if (selected) glColor3f(0.8f, 1.0f, 0.1f); else glColor3f(0.8f, 0.8f, 0.1f);
    glBegin(GL_LINE_LOOP);
    glVertex3f(p0.x, p0.y, p0.z);
    glVertex3f(p1.x, p1.y, p1.z);
    glVertex3f(p2.x, p2.y, p2.z);
    glEnd();
  }
  glEnable(GL_LIGHTING);
  if (showFace) {
    // Behind its own edge loop, which would otherwise lose about half its pixels to the
    // face at the same depth.
    if (showEdges) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(1.0f, 1.0f);
    }
    // Front side: back faces culled.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    if (selected) glColor3f(0.1f, 0.5f, 0.7f); else glColor3f(0.1f, 0.25f, 0.7f);
    glBegin(GL_TRIANGLES);
    glNormal3f(normal.x, normal.y, normal.z);
    glVertex3f(p0.x, p0.y, p0.z);
    glVertex3f(p1.x, p1.y, p1.z);
    glVertex3f(p2.x, p2.y, p2.z);
    glEnd();
    // Back side: front faces culled, lit with the reversed normal so it faces the viewer.
    glCullFace(GL_FRONT);
    if (selected) glColor3f(0.7f, 0.5f, 0.1f); else glColor3f(0.7f, 0.25f, 0.1f);
    glBegin(GL_TRIANGLES);
    glNormal3f(-normal.x, -normal.y, -normal.z);
    glVertex3f(p0.x, p0.y, p0.z);
    glVertex3f(p1.x, p1.y, p1.z);
    glVertex3f(p2.x, p2.y, p2.z);
    glEnd();
    glDisable(GL_CULL_FACE);
    if (showEdges) glDisable(GL_POLYGON_OFFSET_FILL);
  }
  glPopMatrix();
}

namespace {

// Builds the mesh's draw cache when it is not built for the mesh as it stands; false when the
// mesh has no complete face, which face by face would draw or change nothing.
bool prepareDrawCache(const TriangleMesh& mesh, MeshDrawCache& cache,
                      std::uint64_t revision, std::uint64_t normalsStamp,
                      const std::vector<Vec3>* smoothNormals) {
  const bool smooth = MeshShading::smooth();
  const std::vector<Vec3>* given = smooth ? smoothNormals : nullptr;
  const std::uint64_t stamp = given ? normalsStamp : 0;
  if (!cache.isBuiltFor(revision, mesh.vertices.size(), mesh.faces.size(), smooth, stamp)) {
    cache.build(mesh.vertices, mesh.faces, revision, smooth, given, stamp);
  }
  return cache.hasFaces();
}

// Sends the cache, unless it lies wholly outside the clip volume: then nothing it holds could
// reach a pixel or give a selection hit, and only the state its passes leave is set.
void sendDrawCache(const MeshDrawCache& cache, const SurfaceDisplay& display) {
  if (meshDrawCacheOutsideClipVolume(cache)) {
    leaveMeshDrawCacheState(cache, display);
    return;
  }
  drawMeshDrawCache(cache, display);
}

}  // namespace

void drawMesh(const TriangleMesh& mesh, const SurfaceDisplay& display) {
  MeshDrawCache& cache = drawDataOf(mesh).cache;
  if (!prepareDrawCache(mesh, cache, mesh.revision(), smoothNormalsStamp(mesh),
                        smoothNormals(mesh))) {
    return;
  }
  sendDrawCache(cache, display);
}

void drawMeshBatch(MeshBatch& batch, const SurfaceDisplay& display) {
  if (ReferenceMeshDrawing::active() || PerMeshDrawing::active()) {
    for (const TriangleMesh* mesh : batch.meshes) drawMesh(*mesh, display);
    return;
  }
  const bool smooth = MeshShading::smooth();
  batch.prepare(smooth);
  if (!batch.combined.hasFaces()) return;
  sendDrawCache(batch.combined, display);
}

// The passes of one draw of a cache: the display's flags applied to the cache's runs (one of
// each kind, over every face).
class MeshDrawCachePasses {
 public:
  using Run = MeshDrawCache::Run;

  // A view of consecutive runs.
  struct Runs {
    const Run* first = nullptr;
    std::size_t count = 0;
    const Run* begin() const { return first; }
    const Run* end() const { return first + count; }
    bool empty() const { return count == 0; }
    const Run& back() const { return first[count - 1]; }
  };

  MeshDrawCachePasses(const MeshDrawCache& cache, const SurfaceDisplay& display)
      : cache(cache) {
    sharedLines = shown(cache.sharedEdgeRuns, display.showEdges, display.selected, false, 0);
    loops = shown(cache.edgeRuns, display.showEdges, display.selected, false, 1);
    faces = shown(cache.faceRuns, display.showFaces, display.selected, display.showEdges, 2);
  }

  void drawSendingLess() const;
  void drawThreePasses() const;
  void leaveState() const;

 private:
  using SidedRun = MeshDeviceBuffers::SidedRun;

  // The cache's buffer objects, made and filled when the cache was built since they last were.
  MeshDeviceBuffers& deviceBuffers() const;
  // Splits the faces by the side they show under the current matrices into the buffers' side
  // lists, unless they already hold those of the same eye, projection, window and parts in
  // view; every face goes to both lists when the matrices do not allow the side test. Of a
  // cache built from several parts, a part that lies wholly outside the clip volume is left
  // out of both lists and, with it, of the list of visible shared edges.
  void sortBySide(MeshDeviceBuffers& device) const;

  const MeshDrawCache& cache;
  // Where the side lists are sorted before their upload, kept between draws so that sorting
  // allocates nothing once they have grown to the largest mesh.
  static thread_local std::vector<GLuint> frontIndices;
  static thread_local std::vector<GLuint> backIndices;
  static thread_local std::vector<GLuint> lineIndices;
  static thread_local std::vector<char> partsOutside;
  Runs sharedLines, loops, faces;
  std::array<Run, 3> displayed{};  // the lines, loops and faces run the display shows

  // The one run of the cache's faces in the display's colour and offset, or nothing.
  Runs shown(const std::vector<Run>& runs, bool show, bool selected, bool behindEdges,
             std::size_t slot) {
    if (!show || runs.empty()) return Runs{};
    Run run{runs.front().first, 0, selected, behindEdges};
    for (const Run& r : runs) run.count += r.count;
    displayed[slot] = run;
    return Runs{&displayed[slot], 1};
  }
};

thread_local std::vector<GLuint> MeshDrawCachePasses::frontIndices;
thread_local std::vector<GLuint> MeshDrawCachePasses::backIndices;
thread_local std::vector<GLuint> MeshDrawCachePasses::lineIndices;
thread_local std::vector<char> MeshDrawCachePasses::partsOutside;

MeshDeviceBuffers& MeshDrawCachePasses::deviceBuffers() const {
  if (!cache.device) cache.device = std::make_unique<MeshDeviceBuffers>();
  MeshDeviceBuffers* device = cache.device.get();
  if (!device->uploaded || device->uploadedBuild != cache.stamp) {
    MeshDeviceBuffers::upload(GL_ARRAY_BUFFER, device->positions, cache.positions);
    MeshDeviceBuffers::upload(GL_ARRAY_BUFFER, device->corners, cache.corners);
    MeshDeviceBuffers::upload(GL_ARRAY_BUFFER, device->backNormals, cache.backNormals);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    MeshDeviceBuffers::upload(GL_ELEMENT_ARRAY_BUFFER, device->sharedEdges,
                              cache.sharedEdgeIndices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    device->uploaded = true;
    device->uploadedBuild = cache.stamp;
    device->sorted = false;
  }
  return *device;
}

void MeshDrawCachePasses::sortBySide(MeshDeviceBuffers& device) const {
  MeshDeviceBuffers::SortKey key;
  key.build = cache.stamp;
  key.runs = faces.count;
  key.lineRuns = sharedLines.count;
  double* eye = key.eye;
  double& pixelsPerUnit = key.pixelsPerUnit;
  key.sideTest = eyeForSideTest(eye, pixelsPerUnit);
  const bool sideTest = key.sideTest;
  if (!sideTest) {
    // Without the test the lists hold every face whatever the matrices.
    key.eye[0] = key.eye[1] = key.eye[2] = 0.0;
    key.pixelsPerUnit = 0.0;
  }
  // The parts in view: a patch of an object off screen costs the vertex stage as much as
  // one on it, unless its faces and edges are left out of the lists.
  const std::vector<MeshDrawCache::Piece>& pieces = cache.pieces;
  partsOutside.clear();
  bool anyOutside = false;
  if (pieces.size() > 1) {
    double clip[16];
    currentClipTransform(clip);
    for (const MeshDrawCache::Piece& piece : pieces) {
      const bool outside = piece.boxValid && boxOutsideClip(clip, piece.boxMin, piece.boxMax);
      partsOutside.push_back(outside ? 1 : 0);
      anyOutside = anyOutside || outside;
    }
  }
  if (device.sorted && device.sortKey == key && device.partsOutside == partsOutside) return;

  std::vector<SidedRun>& sidedRuns = device.sidedRuns;
  sidedRuns.clear();
  frontIndices.clear();
  backIndices.clear();
  lineIndices.clear();
  const float* sides = cache.faceSides.data();
  const float* corners = cache.corners.data();
  std::size_t piece = 0;  // the part of the face at hand (faces run in part order)
  for (const Run& run : faces) {
    SidedRun sided;
    sided.frontFirst = frontIndices.size();
    sided.backFirst = backIndices.size();
    for (int corner = run.first; corner < run.first + run.count; corner += 3) {
      const GLuint i = static_cast<GLuint>(corner);
      const std::size_t face = static_cast<std::size_t>(corner / 3);
      if (anyOutside) {
        while (piece + 1 < pieces.size() &&
               face >= pieces[piece].firstFilledFace + pieces[piece].filledFaceCount) {
          ++piece;
        }
        if (partsOutside[piece] != 0) continue;
      }
      bool front = true, back = true;
      if (sideTest) {
        // towards = twice the area times the sine of the viewing angle times the distance;
        // the window area is at least towards * k^2 / (2 d^3), the perimeter about P k / d.
        const float* n = sides + 4 * face;
        const float* p = corners + kCornerFloats * static_cast<std::size_t>(corner) + 3;
        const double dx = eye[0] - p[0], dy = eye[1] - p[1], dz = eye[2] - p[2];
        const double towards = n[0] * dx + n[1] * dy + n[2] * dz;
        const double distance2 = dx * dx + dy * dy + dz * dz;
        const double distance = std::sqrt(distance2);
        const double twiceArea = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
        const double margin =
            std::max(kEdgeOn * twiceArea * distance,
                     2.0 * kAreaPerPerimeter * n[3] * distance2 / pixelsPerUnit);
        front = !(towards < -margin);
        back = !(towards > margin);
      }
      if (front) frontIndices.insert(frontIndices.end(), {i, i + 1, i + 2});
      if (back) backIndices.insert(backIndices.end(), {i, i + 1, i + 2});
    }
    sided.frontCount = frontIndices.size() - sided.frontFirst;
    sided.backCount = backIndices.size() - sided.backFirst;
    sidedRuns.push_back(sided);
  }
  // The shared edges of the parts in view, run by run, when any part is out of it.
  device.visibleLines.clear();
  if (anyOutside) {
    const std::uint32_t* shared = cache.sharedEdgeIndices.data();
    for (const Run& run : sharedLines) {
      MeshDeviceBuffers::LineRun visible{lineIndices.size(), 0};
      const auto runBegin = static_cast<std::size_t>(run.first);
      const std::size_t runEnd = runBegin + static_cast<std::size_t>(run.count);
      for (std::size_t p = 0; p < pieces.size(); ++p) {
        const std::size_t begin = std::max(runBegin, pieces[p].firstShared);
        const std::size_t end =
            std::min(runEnd, pieces[p].firstShared + pieces[p].sharedEdgeIndices.size());
        if (partsOutside[p] != 0 || begin >= end) continue;
        lineIndices.insert(lineIndices.end(), shared + begin, shared + end);
      }
      visible.count = lineIndices.size() - visible.first;
      device.visibleLines.push_back(visible);
    }
  }
  device.uploadSides(frontIndices, backIndices, lineIndices);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  device.sortKey = key;
  device.partsOutside = partsOutside;
  device.anyPartOutside = anyOutside;
  device.sorted = true;
}

void MeshDrawCachePasses::drawSendingLess() const {
  const auto& positions = cache.positions;
  const auto& corners = cache.corners;
  const auto& lastNormal = cache.lastNormal;
  MeshDeviceBuffers& device = deviceBuffers();
  sortBySide(device);
  glEnableClientState(GL_VERTEX_ARRAY);
  // Every colour these passes send is opaque (alpha 1 from the colours and from both
  // materials), so blending would leave each pixel at the incoming colour: it is off while
  // they draw, which spares the rasteriser reading the window back, and as it was after.
  const GLboolean blending = glIsEnabled(GL_BLEND);
  if (blending) glDisable(GL_BLEND);

  // The filled sides first, the edges after them: with the faces behind their edges by the
  // polygon offset, which of an edge and a face keeps a pixel does not depend on the order
  // (only where both reach exactly the same depth, on an edge pixel), and an edge hidden by
  // the faces in front of it is then turned away by the depth test before it is shaded.
  if (!faces.empty()) {
    glEnable(GL_LIGHTING);
    const GLsizei stride = static_cast<GLsizei>(kCornerFloats * sizeof(float));
    glEnableClientState(GL_NORMAL_ARRAY);
    glBindBuffer(GL_ARRAY_BUFFER, device.corners.name);
    glVertexPointer(3, GL_FLOAT, stride, bufferOffset(3 * sizeof(float)));
    glNormalPointer(GL_FLOAT, stride, bufferOffset(0));
    glPolygonOffset(1.0f, 1.0f);

    // The front sides with back faces culled, then the back sides with front faces culled
    // and reversed normals, as the three passes draw them, but each pass sends only the
    // triangles that show that side from the eye (both, where that is close).
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, device.sidedIndices);
    const std::vector<SidedRun>& sidedRuns = device.sidedRuns;
    const GLuint last = static_cast<GLuint>(corners.size() / kCornerFloats - 1);
    auto offsetFor = [](const Run& run) {
      if (run.behindEdges) glEnable(GL_POLYGON_OFFSET_FILL); else glDisable(GL_POLYGON_OFFSET_FILL);
    };
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    for (std::size_t k = 0; k < sidedRuns.size(); ++k) {
      const SidedRun& sided = sidedRuns[k];
      frontColour(faces.first[k].selected);
      offsetFor(faces.first[k]);
      if (sided.frontCount > 0) {
        glDrawRangeElements(GL_TRIANGLES, 0, last, static_cast<GLsizei>(sided.frontCount),
                            GL_UNSIGNED_INT, bufferOffset(sided.frontFirst * sizeof(GLuint)));
      }
    }
    glCullFace(GL_FRONT);
    glBindBuffer(GL_ARRAY_BUFFER, device.backNormals.name);
    glNormalPointer(GL_FLOAT, 0, bufferOffset(0));
    for (std::size_t k = 0; k < sidedRuns.size(); ++k) {
      const SidedRun& sided = sidedRuns[k];
      backColour(faces.first[k].selected);
      offsetFor(faces.first[k]);
      if (sided.backCount > 0) {
        glDrawRangeElements(
            GL_TRIANGLES, 0, last, static_cast<GLsizei>(sided.backCount), GL_UNSIGNED_INT,
            bufferOffset((device.backListStart + sided.backFirst) * sizeof(GLuint)));
      }
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // Each shared edge once, unlit. Where two loops share an edge, the first to draw it is the
  // one that shows at equal depth, so its colour is kept. One segment instead of a segment
  // and its reverse may change an end pixel of the edge, nothing else.
  if (!sharedLines.empty()) {
    glDisable(GL_LIGHTING);
    glBindBuffer(GL_ARRAY_BUFFER, device.positions.name);
    glVertexPointer(3, GL_FLOAT, 0, bufferOffset(0));
    const GLuint last = static_cast<GLuint>(positions.size() / 3 - 1);
    if (device.anyPartOutside) {
      // Only those of the parts in view, from the list after the side lists.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, device.sidedIndices);
      for (std::size_t k = 0; k < sharedLines.count; ++k) {
        edgeColour(sharedLines.first[k].selected);
        const MeshDeviceBuffers::LineRun& visible = device.visibleLines[k];
        if (visible.count == 0) continue;
        glDrawRangeElements(
            GL_LINES, 0, last, static_cast<GLsizei>(visible.count), GL_UNSIGNED_INT,
            bufferOffset((device.lineListStart + visible.first) * sizeof(GLuint)));
      }
    } else {
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, device.sharedEdges.name);
      for (const Run& run : sharedLines) {
        edgeColour(run.selected);
        glDrawRangeElements(GL_LINES, 0, last, run.count, GL_UNSIGNED_INT,
                            bufferOffset(static_cast<std::size_t>(run.first) * sizeof(GLuint)));
      }
    }
  }
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glEnable(GL_LIGHTING);

  // What the three passes leave: after faces the last back colour and the last back side's
  // normal (cull face GL_FRONT), after edges alone the last loop's colour.
  if (!faces.empty()) {
    backColour(faces.back().selected);
    glNormal3f(-lastNormal.x, -lastNormal.y, -lastNormal.z);
  } else if (!loops.empty()) {
    edgeColour(loops.back().selected);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  if (blending) glEnable(GL_BLEND);
}

void MeshDrawCachePasses::drawThreePasses() const {
  const auto& positions = cache.positions;
  const auto& edgeIndices = cache.edgeIndices;
  const auto& corners = cache.corners;
  const auto& backNormals = cache.backNormals;
  const auto& lastNormal = cache.lastNormal;
  glEnableClientState(GL_VERTEX_ARRAY);

  // Pass 1: edge loops, unlit.
  glDisable(GL_LIGHTING);
  if (!loops.empty()) {
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    const GLuint last = static_cast<GLuint>(positions.size() / 3 - 1);
    for (const Run& run : loops) {
      edgeColour(run.selected);
      glDrawRangeElements(GL_LINES, 0, last, run.count, GL_UNSIGNED_INT,
                          edgeIndices.data() + run.first);
    }
  }
  glEnable(GL_LIGHTING);

  if (!faces.empty()) {
    const GLsizei stride = static_cast<GLsizei>(kCornerFloats * sizeof(float));
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, corners.data() + 3);

    // A face that shows its edge loop goes a little behind it: at the same depth it would win
    // about half of the loop's pixels and the edges would show dashed.
    glPolygonOffset(1.0f, 1.0f);
    auto offsetFor = [](const Run& run) {
      if (run.behindEdges) glEnable(GL_POLYGON_OFFSET_FILL); else glDisable(GL_POLYGON_OFFSET_FILL);
    };

    // Pass 2: front sides, back faces culled.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glNormalPointer(GL_FLOAT, stride, corners.data());
    for (const Run& run : faces) {
      frontColour(run.selected);
      offsetFor(run);
      glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }

    // Pass 3: back sides, front faces culled, reversed normals.
    glCullFace(GL_FRONT);
    glNormalPointer(GL_FLOAT, 0, backNormals.data());
    for (const Run& run : faces) {
      backColour(run.selected);
      offsetFor(run);
      glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisable(GL_CULL_FACE);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Drawing from a normal array leaves the current normal undefined; immediate mode
    // would have left the last back side's.
    glNormal3f(-lastNormal.x, -lastNormal.y, -lastNormal.z);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
}

void MeshDrawCachePasses::leaveState() const {
  const auto& lastNormal = cache.lastNormal;
  if (!loops.empty()) edgeColour(loops.back().selected);
  glEnable(GL_LIGHTING);
  if (!faces.empty()) {
    glCullFace(GL_FRONT);
    glDisable(GL_CULL_FACE);
    backColour(faces.back().selected);
    glNormal3f(-lastNormal.x, -lastNormal.y, -lastNormal.z);
  }
}

void drawMeshDrawCache(const MeshDrawCache& cache, const SurfaceDisplay& display) {
  if (!cache.hasFaces()) return;
  const MeshDrawCachePasses passes(cache, display);
  if (ReferenceMeshDrawing::active()) {
    passes.drawThreePasses();
  } else {
    passes.drawSendingLess();
  }
}

void drawMeshDrawCacheThreePasses(const MeshDrawCache& cache, const SurfaceDisplay& display) {
  if (!cache.hasFaces()) return;
  MeshDrawCachePasses(cache, display).drawThreePasses();
}

void leaveMeshDrawCacheState(const MeshDrawCache& cache, const SurfaceDisplay& display) {
  if (!cache.hasFaces()) return;
  MeshDrawCachePasses(cache, display).leaveState();
}

bool meshDrawCacheOutsideClipVolume(const MeshDrawCache& cache) {
  const auto& boxValid = cache.boxValid;
  const auto& boxMin = cache.boxMin;
  const auto& boxMax = cache.boxMax;
  return boxValid && boxOutsideClipVolume(boxMin, boxMax);
}
