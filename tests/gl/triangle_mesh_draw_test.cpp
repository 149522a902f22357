// Drawing of meshes: the batched drawMesh against face-by-face drawMeshFace,
// the state both leave behind, and the colours of the display's flags.
#include "render/mesh_batch.h"
#include "geometry/base/parallel_each.h"
#include "geometry/base/work_pool.h"
#include "render/background_batch_build.h"
#include "geometry/objects/surface_display.h"
#include "geometry/meshes/triangle_mesh.h"
#include "render/mesh_drawing.h"

#include "render/mesh_shading.h"
#include "render/reference_mesh_drawing.h"

#include "gl_test_window.h"
#include "shown_as.h"

#define GL_GLEXT_PROTOTYPES 1  // queries (OpenGL 1.5)
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iostream>
#include <memory>
#include <vector>

namespace {

using gltest::shownAs;

class MeshDrawGL : public ::testing::Test {
 protected:
  void SetUp() override {
    gltest::resetState();
    gltest::clearFrame();
    // Looking at the origin from the front, a little from above and to the side.
    camera.position = {-14.0f, 9.0f, -30.0f};
    camera.yaw = 65.0f;
    camera.pitch = -15.0f;
    gltest::loadProjection(camera);
    gltest::loadCameraModelview(camera);
  }

  // A ribbon along x that twists by half a turn: from any viewpoint part of it shows its
  // front side and part its back side.
  static void buildRibbon(TriangleMesh& mesh, int along, int across) {
    for (int j = 0; j < across; ++j)
      for (int i = 0; i < along; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(along - 1);
        const float w = 4.0f * static_cast<float>(j) / static_cast<float>(across - 1) - 2.0f;
        const float twist = 3.1415926f * t;
        mesh.addVertex({20.0f * t - 10.0f, w * std::cos(twist), w * std::sin(twist)});
      }
    mesh.addGridFaces(along);
  }

  // What `draw` draws into a cleared frame from the fixture's camera.
  gltest::Image pictureFromCamera(const std::function<void()>& draw) const {
    gltest::resetState();
    gltest::loadProjection(camera);
    gltest::loadCameraModelview(camera);
    gltest::clearFrame();
    draw();
    return gltest::readBackBuffer();
  }

  // Three such ribbons of `along` by `along` / 4 samples, one above the other, apart.
  static std::vector<std::unique_ptr<TriangleMesh>> threeRibbons(int along) {
    std::vector<std::unique_ptr<TriangleMesh>> meshes;
    for (int m = 0; m < 3; ++m) {
      meshes.push_back(std::make_unique<TriangleMesh>());
      buildRibbon(*meshes.back(), along, along / 4);
      for (MeshVertex& v : meshes.back()->vertices) v.position.y += 6.0f * (m - 1);
      meshes.back()->markChanged();
    }
    return meshes;
  }

  Camera camera;
};

// Draws `mesh` both ways under `display` from `camera` and returns the two pictures.
void drawBothWays(const TriangleMesh& mesh, const SurfaceDisplay& display, const Camera& camera,
                  gltest::Image& batched, gltest::Image& oneByOne) {
  gltest::resetState();
  gltest::loadProjection(camera);
  gltest::loadCameraModelview(camera);
  gltest::clearFrame();
  drawMesh(mesh, display);
  batched = gltest::readBackBuffer();
  gltest::resetState();
  gltest::loadProjection(camera);
  gltest::loadCameraModelview(camera);
  gltest::clearFrame();
  for (const MeshFace& face : mesh.faces) drawMeshFace(face, display);
  oneByOne = gltest::readBackBuffer();
}

bool isEdgeColour(const unsigned char* p) { return p[0] == 204 && p[2] <= 26; }  // unlit

TEST_F(MeshDrawGL, BatchedDrawGivesTheSamePixelsAsFaceByFace) {
  // Faces alone and edges alone: the passes keep the order of the faces, so the pictures
  // agree pixel for pixel. Edge loops sent as separate segments cover the same pixels; the
  // rasteriser may round their constant colour (0.1 * 255 = 25.5 in blue) either way.
  for (const SurfaceDisplay& display : {shownAs(true, false, false), shownAs(true, false, true),
                                        shownAs(false, true, false), shownAs(false, true, true)}) {
    const bool edges = display.showEdges;
    SCOPED_TRACE(::testing::Message() << (edges ? "edges only" : "faces only")
                                      << (display.selected ? ", selected" : ""));
    TriangleMesh mesh;
    buildRibbon(mesh, 12, 4);
    gltest::Image batched, oneByOne;
    {
      // Edges alone as the loops of the three-pass drawing: each shared edge sent once may
      // move an end pixel (send_less_picture_test holds that picture to this one).
      const ReferenceMeshDrawing loops(edges);
      drawBothWays(mesh, display, camera, batched, oneByOne);
    }
    EXPECT_GT(batched.countNonBackground(), edges ? 1000 : 20000);
    EXPECT_EQ(batched.countDifferences(oneByOne, edges ? 1 : 0), 0);
    // Both sides of the ribbon are in the picture.
    if (!edges) {
      int blue = 0, brown = 0;
      for (int i = 0; i < batched.width * batched.height; ++i) {
        const unsigned char* p = &batched.rgb[3 * i];
        if (p[2] > p[0] + 20) ++blue;
        if (p[0] > p[2] + 20) ++brown;
      }
      EXPECT_GT(blue, 2000);
      EXPECT_GT(brown, 2000);
    }
  }
}

// With edges over faces, a line and the neighbouring triangle that shares it lie at the
// same depth, and which of the two shows depends on the drawing order: the batched draw
// puts all lines first. Everywhere else the pictures agree.
TEST_F(MeshDrawGL, BatchedDrawDiffersOnlyWhereEdgesTieWithFaces) {
  for (bool selected : {false, true}) {
    SCOPED_TRACE(selected ? "selected" : "not selected");
    TriangleMesh mesh;
    buildRibbon(mesh, 12, 4);
    gltest::Image batched, oneByOne;
    drawBothWays(mesh, shownAs(true, true, selected), camera, batched, oneByOne);
    int edgePixels = 0, differences = 0;
    for (int y = 0; y < batched.height; ++y)
      for (int x = 0; x < batched.width; ++x) {
        const unsigned char* a = batched.at(x, y);
        const unsigned char* b = oneByOne.at(x, y);
        if (isEdgeColour(a)) ++edgePixels;
        if (std::abs(a[0] - b[0]) <= 1 && std::abs(a[1] - b[1]) <= 1 && std::abs(a[2] - b[2]) <= 1)
          continue;
        ++differences;
        EXPECT_TRUE(isEdgeColour(a) || isEdgeColour(b)) << "at " << x << ", " << y;
      }
    EXPECT_GT(edgePixels, 500);
    EXPECT_LT(differences, edgePixels / 20);
  }
}

// Meshes apart from each other drawn as one batch and one after another: no fragment of one
// ties with another's, so the pictures agree pixel for pixel, flat and smooth, faces alone and
// with edges, for a small batch and for one large enough to be built a few meshes at a time;
// a corner that is no vertex of its mesh is drawn where it stands; and the batch follows a
// change of one mesh and of the list.
TEST_F(MeshDrawGL, ABatchDrawsWhatItsMeshesDrawnInTurnDraw) {
  for (const int along : {12, 200}) {
    for (const bool smooth : {false, true}) {
      for (const bool edges : {false, true}) {
        SCOPED_TRACE(testing::Message() << along << " samples along, "
                                        << (smooth ? "smooth" : "flat")
                                        << (edges ? ", edges" : ""));
        std::vector<std::unique_ptr<TriangleMesh>> meshes = threeRibbons(along);
        MeshVertex loose;
        loose.position = {12.0f, 8.0f, 0.0f};
        TriangleMesh& last = *meshes.back();
        last.addFace(last.vertices[0], last.vertices[1], loose);
        MeshBatch batch;
        for (const auto& mesh : meshes) batch.meshes.push_back(mesh.get());
        SurfaceDisplay display;
        display.showEdges = edges;
        const MeshShading shading(smooth);
        auto picture = [this](const std::function<void()>& draw) { return pictureFromCamera(draw); };
        auto compare = [&] {
          const gltest::Image inTurn = picture([&] {
            for (const TriangleMesh* mesh : batch.meshes) drawMesh(*mesh, display);
          });
          const gltest::Image batched = picture([&] { drawMeshBatch(batch, display); });
          EXPECT_GT(batched.countNonBackground(), 20000);
          EXPECT_EQ(batched.countDifferences(inTurn), 0);
          return batched;
        };
        const gltest::Image first = compare();
        for (MeshVertex& v : meshes[1]->vertices) v.position.z += 3.0f;
        meshes[1]->markChanged();
        EXPECT_GT(compare().countDifferences(first), 1000);
        batch.meshes.pop_back();
        compare();
      }
    }
  }
}

// While background builds are allowed, a large batch whose meshes changed draws its arrays of
// before once more and builds the new ones on a worker; once that build is finished the next
// draw shows the meshes as they stand, the pixels of a build at once. A build that is out of
// date by the time it is taken is shown for a frame and followed by the next. Outside the
// allowed frames (a selection pass), after a change of shading, and for a small batch, the
// draw builds at once.
TEST_F(MeshDrawGL, ALargeBatchBuildsItsChangedArraysBesideTheFrame) {
  WorkPool pool(2);
  WorkPool* const before = parallelPool();
  useParallelPool(&pool);
  for (const int along : {12, 120}) {
    SCOPED_TRACE(testing::Message() << along << " samples along");
    const bool large = along == 120;
    std::vector<std::unique_ptr<TriangleMesh>> meshes = threeRibbons(along);
    MeshBatch batch;
    for (const auto& mesh : meshes) batch.meshes.push_back(mesh.get());
    SurfaceDisplay display;
    display.showEdges = true;
    auto picture = [this](const std::function<void()>& draw) { return pictureFromCamera(draw); };
    auto batched = [&](bool allowed) {
      allowBackgroundBatchBuilds(allowed);
      const gltest::Image image = picture([&] { drawMeshBatch(batch, display); });
      allowBackgroundBatchBuilds(false);
      return image;
    };
    auto inTurn = [&] {
      return picture([&] {
        for (const TriangleMesh* mesh : batch.meshes) drawMesh(*mesh, display);
      });
    };
    auto move = [&](float dz) {
      for (MeshVertex& v : meshes[1]->vertices) v.position.z += dz;
      meshes[1]->markChanged();
    };

    const gltest::Image first = batched(true);  // nothing to show before: built at once
    EXPECT_EQ(first.countDifferences(inTurn()), 0);
    move(3.0f);
    const gltest::Image moved = inTurn();
    ASSERT_GT(moved.countDifferences(first), 1000);
    // The frame of the change: the arrays of before (large) or the new ones at once (small).
    EXPECT_EQ(batched(true).countDifferences(large ? first : moved), 0);
    finishBackgroundBatchBuilds();
    EXPECT_EQ(batched(true).countDifferences(moved), 0);

    // Two changes, the second before the build of the first is taken.
    move(3.0f);
    const gltest::Image twice = inTurn();
    EXPECT_EQ(batched(true).countDifferences(large ? moved : twice), 0);
    finishBackgroundBatchBuilds();
    move(3.0f);
    const gltest::Image thrice = inTurn();
    EXPECT_EQ(batched(true).countDifferences(large ? twice : thrice), 0);
    finishBackgroundBatchBuilds();
    EXPECT_EQ(batched(true).countDifferences(thrice), 0);

    // Drawn outside the allowed frames, or in the other shading: built at once.
    move(-9.0f);
    EXPECT_EQ(batched(false).countDifferences(first), 0);
    move(3.0f);
    {
      const MeshShading shading(true);
      const gltest::Image smooth = inTurn();
      EXPECT_EQ(batched(true).countDifferences(smooth), 0);
    }
    finishBackgroundBatchBuilds();
  }
  useParallelPool(before);
}

// The vertices a draw hands to the vertex stage (GL_ARB_pipeline_statistics_query), or -1
// when the renderer cannot count them.
long long verticesSubmitted(const std::function<void()>& draw) {
  constexpr GLenum kVerticesSubmitted = 0x82EE;  // GL_VERTICES_SUBMITTED_ARB
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  if (!extensions || !std::strstr(extensions, "GL_ARB_pipeline_statistics_query")) return -1;
  GLuint query = 0;
  glGenQueries(1, &query);
  glBeginQuery(kVerticesSubmitted, query);
  draw();
  glEndQuery(kVerticesSubmitted);
  GLuint64 count = 0;
  glGetQueryObjectui64v(query, GL_QUERY_RESULT, &count);
  glDeleteQueries(1, &query);
  return static_cast<long long>(count);
}

// A batch whose meshes lie partly outside the view leaves those out of every pass, as drawing
// them in turn does (each wholly outside mesh sends nothing): the same pixels and the same
// vertices handed to the renderer; turned towards them, it sends them again.
TEST_F(MeshDrawGL, ABatchLeavesOutItsMeshesOutsideTheView) {
  std::vector<std::unique_ptr<TriangleMesh>> meshes;
  for (int m = 0; m < 4; ++m) {
    meshes.push_back(std::make_unique<TriangleMesh>());
    buildRibbon(*meshes.back(), 60, 15);
    // The first and the last far to the side, out of the view.
    const float shift = (m == 0 || m == 3) ? 400.0f : 6.0f * static_cast<float>(m - 1);
    for (MeshVertex& v : meshes.back()->vertices) v.position.y += shift;
    meshes.back()->markChanged();
  }
  MeshBatch batch;
  for (const auto& mesh : meshes) batch.meshes.push_back(mesh.get());
  Camera aside = camera;
  aside.position.y += 400.0f;
  for (const bool edges : {false, true}) {
    for (const Camera* view : {&camera, &aside, &camera}) {
      SCOPED_TRACE(testing::Message() << (edges ? "edges, " : "") << "camera at y "
                                      << view->position.y);
      SurfaceDisplay display;
      display.showEdges = edges;
      auto picture = [view](const auto& draw, long long& vertices) {
        gltest::resetState();
        gltest::loadProjection(*view);
        gltest::loadCameraModelview(*view);
        gltest::clearFrame();
        vertices = verticesSubmitted(draw);
        return gltest::readBackBuffer();
      };
      long long inTurnVertices = 0, batchedVertices = 0;
      const gltest::Image inTurn = picture(
          [&] {
            for (const TriangleMesh* mesh : batch.meshes) drawMesh(*mesh, display);
          },
          inTurnVertices);
      const gltest::Image batched =
          picture([&] { drawMeshBatch(batch, display); }, batchedVertices);
      EXPECT_GT(batched.countNonBackground(), 10000);
      EXPECT_EQ(batched.countDifferences(inTurn), 0);
      if (batchedVertices < 0) {
        std::cout << "no vertex counts here: only the pictures are compared" << std::endl;
        continue;
      }
      EXPECT_GT(batchedVertices, 0);
      EXPECT_EQ(batchedVertices, inTurnVertices);
    }
  }
}

TEST_F(MeshDrawGL, BothSidesShowInTheirOwnColours) {
  // A unit square in the plane z = 0 whose front (counter-clockwise) side faces -z, where
  // the camera is; seen from behind, the back side shows.
  TriangleMesh mesh;
  MeshVertex& a = mesh.addVertex({-5.0f, -5.0f, 0.0f});
  MeshVertex& b = mesh.addVertex({-5.0f, 5.0f, 0.0f});
  MeshVertex& c = mesh.addVertex({5.0f, 5.0f, 0.0f});
  MeshVertex& d = mesh.addVertex({5.0f, -5.0f, 0.0f});
  mesh.addFace(a, b, c);
  mesh.addFace(a, c, d);
  ASSERT_LT(mesh.faces.front().normal.z, 0.0f);

  const struct {
    float eyeZ, yaw;
    bool blueSide;
  } views[] = {{-30.0f, 90.0f, true}, {30.0f, -90.0f, false}};
  for (const auto& view : views) {
    Camera c;
    c.position = {0.0f, 0.0f, view.eyeZ};
    c.yaw = view.yaw;
    c.pitch = 0.0f;
    gltest::loadCameraModelview(c);
    gltest::clearFrame();
    drawMesh(mesh, SurfaceDisplay{});
    const gltest::Image image = gltest::readBackBuffer();
    const unsigned char* centre = image.at(gltest::kWindowWidth / 2, gltest::kWindowHeight / 2);
    if (view.blueSide) {
      EXPECT_GT(centre[2], centre[0]);
    } else {
      EXPECT_GT(centre[0], centre[2]);
    }
  }
}

TEST_F(MeshDrawGL, EdgeFlagAndSelectionPickTheEdgeColour) {
  // An edge-only face facing the camera; edges are unlit, so they read back exactly.
  Camera c;
  c.position = {0.0f, 0.0f, -30.0f};
  c.yaw = 90.0f;
  c.pitch = 0.0f;
  const struct {
    bool showEdges, showFace, selected;
    int red, green;  // expected edge colour, 0..255; -1 when no edge shows
  } cases[] = {
      {true, false, false, 204, 204},
      {true, false, true, 204, 255},
      {false, false, false, -1, -1},
      {false, false, true, -1, -1},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(::testing::Message() << "edges " << k.showEdges << " face " << k.showFace
                                      << " selected " << k.selected);
    TriangleMesh mesh;
    MeshVertex& a = mesh.addVertex({-5.0f, -5.0f, 0.0f});
    MeshVertex& b = mesh.addVertex({-5.0f, 5.0f, 0.0f});
    MeshVertex& d = mesh.addVertex({5.0f, -5.0f, 0.0f});
    mesh.addFace(a, b, d);
    gltest::loadCameraModelview(c);
    gltest::clearFrame();
    drawMesh(mesh, shownAs(k.showFace, k.showEdges, k.selected));
    const gltest::Image image = gltest::readBackBuffer();
    if (k.red < 0) {
      EXPECT_EQ(image.countNonBackground(), 0);
      continue;
    }
    // Every drawn pixel is edge colour; the triangle's inside stays background.
    int edgePixels = 0;
    for (int y = 0; y < image.height; ++y)
      for (int x = 0; x < image.width; ++x) {
        const unsigned char* p = image.at(x, y);
        if (p[0] == 25 || p[0] == 26) continue;
        ++edgePixels;
        EXPECT_EQ(p[0], k.red);
        EXPECT_EQ(p[1], k.green);
      }
    EXPECT_GT(edgePixels, 300);
    double x, y, depth;
    ASSERT_TRUE(gltest::projectToWindow({-2.0f, -2.0f, 0.0f}, x, y, depth));
    const unsigned char* inside = image.at(static_cast<int>(x), static_cast<int>(y));
    EXPECT_LE(inside[0], 26);
  }
}

TEST_F(MeshDrawGL, DrawLeavesLightingOnAndCullingOff) {
  const struct {
    bool showEdges, showFace;
  } flags[] = {{true, true}, {true, false}, {false, true}, {false, false}};
  for (const auto& f : flags) {
    for (bool batched : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "edges " << f.showEdges << " face " << f.showFace
                                        << (batched ? " batched" : " face by face"));
      TriangleMesh mesh;
      buildRibbon(mesh, 3, 3);
      const SurfaceDisplay display = shownAs(f.showFace, f.showEdges, false);
      glDisable(GL_LIGHTING);
      glEnable(GL_CULL_FACE);
      if (batched) {
        drawMesh(mesh, display);
      } else {
        for (const MeshFace& face : mesh.faces) drawMeshFace(face, display);
      }
      EXPECT_TRUE(glIsEnabled(GL_LIGHTING));
      // Culling is switched off only by the filled passes that switched it on.
      EXPECT_EQ(static_cast<bool>(glIsEnabled(GL_CULL_FACE)), !f.showFace);
    }
  }
  // After filled faces, culling is off whatever it was before.
  TriangleMesh mesh;
  buildRibbon(mesh, 3, 3);
  glEnable(GL_CULL_FACE);
  drawMesh(mesh, SurfaceDisplay{});
  EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(MeshDrawGL, AnEmptyMeshChangesNoState) {
  TriangleMesh empty;
  glDisable(GL_LIGHTING);
  glEnable(GL_CULL_FACE);
  drawMesh(empty, shownAs(true, true, true));
  EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
  EXPECT_TRUE(glIsEnabled(GL_CULL_FACE));
  EXPECT_EQ(gltest::readBackBuffer().countNonBackground(), 0);
}

}  // namespace
