// Spheres replayed from their compiled lists against glutSolidSphere called directly.
#include "render/sphere_cache.h"

#include "gl_test_window.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

struct Shape {
  double radius;
  int slices;
  int stacks;
};

// The shapes the program draws (control points, control nets) and two others.
const Shape kShapes[] = {{1.0, 7, 7}, {0.3, 8, 8}, {2.0, 12, 5}, {0.7, 3, 2}};

// Translucent, overlapping spheres seen from several sides, so that both halves of each
// sphere and the order of its triangles show in the blend.
const Vec3 kCentres[] = {{0.0f, 0.0f, 0.0f}, {0.6f, 0.3f, 0.5f}, {-2.5f, 1.0f, 2.0f},
                         {3.0f, -1.5f, -1.0f}, {0.4f, 2.4f, 4.0f}};

class SphereCacheGL : public ::testing::Test {
 protected:
  void SetUp() override {
    gltest::resetState();
    camera.position = {0.5f, 1.0f, -9.0f};
    camera.yaw = 90.0f;
    camera.pitch = -5.0f;
  }

  // Clears, loads the camera and draws every shape of `shapes` at every centre with `draw`.
  gltest::Image picture(const std::vector<Shape>& shapes,
                        const std::function<void(const Shape&)>& draw) {
    gltest::clearFrame();
    gltest::loadProjection(camera);
    gltest::loadCameraModelview(camera);
    int k = 0;
    for (const Shape& shape : shapes) {
      for (const Vec3& c : kCentres) {
        glColor4f(0.8f, 0.2f + 0.1f * float(k % 5), 0.6f, 0.4f);
        glPushMatrix();
        glTranslatef(c.x, c.y, c.z);
        draw(shape);
        glPopMatrix();
        ++k;
      }
    }
    return gltest::readBackBuffer();
  }

  static void direct(const Shape& s) { glutSolidSphere(s.radius, s.slices, s.stacks); }
  static void cached(const Shape& s) { drawSolidSphere(s.radius, s.slices, s.stacks); }

  Camera camera;
};

TEST_F(SphereCacheGL, EachShapeLooksExactlyAsDrawnDirectly) {
  for (const Shape& shape : kShapes) {
    SCOPED_TRACE(testing::Message() << "radius " << shape.radius << ", " << shape.slices
                                    << " slices, " << shape.stacks << " stacks");
    const gltest::Image expected = picture({shape}, direct);
    ASSERT_GT(expected.countNonBackground(), 500);
    // The first draw compiles the shape, later ones replay it.
    EXPECT_EQ(picture({shape}, cached).countDifferences(expected), 0);
    EXPECT_EQ(picture({shape}, cached).countDifferences(expected), 0);
  }
}

TEST_F(SphereCacheGL, ShapesDrawnInTurnKeepTheirOwnTriangles) {
  const std::vector<Shape> mixed = {kShapes[1], kShapes[0], kShapes[2], kShapes[1], kShapes[3]};
  const gltest::Image expected = picture(mixed, direct);
  EXPECT_EQ(picture(mixed, cached).countDifferences(expected), 0);
}

TEST_F(SphereCacheGL, ASphereUnderThePickWindowGivesASelectionHit) {
  gltest::loadProjection(camera);
  gltest::loadCameraModelview(camera);
  double x = 0.0, y = 0.0, depth = 0.0;
  ASSERT_TRUE(gltest::projectToWindow(kCentres[2], x, y, depth));
  GLint viewport[4];
  glGetIntegerv(GL_VIEWPORT, viewport);
  for (const bool overSphere : {true, false}) {
    SCOPED_TRACE(overSphere ? "over the sphere" : "beside it");
    GLuint buffer[64];
    glSelectBuffer(64, buffer);
    glRenderMode(GL_SELECT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluPickMatrix(x + (overSphere ? 0.0 : 200.0), y, 1.0, 1.0, viewport);
    gluPerspective(camera.fov, camera.aspect, camera.nearPlane, camera.farPlane);
    glMatrixMode(GL_MODELVIEW);
    glInitNames();
    glPushName(7);
    glPushMatrix();
    glTranslatef(kCentres[2].x, kCentres[2].y, kCentres[2].z);
    cached(kShapes[0]);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    const GLint hits = glRenderMode(GL_RENDER);
    ASSERT_EQ(hits, overSphere ? 1 : 0);
    if (overSphere) {
      EXPECT_EQ(buffer[3], 7u);
    }
  }
}

}  // namespace
