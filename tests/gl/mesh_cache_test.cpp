// Meshes drawn from their cached vertex arrays against the same faces drawn one by one with
// drawMeshFace: the same pixels, the same GL state afterwards and the same selection hits,
// however the mesh was changed since its arrays were built, under every display.
#include "geometry/surfaces/bezier_patch.h"
#include "geometry/objects/cube_builder.h"
#include "geometry/objects/morphed_copy.h"
#include "geometry/objects/patch_object.h"
#include "render/reference_mesh_drawing.h"
#include "render/selection_pass.h"
#include "geometry/meshes/triangle_mesh.h"
#include "render/mesh_draw_data.h"
#include "render/mesh_drawing.h"
#include "render/patch_drawing.h"
#include "render/selection_pass.h"
#include "scenes/coons_scene.h"
#include "scenes/revolution_scene.h"

#include "gl_test_window.h"
#include "shown_as.h"
#include "twisted_sheet.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using gltest::buildTwistedSheet;
using gltest::shownAs;

// Faces and edges at once, highlighted: every pass takes part.
const SurfaceDisplay kEverything = shownAs(true, true, true);

// What drawing leaves behind, as far as later drawing depends on it.
struct DrawState {
  bool lighting = false;
  bool blending = false;
  bool culling = false;
  GLint cullFace = 0;
  bool vertexArray = false;
  bool normalArray = false;
  std::array<GLfloat, 4> colour{};
  std::array<GLfloat, 3> normal{};

  static DrawState read() {
    DrawState s;
    s.lighting = glIsEnabled(GL_LIGHTING);
    s.blending = glIsEnabled(GL_BLEND);
    s.culling = glIsEnabled(GL_CULL_FACE);
    glGetIntegerv(GL_CULL_FACE_MODE, &s.cullFace);
    s.vertexArray = glIsEnabled(GL_VERTEX_ARRAY);
    s.normalArray = glIsEnabled(GL_NORMAL_ARRAY);
    glGetFloatv(GL_CURRENT_COLOR, s.colour.data());
    glGetFloatv(GL_CURRENT_NORMAL, s.normal.data());
    return s;
  }
  bool operator==(const DrawState& o) const {
    return lighting == o.lighting && blending == o.blending && culling == o.culling && cullFace == o.cullFace &&
           vertexArray == o.vertexArray && normalArray == o.normalArray && colour == o.colour &&
           normal == o.normal;
  }
};

std::ostream& operator<<(std::ostream& out, const DrawState& s) {
  return out << "lighting " << s.lighting << " blending " << s.blending << " culling " << s.culling << " cullFace " << s.cullFace
             << " arrays " << s.vertexArray << s.normalArray << " colour " << s.colour[0] << ","
             << s.colour[1] << "," << s.colour[2] << "," << s.colour[3] << " normal "
             << s.normal[0] << "," << s.normal[1] << "," << s.normal[2];
}

// A state unlike the one mesh drawing leaves, so that whatever the drawing sets shows.
void disturbState() {
  glDisable(GL_LIGHTING);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glColor4f(0.3f, 0.6f, 0.9f, 0.5f);
  glNormal3f(0.0f, 0.0f, 1.0f);
}

struct Picture {
  gltest::Image image;
  DrawState state;
};

// The picture of a mesh shown by `display`, by definition: every face drawn on its own.
void drawFaceByFace(const TriangleMesh& mesh, const SurfaceDisplay& display) {
  for (const MeshFace& face : mesh.faces) drawMeshFace(face, display);
}

// What a pixel shows: the background, an (unlit) edge, a front or a back side.
enum class Shade { Background, Edge, Front, Back, Other };

Shade shadeOf(const unsigned char* p) {
  if (p[0] >= 25 && p[0] <= 26 && p[1] >= 25 && p[1] <= 26 && p[2] >= 25 && p[2] <= 26)
    return Shade::Background;
  if (p[0] == 204 && p[2] <= 26) return Shade::Edge;
  if (p[2] > p[0] + 20) return Shade::Front;
  if (p[0] > p[2] + 20) return Shade::Back;
  return Shade::Other;
}

// Compares a picture drawn in passes with one drawn face by face. The passes draw every
// line before every front side and every front side before every back side, so where two
// of them meet at the same depth (a line on the side it borders, a fold where a surface
// turns away) either may show: such a pixel shows a line in one picture, or a front side in
// one and a back side in the other. There are few of them; every other pixel agrees exactly.
void expectPassesMatchFaces(const gltest::Image& passes, const gltest::Image& faces,
                            bool edgesMayTie) {
  int drawn = 0, ties = 0, others = 0;
  for (int y = 0; y < passes.height; ++y)
    for (int x = 0; x < passes.width; ++x) {
      const unsigned char* a = passes.at(x, y);
      const unsigned char* b = faces.at(x, y);
      const Shade sa = shadeOf(a), sb = shadeOf(b);
      if (sa != Shade::Background) ++drawn;
      if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
      const bool lineTie = edgesMayTie && (sa == Shade::Edge || sb == Shade::Edge);
      const bool sideTie = (sa == Shade::Front && sb == Shade::Back) ||
                           (sa == Shade::Back && sb == Shade::Front);
      if (lineTie || sideTie) ++ties; else ++others;
    }
  EXPECT_EQ(others, 0);
  EXPECT_LE(ties, drawn / 50);
}

class MeshCacheGL : public ::testing::Test {
 protected:
  void SetUp() override {
    camera.position = {-14.0f, 9.0f, -30.0f};
    camera.yaw = 65.0f;
    camera.pitch = -15.0f;
  }

  // A fresh frame under `view` in which `draw` runs; the picture and the state it left.
  Picture frame(const std::function<void()>& draw, const Camera& view) const {
    gltest::resetState();
    gltest::loadProjection(view);
    gltest::loadCameraModelview(view);
    gltest::clearFrame();
    disturbState();
    draw();
    Picture picture;
    picture.state = DrawState::read();
    picture.image = gltest::readBackBuffer();
    return picture;
  }
  Picture frame(const std::function<void()>& draw) const { return frame(draw, camera); }

  // Cached draw (arrays already built by an earlier draw) against face-by-face drawing, both
  // shown by `display`.
  void expectSamePicture(const TriangleMesh& mesh, const SurfaceDisplay& display,
                         const Camera& view) const {
    // Edges alone are held exactly to the faces as the loops of the three-pass drawing; each
    // shared edge sent once may move an end pixel (send_less_picture_test holds it to these).
    const ReferenceMeshDrawing loops(!display.showFaces);
    frame([&] { drawMesh(mesh, display); }, view);
    const Picture cached = frame([&] { drawMesh(mesh, display); }, view);
    const Picture faces = frame([&] { drawFaceByFace(mesh, display); }, view);
    expectPassesMatchFaces(cached.image, faces.image, display.showEdges && display.showFaces);
    EXPECT_EQ(cached.state, faces.state);
  }
  void expectSamePicture(const TriangleMesh& mesh, const SurfaceDisplay& display) const {
    expectSamePicture(mesh, display, camera);
  }

  Camera camera;
};

TEST_F(MeshCacheGL, CachedArraysDrawWhatTheFacesDraw) {
  const struct {
    const char* name;
    std::function<void(TriangleMesh&)> shape;
    SurfaceDisplay display;
    int minimumPixels;  // the picture is not trivially empty
  } cases[] = {
      {"faces", [](TriangleMesh&) {}, SurfaceDisplay{}, 20000},
      {"edges only", [](TriangleMesh&) {}, shownAs(false, true, false), 1000},
      {"faces and edges", [](TriangleMesh&) {}, shownAs(true, true, false), 20000},
      {"selected faces and edges", [](TriangleMesh&) {}, kEverything, 20000},
      {"faces missing a corner",
       [](TriangleMesh& m) {
         for (std::size_t k = 0; k < m.faces.size(); k += 4) m.faces[k].corners[k % 3] = nullptr;
         m.markChanged();
       },
       kEverything, 10000},
      {"degenerate faces",
       [](TriangleMesh& m) {
         MeshVertex& v = m.vertices[5];
         m.addFace(v, v, m.vertices[6]);
       },
       shownAs(true, true, false), 20000},
      {"no face shown", [](TriangleMesh&) {}, shownAs(false, false, false), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TriangleMesh mesh;
    buildTwistedSheet(mesh, 24, 6, 0.0f);
    c.shape(mesh);
    const Picture cached = frame([&] { drawMesh(mesh, c.display); });
    EXPECT_GE(cached.image.countNonBackground(), c.minimumPixels);
    expectSamePicture(mesh, c.display);
  }
}

// Under each display a mesh draws what its faces draw one by one under it; a change of
// display sends the same arrays, built once.
TEST_F(MeshCacheGL, DisplayFlagsDrawWhatTheFacesDrawWithThem) {
  TriangleMesh mesh;
  buildTwistedSheet(mesh, 40, 12, 0.0f);
  const auto shown = shownAs;
  const struct {
    const char* name;
    SurfaceDisplay display;
  } cases[] = {{"faces", shown(true, false, false)},
               {"faces and edges", shown(true, true, false)},
               {"faces and edges, selected", shown(true, true, true)},
               {"faces, selected", shown(true, false, true)},
               {"edges", shown(false, true, false)},
               {"edges, selected", shown(false, true, true)},
               {"nothing", shown(false, false, false)}};
  drawMesh(mesh, cases[0].display);
  const std::uint64_t builds = drawCacheBuilds(mesh);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const SurfaceDisplay& display = c.display;
    // Edges alone are held to the loops of the three-pass drawing, as in expectSamePicture.
    const ReferenceMeshDrawing loops(!display.showFaces);
    const Picture cached = frame([&] { drawMesh(mesh, display); });
    const Picture faces = frame([&] { drawFaceByFace(mesh, display); });
    expectPassesMatchFaces(cached.image, faces.image, display.showEdges && display.showFaces);
    EXPECT_EQ(cached.state, faces.state);
    if (display.showFaces || display.showEdges) {
      EXPECT_GT(cached.image.countNonBackground(), 1000);
    }
  }
  EXPECT_EQ(drawCacheBuilds(mesh), builds);
  // A change of the mesh itself still shows at the next draw.
  mesh.vertices[5].position.y += 3.0f;
  mesh.markChanged();
  const Picture moved = frame([&] { drawMesh(mesh, cases[1].display); });
  const Picture movedFaces = frame([&] { drawFaceByFace(mesh, cases[1].display); });
  expectPassesMatchFaces(moved.image, movedFaces.image, true);
  EXPECT_EQ(drawCacheBuilds(mesh), builds + 1);
}

// Blending is the caller's: the passes draw unblended (their colours are opaque; the
// comparisons with the blended faces above hold the pixels) and leave it as they found it.
TEST_F(MeshCacheGL, BlendingIsLeftAsItWas) {
  TriangleMesh mesh;
  buildTwistedSheet(mesh, 30, 8, 0.0f);
  for (const bool blendingBefore : {true, false}) {
    SCOPED_TRACE(blendingBefore ? "blending on" : "blending off");
    const Picture drawn = frame([&] {
      if (!blendingBefore) glDisable(GL_BLEND);
      drawMesh(mesh, kEverything);
    });
    EXPECT_EQ(drawn.state.blending, blendingBefore);
    EXPECT_GT(drawn.image.countNonBackground(), 1000);
  }
}

TEST_F(MeshCacheGL, CornersOfAnotherMeshAreDrawnWhereTheyAre) {
  TriangleMesh other;
  buildTwistedSheet(other, 4, 2, 6.0f);
  TriangleMesh mesh;
  buildTwistedSheet(mesh, 24, 6, 0.0f);
  mesh.addFace(mesh.vertices[0], other.vertices[1], other.vertices[5]);
  // A vertex whose index names a place in the list where it does not sit.
  mesh.vertices[3].index = 40;
  mesh.markChanged();
  expectSamePicture(mesh, shownAs(true, true, false));
}

TEST_F(MeshCacheGL, EmptyMeshDrawsNothingAndLeavesTheStateAlone) {
  TriangleMesh mesh;
  const Picture before = frame([] {});
  const Picture cached = frame([&mesh] { drawMesh(mesh, kEverything); });
  EXPECT_EQ(cached.image.countNonBackground(), 0);
  EXPECT_EQ(cached.state, before.state);
}

// A mesh wholly outside the view sends nothing and leaves the state its faces would have
// left under each display; once in view it draws again.
TEST_F(MeshCacheGL, MeshOutsideTheViewDrawsNothingAndLeavesTheFacesState) {
  TriangleMesh mesh;
  buildTwistedSheet(mesh, 30, 8, 400.0f);  // far above the view
  for (const SurfaceDisplay& display :
       {SurfaceDisplay{}, shownAs(false, true, false), kEverything}) {
    SCOPED_TRACE(::testing::Message() << "faces " << display.showFaces << " edges "
                                      << display.showEdges << " selected " << display.selected);
    const Picture shown = frame([&] { drawMesh(mesh, display); });
    const Picture shownFaces = frame([&] { drawFaceByFace(mesh, display); });
    EXPECT_EQ(shownFaces.image.countNonBackground(), 0);
    EXPECT_EQ(shown.image.countNonBackground(), 0);
    EXPECT_EQ(shown.state, shownFaces.state);
  }

  for (MeshVertex& v : mesh.vertices) v.position.y -= 400.0f;
  mesh.markChanged();
  const Picture back = frame([&mesh] { drawMesh(mesh, SurfaceDisplay{}); });
  EXPECT_GT(back.image.countNonBackground(), 1000);
}

TEST_F(MeshCacheGL, EveryChangeShowsAtTheNextDraw) {
  const struct {
    const char* name;
    std::function<void(TriangleMesh&)> change;
  } cases[] = {
      {"addFace",
       [](TriangleMesh& m) {
         MeshVertex& a = m.addVertex({0.0f, 8.0f, 0.0f});
         m.addFace(a, m.vertices[0], m.vertices[30]);
       }},
      {"clear and refill",
       [](TriangleMesh& m) {
         m.clear();
         buildTwistedSheet(m, 10, 3, 3.0f);
       }},
      {"clear", [](TriangleMesh& m) { m.clear(); }},
      {"setGrid at unchanged counts",
       [](TriangleMesh& m) {
         std::vector<Vec3> moved;
         for (const MeshVertex& v : m.vertices) moved.push_back(v.position + Vec3(0.0f, 2.0f, 0.0f));
         m.setGrid(moved.data(), static_cast<int>(moved.size()), 24);
       }},
      {"positions written in place",
       [](TriangleMesh& m) {
         for (MeshVertex& v : m.vertices) v.position.y *= 1.5f;
         for (MeshFace& f : m.faces) f.updateNormal();
         m.markChanged();
       }},
      {"corners written in place",
       [](TriangleMesh& m) {
         for (std::size_t k = 0; k < m.faces.size(); k += 2) m.faces[k].corners[1] = m.faces[k].corners[0];
         for (MeshFace& f : m.faces) f.updateNormal();
         m.markChanged();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TriangleMesh mesh;
    buildTwistedSheet(mesh, 24, 6, 0.0f);
    const Picture before = frame([&mesh] { drawMesh(mesh, kEverything); });
    c.change(mesh);
    const Picture after = frame([&mesh] { drawMesh(mesh, kEverything); });
    EXPECT_GT(after.image.countDifferences(before.image, 0), 100);
    expectSamePicture(mesh, kEverything);
  }
}

TEST_F(MeshCacheGL, MovedMeshDrawsItsOwnRecords) {
  TriangleMesh source;
  buildTwistedSheet(source, 24, 6, 0.0f);
  drawMesh(source, kEverything);
  TriangleMesh target;
  buildTwistedSheet(target, 10, 3, 5.0f);
  drawMesh(target, kEverything);
  target = std::move(source);
  expectSamePicture(target, kEverything);
  EXPECT_EQ(frame([&source] { drawMesh(source, kEverything); }).image.countNonBackground(), 0);
  TriangleMesh constructed(std::move(target));
  expectSamePicture(constructed, kEverything);
}

// Render keeps a mesh's arrays by the mesh's place: a mesh made where a drawn one was (of the
// same counts, so that only its revision tells them apart) is drawn as itself, from arrays
// built afresh, and does not take the normals given to the one before.
TEST_F(MeshCacheGL, MeshMadeWhereADrawnOneWasDrawsItsOwnRecords) {
  std::optional<TriangleMesh> place;
  place.emplace();
  buildTwistedSheet(*place, 24, 6, 0.0f);
  const TriangleMesh* first = &*place;
  std::vector<Vec3> upward(place->vertices.size(), Vec3(0.0f, 1.0f, 0.0f));
  setSmoothNormals(*place, upward);
  drawMesh(*place, SurfaceDisplay{});
  const std::uint64_t builds = drawCacheBuilds(*place);
  place.reset();
  place.emplace();
  buildTwistedSheet(*place, 24, 6, 5.0f);
  ASSERT_EQ(&*place, first);
  EXPECT_EQ(smoothNormals(*place), nullptr);
  expectSamePicture(*place, SurfaceDisplay{});
  EXPECT_EQ(drawCacheBuilds(*place), builds + 1);
}

// One selection pass at window position (x, y from the top) over `meshes`, each named by its
// place in the list and shown by the display beside it: the raw hit records and the state
// left behind.
struct Selection {
  std::vector<GLuint> records;
  GLint hits = 0;
  DrawState state;
};

Selection select(const std::vector<TriangleMesh*>& meshes,
                 const std::vector<SurfaceDisplay>& displays, int x, int y, bool cached) {
  Selection result;
  result.records.assign(64, 0);
  glSelectBuffer(static_cast<GLsizei>(result.records.size()), result.records.data());
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  glRenderMode(GL_SELECT);
  glMatrixMode(GL_PROJECTION);
  glPushMatrix();
  glLoadIdentity();
  gluPickMatrix(x, gltest::kWindowHeight - y, 1.0, 1.0, viewport);
  gluPerspective(45.0, 4.0 / 3.0, 1.0, 100000.0);
  glMatrixMode(GL_MODELVIEW);
  glInitNames();
  glPushName(0);
  disturbState();
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    glLoadName(static_cast<GLuint>(i));
    if (cached) drawMesh(*meshes[i], displays[i]); else drawFaceByFace(*meshes[i], displays[i]);
  }
  result.state = DrawState::read();
  glMatrixMode(GL_PROJECTION);
  glPopMatrix();
  glMatrixMode(GL_MODELVIEW);
  result.hits = glRenderMode(GL_RENDER);
  return result;
}

TEST_F(MeshCacheGL, SelectionHitsAreThoseOfTheFaces) {
  // Three bands at different heights and depths; the middle one partly hidden behind the
  // first from the camera.
  TriangleMesh near, middle, far;
  buildTwistedSheet(near, 24, 6, 0.0f);
  buildTwistedSheet(middle, 24, 6, 2.5f);
  for (MeshVertex& v : middle.vertices) v.position.z += 6.0f;
  middle.markChanged();
  buildTwistedSheet(far, 24, 6, 9.0f);
  const std::vector<TriangleMesh*> meshes = {&near, &middle, &far};
  // The far band shows its edges only.
  const std::vector<SurfaceDisplay> displays = {SurfaceDisplay{}, SurfaceDisplay{},
                                                shownAs(false, true, false)};

  gltest::resetState();
  gltest::loadProjection(camera);
  gltest::loadCameraModelview(camera);
  // Pointer positions (y from the top) over inner vertices of each band, which every band
  // is hit at, and over two window corners far from all of them.
  struct Position {
    int x, y;
    bool onBand;
  };
  std::vector<Position> positions = {{5, 5, false}, {gltest::kWindowWidth - 3, 700, false}};
  for (const TriangleMesh* mesh : meshes) {
    for (int k : {30, 58, 77, 100}) {
      double x, y, depth;
      ASSERT_TRUE(gltest::projectToWindow(mesh->vertices[k].position, x, y, depth));
      // The 1 x 1 pick window is centred on the pixel that holds the vertex.
      positions.push_back({static_cast<int>(std::lround(x)),
                           gltest::kWindowHeight - static_cast<int>(std::lround(y)), true});
    }
  }
  for (std::size_t i = 0; i < meshes.size(); ++i) drawMesh(*meshes[i], displays[i]);  // arrays built

  for (const Position& at : positions) {
    SCOPED_TRACE(::testing::Message() << "at " << at.x << ", " << at.y);
    const Selection cached = select(meshes, displays, at.x, at.y, true);
    const Selection faces = select(meshes, displays, at.x, at.y, false);
    EXPECT_EQ(faces.hits > 0, at.onBand);
    EXPECT_EQ(cached.hits, faces.hits);
    EXPECT_EQ(cached.records, faces.records);
    EXPECT_EQ(cached.state, faces.state);
  }
}

TEST_F(MeshCacheGL, PatchNetOutsideThePickVolumeGivesNoHit) {
  std::array<Vec3, 16> points;
  for (int n = 0; n < 16; ++n) points[n] = {static_cast<float>(n % 4), 0.0f, static_cast<float>(n / 4)};
  std::array<Vec3*, 16> refs;
  for (int n = 0; n < 16; ++n) refs[n] = &points[n];
  BezierPatch patch(refs);
  SurfaceDisplay shown;
  shown.showFaces = false;
  shown.showControlPoints = true;
  Camera view;
  view.position = {1.5f, 12.0f, -6.0f};
  view.yaw = 90.0f;
  view.pitch = -60.0f;
  gltest::resetState();
  gltest::loadProjection(view);
  gltest::loadCameraModelview(view);
  auto pickAt = [&](int px, int py) {
    return selectNearest(view, 1, px, py, [&] {
      glLoadName(0);
      drawPatch(patch, shown);
    });
  };
  // Every control point is hit; a window corner far from the net is not.
  for (const Vec3& point : points) {
    double x, y, depth;
    ASSERT_TRUE(gltest::projectToWindow(point, x, y, depth));
    EXPECT_TRUE(pickAt(static_cast<int>(std::lround(x)),
                       gltest::kWindowHeight - static_cast<int>(std::lround(y))))
        << "point " << point.x << ", " << point.z;
  }
  std::array<GLfloat, 4> sent{}, skipped{};
  glGetFloatv(GL_CURRENT_COLOR, sent.data());
  EXPECT_FALSE(pickAt(5, 5).has_value());
  // The colour the net leaves is the same whether it was sent or not.
  glGetFloatv(GL_CURRENT_COLOR, skipped.data());
  EXPECT_EQ(sent, skipped);
}

// The scenes' own rebuilds: whatever they write into their meshes must reach the next draw.
TEST_F(MeshCacheGL, SceneRebuildsShowAtTheNextDraw) {
  Camera sceneCamera;  // the program's start view
  Camera cubeView;
  cubeView.position = {6.0f, 5.0f, -8.0f};
  cubeView.yaw = 125.0f;
  cubeView.pitch = -25.0f;

  RevolutionScene revolution(sceneCamera);
  CoonsScene coons(sceneCamera);
  std::unique_ptr<PatchObject> cube = buildCube(cubeView);
  // The cube with its edges shown, highlighted while it is.
  const auto cubeShown = [&cube] {
    SurfaceDisplay shown;
    shown.showEdges = true;
    shown.selected = cube->highlighted;
    return shown;
  };
  // The surface of revolution as the scene shows it.
  const auto revolutionShown = [&revolution] { return revolution.display(); };
  // A second cube shown through its morphed copy, with the morph box on its bounds.
  std::unique_ptr<PatchObject> undeformed = buildCube(cubeView);
  MorphedCopy morphed;
  morphed.rebuild(*undeformed);  // one morphed copy per patch of the finished cube
  for (int k = 0; k < 8; ++k) {
    const Vec3& lo = undeformed->boundsMin;
    const Vec3& hi = undeformed->boundsMax;
    morphed.reference[k] = {k & 4 ? hi.x : lo.x, k & 2 ? hi.y : lo.y, k & 1 ? hi.z : lo.z};
  }
  morphed.target = morphed.reference;
  morphed.hasReference = true;

  const struct {
    const char* name;
    std::vector<const TriangleMesh*> meshes;
    const Camera* view;
    std::function<void()> rebuild;
    std::function<SurfaceDisplay()> display;  // as the scene shows the meshes
  } cases[] = {
      {"revolution sweep after a curve point moved", {&revolution.mesh}, &sceneCamera,
       [&] {
         revolution.controlPoints[2]->position.y += 6.0f;
         revolution.rebuildCurve();
         revolution.sweep();
       },
       revolutionShown},
      {"revolution sweep with edges", {&revolution.mesh}, &sceneCamera,
       [&] {
         revolution.setShowEdges(true);
         revolution.sweep();
       },
       revolutionShown},
      {"Coons surface after a boundary point moved", {&coons.mesh}, &sceneCamera,
       [&] {
         coons.points[3]->position.z += 8.0f;
         coons.syncCurves();
         coons.buildCoonsMesh();
       },
       [&coons] { return coons.display(); }},
      {"patch object scaled and retessellated", cube->drawnMeshes(), &cubeView,
       [&] {
         cube->scaleBy(1.0f, 1.4f, 1.0f);
         cube->retessellate();
       },
       cubeShown},
      {"patch object highlighted", cube->drawnMeshes(), &cubeView,
       [&] { cube->setHighlighted(true); },
       cubeShown},
      {"morphed patches after a morph step", morphed.meshes(), &cubeView,
       [&] {
         morphed.target[7] += Vec3(1.5f, 1.0f, 0.0f);
         morphed.hasTarget = true;
         morphed.apply(*undeformed);
       },
       [] { return SurfaceDisplay{}; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto drawCached = [&] {
      const SurfaceDisplay display = c.display();
      for (const TriangleMesh* mesh : c.meshes) drawMesh(*mesh, display);
    };
    auto drawFaces = [&] {
      const SurfaceDisplay display = c.display();
      for (const TriangleMesh* mesh : c.meshes) drawFaceByFace(*mesh, display);
    };
    const Picture before = frame(drawCached, *c.view);
    c.rebuild();
    const Picture cached = frame(drawCached, *c.view);
    const Picture faces = frame(drawFaces, *c.view);
    EXPECT_GT(faces.image.countDifferences(before.image, 0), 100);
    const SurfaceDisplay shown = c.display();
    const bool edgesMayTie = shown.showEdges && shown.showFaces;
    expectPassesMatchFaces(cached.image, faces.image, edgesMayTie);
  }
}

}  // namespace
