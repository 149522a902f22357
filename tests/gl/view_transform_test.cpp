// The CPU view and projection against what GL itself builds with gluLookAt and
// gluPerspective, and the CPU projection of points against gluProject.
#include "geometry/view/view_transform.h"
#include "render/camera_apply.h"

#include "gl_test_window.h"

#include <GL/glu.h>
#include <gtest/gtest.h>

namespace {

// One camera placement and window size. Angles are in degrees, and `fov` goes to gluPerspective
// unchanged, so it is the vertical field of view. The fields are filled by position in `kPoses`,
// so their order matters.
struct Pose {
  const char* name;
  Vec3 position;
  float yaw, pitch, fov;
  int width, height;
};

// The later rows push the limits: pitch -89.5 brings the line of sight almost parallel to the up
// vector (0, 1, 0), where gluLookAt's cross product nearly vanishes, and the windows range from an
// aspect of 300/900 = 0.33 to 1920/200 = 9.6.
const Pose kPoses[] = {
    {"start", {30, 30, -100}, 80, -15, 45, 1024, 768},
    {"revolution editor", {40, 20, -140}, 90, 0, 45, 1024, 768},
    {"coons left", {61, 50, 290}, -90, 0, 45, 1024, 768},
    {"coons bottom", {-170, 50, 61}, 0, 0, 45, 1280, 1024},
    {"steep down", {5, 300, 5}, 137, -89.5f, 45, 800, 600},
    {"steep up, narrow", {-3, -50, 12}, -170, 88, 20, 300, 900},
    {"wide", {1000, -2, -3000}, 179.9f, 33, 90, 1920, 200},
};

// Compares index by index, so `cpu.m` must use GL's column-major layout. The tolerance is absolute
// near zero and relative for large elements: with 1e-5, an element of 0 may differ by 1e-5 and one
// of 3000 by about 0.03.
void expectMatrixNear(const double* gl, const Mat4& cpu, double tolerance) {
  for (int i = 0; i < 16; ++i) {
    EXPECT_NEAR(cpu.m[i], gl[i], tolerance * (1.0 + std::fabs(gl[i]))) << "element " << i;
  }
}

TEST(ViewTransformGL, MatricesMatchGluPerspectiveAndGluLookAt) {
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.name);
    Camera camera;
    camera.position = pose.position;
    camera.yaw = pose.yaw;
    camera.pitch = pose.pitch;
    camera.fov = pose.fov;
    const ViewTransform cpu = viewTransform(camera, pose.width, pose.height);

    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // Without the casts the integer division would turn 1024/768 into 1 and 300/900 into 0.
    gluPerspective(camera.fov, static_cast<float>(pose.width) / static_cast<float>(pose.height),
                   camera.nearPlane, camera.farPlane);
    double projection[16];
    glGetDoublev(GL_PROJECTION_MATRIX, projection);
    glPopMatrix();

    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    const Vec3 target = camera.lookTarget();
    gluLookAt(camera.position.x, camera.position.y, camera.position.z, target.x, target.y,
              target.z, 0.0, 1.0, 0.0);
    double view[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, view);
    glPopMatrix();

    // GL keeps its matrices in single precision.
    expectMatrixNear(projection, cpu.projection, 1e-6);
    // Looser than for the projection: gluLookAt multiplies a rotation by a translation, so
    // rounding gathers in the last column when the eye is far from the origin.
    expectMatrixNear(view, cpu.view, 1e-5);

    // Points project to the same window positions as gluProject finds, within a pixel.
    const GLint viewport[4] = {0, 0, pose.width, pose.height};
    const Vec3 d = camera.direction();
    for (float distance : {5.0f, 60.0f, 900.0f}) {
      for (const Vec3& offset : {Vec3(0, 0, 0), Vec3(1, 2, -1), Vec3(-3, 0.5f, 2)}) {
        // The offset grows with the distance, so the angle off the view axis stays the same: at
        // 60, (1, 2, -1) becomes (3, 6, -3). Even the longest offset is under a fifth of the
        // distance, which keeps each point in front of the eye.
        const Vec3 p = camera.position + d * distance + offset * (distance / 20.0f);
        double x = 0, y = 0, z = 0;
        ASSERT_EQ(gluProject(p.x, p.y, p.z, view, projection, viewport, &x, &y, &z), GL_TRUE);
        const auto w = projectToWindow(cpu, {p.x, p.y, p.z});
        ASSERT_TRUE(w.has_value());
        EXPECT_NEAR(w->x, x, 0.05);
        EXPECT_NEAR(w->y, y, 0.05);
        EXPECT_NEAR(w->z, z, 1e-5);
        // And back: the pixel at that depth is the point again.
        const auto back = unprojectFromWindow(cpu, *w);
        ASSERT_TRUE(back.has_value());
        // The allowed error widens with distance, from about 0.01 at 5 to 0.1 at 900, because
        // window depth resolves far points more coarsely.
        EXPECT_NEAR(back->x, p.x, 1e-2 * (1.0 + distance / 100.0));
        EXPECT_NEAR(back->y, p.y, 1e-2 * (1.0 + distance / 100.0));
        EXPECT_NEAR(back->z, p.z, 1e-2 * (1.0 + distance / 100.0));
      }
    }
  }
}

// The frame loads the CPU matrices: applyCamera leaves GL's modelview equal to the view.
TEST(ViewTransformGL, CameraApplyLoadsTheView) {
  for (const Pose& pose : kPoses) {
    SCOPED_TRACE(pose.name);
    Camera camera;
    camera.position = pose.position;
    camera.yaw = pose.yaw;
    camera.pitch = pose.pitch;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    // Starting from identity makes the matrix read back the camera's alone, with nothing left from
    // an earlier transform.
    glLoadIdentity();
    applyCamera(camera);
    double view[16];
    glGetDoublev(GL_MODELVIEW_MATRIX, view);
    glPopMatrix();
    expectMatrixNear(view, viewTransform(camera, pose.width, pose.height).view, 1e-6);
  }
}

}  // namespace
