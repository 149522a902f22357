// Meshes drawn as the program draws them (each shared edge once, each side's pass with only
// the faces that show that side) against the three-pass drawing kept as ReferenceMeshDrawing: the same
// pixels everywhere except on edge pixels, flat and smooth, with and without edges.
#include "geometry/meshes/triangle_mesh.h"

#include "render/mesh_drawing.h"
#include "render/mesh_shading.h"
#include "render/reference_mesh_drawing.h"

#include "gl_test_window.h"
#include "twisted_sheet.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

namespace {

using gltest::buildTwistedSheet;

bool isEdgeColour(const unsigned char* p) { return p[0] == 204 && p[2] <= 26; }  // unlit

// The picture of `meshes` shown by `display` under the test camera, drawn the program's way or
// the reference way, with `transform` applied after the camera's.
gltest::Image draw(const std::vector<const TriangleMesh*>& meshes, const SurfaceDisplay& display,
                   bool reference, bool smooth,
                   const std::function<void()>& transform = [] {},
                   const Vec3& from = {-14.0f, 9.0f, -30.0f}) {
  Camera camera;
  camera.position = from;
  camera.yaw = 65.0f;
  camera.pitch = -15.0f;
  gltest::resetState();
  gltest::loadProjection(camera);
  gltest::loadCameraModelview(camera);
  transform();
  gltest::clearFrame();
  const MeshShading shading(smooth);
  const ReferenceMeshDrawing path(reference);
  for (const TriangleMesh* mesh : meshes) drawMesh(*mesh, display);
  return gltest::readBackBuffer();
}

struct Comparison {
  int drawn = 0;       // pixels off the background in the reference
  int edgePixels = 0;  // edge-coloured pixels in either picture
  int differences = 0;
  int offEdges = 0;  // differences where neither picture shows an edge
};

Comparison compare(const gltest::Image& ours, const gltest::Image& reference) {
  Comparison c;
  for (int y = 0; y < ours.height; ++y)
    for (int x = 0; x < ours.width; ++x) {
      const unsigned char* a = ours.at(x, y);
      const unsigned char* b = reference.at(x, y);
      const bool edge = isEdgeColour(a) || isEdgeColour(b);
      c.edgePixels += edge;
      c.drawn += b[0] != 25 || b[1] != 25 || b[2] != 25;
      if (a[0] == b[0] && a[1] == b[1] && a[2] == b[2]) continue;
      ++c.differences;
      c.offEdges += !edge;
    }
  return c;
}

TEST(SendLessPictureGL, SameFacesAndEdgesAsTheThreePassDrawing) {
  const struct {
    const char* name;
    bool edges, faces, selected;
  } cases[] = {
      {"faces", false, true, false},
      {"faces and edges", true, true, false},
      {"edges only", true, false, false},
      {"selected, edges and faces", true, true, true},
      {"selected edges only", true, false, true},
  };
  for (const auto& c : cases) {
    for (bool smooth : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (smooth ? ", smooth" : ", flat"));
      // Three sheets at different heights, the middle one in front of the others in places,
      // as the patches of one object lie next to and in front of each other.
      std::vector<std::unique_ptr<TriangleMesh>> sheets;
      std::vector<const TriangleMesh*> meshes;
      for (float lift : {-4.0f, 0.0f, 4.0f}) {
        sheets.push_back(std::make_unique<TriangleMesh>());
        TriangleMesh& mesh = *sheets.back();
        buildTwistedSheet(mesh, 30, 10, lift);
        meshes.push_back(&mesh);
      }
      SurfaceDisplay display;
      display.showEdges = c.edges;
      display.showFaces = c.faces;
      display.selected = c.selected;
      const gltest::Image reference = draw(meshes, display, true, smooth);
      const gltest::Image ours = draw(meshes, display, false, smooth);
      const Comparison result = compare(ours, reference);
      EXPECT_GT(result.drawn, c.faces ? 40000 : 3000);
      EXPECT_EQ(result.offEdges, 0) << "of " << result.differences << " differences";
      if (c.edges) {
        EXPECT_GT(result.edgePixels, 2000);
        EXPECT_LE(result.differences, result.edgePixels / 50);
      } else {
        EXPECT_EQ(result.differences, 0);
      }
    }
  }
}

// Each filled side goes out in the pass of the side it shows from the eye; where the matrices
// do not allow that test (a mirror, a stretch) or a triangle is too small or too nearly
// edge-on in the window to be sure, both passes take it and culling decides. The picture stays
// that of the three passes in every case.
TEST(SendLessPictureGL, SidesSortedByTheEyeGiveTheThreePassPicture) {
  const struct {
    const char* name;
    std::function<void()> transform;
    Vec3 from;
    int along, across;
    int minimumDrawn;
  } cases[] = {
      {"camera alone", [] {}, {-14.0f, 9.0f, -30.0f}, 30, 10, 40000},
      {"mirrored in x", [] { glScalef(-1.0f, 1.0f, 1.0f); }, {-14.0f, 9.0f, -30.0f}, 30, 10, 40000},
      {"stretched in y", [] { glScalef(1.0f, 1.6f, 1.0f); }, {-14.0f, 9.0f, -30.0f}, 30, 10, 40000},
      {"turned and moved", [] { glTranslatef(2.0f, -1.0f, 3.0f); glRotatef(35.0f, 0.3f, 1.0f, 0.2f); },
       {-14.0f, 9.0f, -30.0f}, 30, 10, 30000},
      {"far away, dense: triangles of a pixel and less", [] {}, {-140.0f, 90.0f, -300.0f}, 300, 100, 300},
  };
  for (const auto& c : cases) {
    for (bool smooth : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (smooth ? ", smooth" : ", flat"));
      TriangleMesh mesh;
      buildTwistedSheet(mesh, c.along, c.across, 0.0f);
      const gltest::Image reference = draw({&mesh}, SurfaceDisplay{}, true, smooth, c.transform, c.from);
      const gltest::Image ours = draw({&mesh}, SurfaceDisplay{}, false, smooth, c.transform, c.from);
      const Comparison result = compare(ours, reference);
      EXPECT_GT(result.drawn, c.minimumDrawn);
      EXPECT_EQ(result.differences, 0);
    }
  }
}

// The program's drawing sends each edge two faces share once: about half the segments of
// the loops on a grid.
TEST(SendLessPictureGL, SharedEdgesAreSentOnce) {
  TriangleMesh mesh;
  buildTwistedSheet(mesh, 30, 10, 0.0f);
  const int cells = 29 * 9;
  MeshDrawCache cache;
  cache.build(mesh.vertices, mesh.faces, mesh.revision());
  EXPECT_EQ(cache.edgeSegmentCount(true), 6 * cells);
  // Per cell its two sides along, its two sides across, its diagonal; shared sides once.
  EXPECT_EQ(cache.edgeSegmentCount(false), 3 * cells + 29 + 9);
}

}  // namespace
