#include "render/mesh_drawing.h"

#include "render/clip_volume.h"
#include "render/mesh_shading.h"
#include "render/reference_mesh_drawing.h"

#include <GL/gl.h>

#include <array>
#include <vector>

namespace {

constexpr std::size_t kCornerFloats = 6;  // nx ny nz x y z

void edgeColour(bool selected) {
  if (selected) glColor3f(0.8f, 1.0f, 0.1f); else glColor3f(0.8f, 0.8f, 0.1f);
}

void frontColour(bool selected) {
  if (selected) glColor3f(0.1f, 0.5f, 0.7f); else glColor3f(0.1f, 0.25f, 0.7f);
}

void backColour(bool selected) {
  if (selected) glColor3f(0.7f, 0.5f, 0.1f); else glColor3f(0.7f, 0.25f, 0.1f);
}

// The back colour as the back material's ambient and diffuse reflectance, which two-sided
// lighting uses for back-facing triangles as colour material does the front for glColor.
void backMaterial(bool selected) {
  const GLfloat plain[4] = {0.7f, 0.25f, 0.1f, 1.0f};
  const GLfloat chosen[4] = {0.7f, 0.5f, 0.1f, 1.0f};
  glMaterialfv(GL_BACK, GL_AMBIENT_AND_DIFFUSE, selected ? chosen : plain);
}

// The back material OpenGL starts with, which nothing else in the program changes.
void defaultBackMaterial() {
  const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  const GLfloat diffuse[4] = {0.8f, 0.8f, 0.8f, 1.0f};
  glMaterialfv(GL_BACK, GL_AMBIENT, ambient);
  glMaterialfv(GL_BACK, GL_DIFFUSE, diffuse);
}

}  // namespace

void drawMeshFace(const MeshFace& face) {
  const auto& corners = face.corners;
  const Vec3& normal = face.normal;
  const bool showEdges = face.showEdges;
  const bool showFace = face.showFace;
  const bool selected = face.selected;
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
                      const std::vector<Vec3>* smoothNormals, bool everyFace) {
  const bool smooth = MeshShading::smooth();
  const std::vector<Vec3>* given = smooth ? smoothNormals : nullptr;
  const std::uint64_t stamp = given ? normalsStamp : 0;
  if (!cache.isBuiltFor(revision, mesh.vertices.size(), mesh.faces.size(), smooth, stamp,
                        everyFace)) {
    cache.build(mesh.vertices, mesh.faces, revision, smooth, given, stamp, everyFace);
  }
  return cache.hasFaces();
}

// Sends the cache, unless it lies wholly outside the clip volume: then nothing it holds could
// reach a pixel or give a selection hit, and only the state its passes leave is set.
void sendDrawCache(const MeshDrawCache& cache, const SurfaceDisplay* display) {
  if (meshDrawCacheOutsideClipVolume(cache)) {
    leaveMeshDrawCacheState(cache, display);
    return;
  }
  drawMeshDrawCache(cache, display);
}

}  // namespace

void drawMesh(const TriangleMesh& mesh) {
  if (!prepareDrawCache(mesh, mesh.drawCache, mesh.revisionCounter, mesh.givenNormalsStamp,
                        mesh.smoothNormals(), false)) {
    return;
  }
  sendDrawCache(mesh.drawCache, nullptr);
}

void drawMesh(const TriangleMesh& mesh, const SurfaceDisplay& display) {
  if (!prepareDrawCache(mesh, mesh.drawCache, mesh.revisionCounter, mesh.givenNormalsStamp,
                        mesh.smoothNormals(), true)) {
    return;
  }
  sendDrawCache(mesh.drawCache, &display);
}

// The passes of one draw of a cache: the cache's own runs, or under a display the display's
// flags applied to the runs of a cache built for every face (one run per kind there).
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

  MeshDrawCachePasses(const MeshDrawCache& cache, const SurfaceDisplay* display) : cache(cache) {
    if (!display) {
      sharedLines = of(cache.sharedEdgeRuns);
      loops = of(cache.edgeRuns);
      faces = of(cache.faceRuns);
      return;
    }
    sharedLines = shown(cache.sharedEdgeRuns, display->showEdges, display->selected, false, 0);
    loops = shown(cache.edgeRuns, display->showEdges, display->selected, false, 1);
    faces = shown(cache.faceRuns, display->showFaces, display->selected, display->showEdges, 2);
  }

  void drawTwoSided() const;
  void drawThreePasses() const;
  void leaveState() const;

 private:
  const MeshDrawCache& cache;
  Runs sharedLines, loops, faces;
  std::array<Run, 3> displayed{};  // under a display: the lines, loops and faces run

  static Runs of(const std::vector<Run>& runs) { return Runs{runs.data(), runs.size()}; }

  // The one run of an every-face cache in the display's colour and offset, or nothing.
  Runs shown(const std::vector<Run>& runs, bool show, bool selected, bool behindEdges,
             std::size_t slot) {
    if (!show || runs.empty()) return Runs{};
    Run run{runs.front().first, 0, selected, behindEdges};
    for (const Run& r : runs) run.count += r.count;
    displayed[slot] = run;
    return Runs{&displayed[slot], 1};
  }
};

void MeshDrawCachePasses::drawTwoSided() const {
  const auto& positions = cache.positions;
  const auto& corners = cache.corners;
  const auto& lastNormal = cache.lastNormal;
  glEnableClientState(GL_VERTEX_ARRAY);
  // Every colour these passes send is opaque (alpha 1 from the colours and from both
  // materials), so blending would leave each pixel at the incoming colour: it is off while
  // they draw, which spares the rasteriser reading the window back, and as it was after.
  const GLboolean blending = glIsEnabled(GL_BLEND);
  if (blending) glDisable(GL_BLEND);

  // Pass 1: each shared edge once, unlit. Where two loops share an edge, the first to draw
  // it is the one that shows at equal depth, so its colour is kept. One segment instead of
  // a segment and its reverse may change an end pixel of the edge, nothing else.
  glDisable(GL_LIGHTING);
  const std::uint32_t* lineIndices = cache.sharedEdgeIndices.data();
  if (!sharedLines.empty()) {
    glVertexPointer(3, GL_FLOAT, 0, positions.data());
    const GLuint last = static_cast<GLuint>(positions.size() / 3 - 1);
    for (const Run& run : sharedLines) {
      edgeColour(run.selected);
      glDrawRangeElements(GL_LINES, 0, last, run.count, GL_UNSIGNED_INT,
                          lineIndices + run.first);
    }
  }
  glEnable(GL_LIGHTING);

  if (!faces.empty()) {
    const GLsizei stride = static_cast<GLsizei>(kCornerFloats * sizeof(float));
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, stride, corners.data() + 3);
    glNormalPointer(GL_FLOAT, stride, corners.data());
    glPolygonOffset(1.0f, 1.0f);

    // Pass 2: both sides at once. Two-sided lighting lights a back-facing triangle with the
    // back material and the reversed normal: what the culled back pass gives with the back
    // colour through colour material and a reversed normal array.
    glDisable(GL_CULL_FACE);
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_TRUE);
    for (const Run& run : faces) {
      frontColour(run.selected);
      backMaterial(run.selected);
      if (run.behindEdges) glEnable(GL_POLYGON_OFFSET_FILL); else glDisable(GL_POLYGON_OFFSET_FILL);
      glDrawArrays(GL_TRIANGLES, run.first, run.count);
    }
    glLightModeli(GL_LIGHT_MODEL_TWO_SIDE, GL_FALSE);
    defaultBackMaterial();
    glDisableClientState(GL_NORMAL_ARRAY);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // What the culled passes leave: cull face GL_FRONT, the last back colour (and so the
    // front material) and the last back side's normal.
    glCullFace(GL_FRONT);
    backColour(faces.back().selected);
    glNormal3f(-lastNormal.x, -lastNormal.y, -lastNormal.z);
  } else if (!loops.empty()) {
    edgeColour(loops.back().selected);  // the last loop's colour, as the loops leave it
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

void drawMeshDrawCache(const MeshDrawCache& cache, const SurfaceDisplay* display) {
  if (!cache.hasFaces()) return;
  const MeshDrawCachePasses passes(cache, display);
  if (ReferenceMeshDrawing::active()) {
    passes.drawThreePasses();
  } else {
    passes.drawTwoSided();
  }
}

void drawMeshDrawCacheThreePasses(const MeshDrawCache& cache, const SurfaceDisplay* display) {
  if (!cache.hasFaces()) return;
  MeshDrawCachePasses(cache, display).drawThreePasses();
}

void leaveMeshDrawCacheState(const MeshDrawCache& cache, const SurfaceDisplay* display) {
  if (!cache.hasFaces()) return;
  MeshDrawCachePasses(cache, display).leaveState();
}

bool meshDrawCacheOutsideClipVolume(const MeshDrawCache& cache) {
  const auto& boxValid = cache.boxValid;
  const auto& boxMin = cache.boxMin;
  const auto& boxMax = cache.boxMax;
  return boxValid && boxOutsideClipVolume(boxMin, boxMax);
}
