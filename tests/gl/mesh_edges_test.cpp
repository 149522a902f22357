// Edge loops drawn over filled faces: every pixel an edge covers on its own stays in the edge
// colour when the faces are drawn too, and the faces' own pixels stay as they were.
#include "geometry/meshes/triangle_mesh.h"
#include "render/mesh_drawing.h"
#include "render/mesh_shading.h"

#include "gl_test_window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// A 12 x 12 grid of samples over a 20 x 20 square in the plane y = 0, bulged by `bulge` in y
// towards its middle.
void buildSheet(TriangleMesh& mesh, float bulge) {
  const int n = 12;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const float u = static_cast<float>(i) / (n - 1), v = static_cast<float>(j) / (n - 1);
      const float y = bulge * std::sin(3.1415926f * u) * std::sin(3.1415926f * v);
      mesh.addVertex({20.0f * u - 10.0f, y, 20.0f * v - 10.0f});
    }
  }
  mesh.addGridFaces(n);
}

// A camera above the sheet, looking down at it slantwise, so the faces' depth changes fast
// across every edge.
Camera slantCamera() {
  Camera camera;
  camera.position = {0.0f, 18.0f, -26.0f};
  camera.yaw = 90.0f;
  camera.pitch = -35.0f;
  return camera;
}

// The picture of `mesh` shown as `display` says, drawn under `camera` on a cleared frame.
gltest::Image draw(const TriangleMesh& mesh, const SurfaceDisplay& display, const Camera& camera,
                   bool smooth = false) {
  gltest::resetState();
  gltest::loadProjection(camera);
  gltest::loadCameraModelview(camera);
  gltest::clearFrame();
  const MeshShading shading(smooth);
  drawMesh(mesh, display);
  return gltest::readBackBuffer();
}

bool isEdgeColour(const unsigned char* p) { return p[0] == 204 && p[1] == 204 && p[2] <= 26; }

TEST(MeshEdgesGL, EdgesShowWholeOverTheirFacesAndOnlyEdgePixelsChange) {
  const Camera camera = slantCamera();
  for (float bulge : {0.0f, 3.0f}) {
    for (bool smooth : {false, true}) {
      SCOPED_TRACE(testing::Message() << "bulge " << bulge << (smooth ? ", smooth" : ", flat"));
      TriangleMesh edgesOnly, facesOnly, both;
      buildSheet(edgesOnly, bulge);
      buildSheet(facesOnly, bulge);
      buildSheet(both, bulge);
      const gltest::Image lines = draw(edgesOnly, SurfaceDisplay{false, true, false, false}, camera, smooth);
      const gltest::Image plain = draw(facesOnly, SurfaceDisplay{true, false, false, false}, camera, smooth);
      const gltest::Image shown = draw(both, SurfaceDisplay{true, true, false, false}, camera, smooth);

      int edgePixels = 0, edgesLost = 0, otherChanged = 0;
      for (int y = 0; y < lines.height; ++y) {
        for (int x = 0; x < lines.width; ++x) {
          if (isEdgeColour(lines.at(x, y))) {
            ++edgePixels;
            edgesLost += !isEdgeColour(shown.at(x, y));
            continue;
          }
          const unsigned char* a = plain.at(x, y);
          const unsigned char* b = shown.at(x, y);
          otherChanged += a[0] != b[0] || a[1] != b[1] || a[2] != b[2];
        }
      }
      ASSERT_GT(edgePixels, 2000) << "the sheet's edges must be in view";
      EXPECT_EQ(edgesLost, 0) << "of " << edgePixels << " edge pixels";
      EXPECT_EQ(otherChanged, 0);
    }
  }
}

TEST(MeshEdgesGL, SmoothShadingChangesTheFacesButNotTheirColoursSides) {
  // The bulged sheet seen from above shows its back side (orange-brown) flat and smooth; the
  // smooth picture differs inside the faces, and every face pixel keeps the hue of its side.
  const Camera camera = slantCamera();
  TriangleMesh mesh;
  buildSheet(mesh, 3.0f);
  const gltest::Image flat = draw(mesh, SurfaceDisplay{}, camera, false);
  const gltest::Image smooth = draw(mesh, SurfaceDisplay{}, camera, true);
  const int faces = flat.countNonBackground();
  ASSERT_GT(faces, 10000);
  EXPECT_EQ(smooth.countNonBackground(), faces);
  EXPECT_GT(flat.countDifferences(smooth, 2), faces / 10);
  for (int y = 0; y < flat.height; ++y) {
    for (int x = 0; x < flat.width; ++x) {
      const unsigned char* a = flat.at(x, y);
      const unsigned char* b = smooth.at(x, y);
      if (a[0] == 25 && a[1] == 25 && a[2] == 25) continue;  // background
      EXPECT_EQ(a[0] > a[2], b[0] > b[2]) << "pixel " << x << ", " << y;
    }
  }
  // Drawing flat again gives the flat picture back (the arrays follow the shading).
  EXPECT_EQ(draw(mesh, SurfaceDisplay{}, camera, false).countDifferences(flat), 0);
}

}  // namespace
