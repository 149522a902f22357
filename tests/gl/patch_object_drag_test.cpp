// The two pointer drags of a PatchObject, settled on the CPU at each request, checked
// against GL's own projection (gluPerspective, gluLookAt).
#include "geometry/objects/patch_object.h"
#include "platform/window_system.h"
#include "render/patch_drawing.h"

#include "gl_test_window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

constexpr int kMiddleX = gltest::kWindowWidth / 2;
constexpr int kMiddleY = gltest::kWindowHeight / 2;  // from the top or the bottom alike

// A flat 4 x 4 patch on y = centerY around (centerX, centerZ), 3 units wide.
std::array<Vec3, 16> flatPatch(float centerX, float centerY, float centerZ) {
  std::array<Vec3, 16> points;
  for (int k = 0; k < 16; ++k) {
    points[k] = Vec3(centerX - 1.5f + float(k % 4), centerY, centerZ - 1.5f + float(k / 4));
  }
  return points;
}

class PatchObjectDragGL : public ::testing::Test {
 protected:
  // Eye above and behind the origin, looking along +z straight at it: the origin lies on
  // the middle row and column of the window.
  Camera camera = makeCamera();
  std::unique_ptr<PatchObject> object;

  static Camera makeCamera() {
    Camera c;
    c.position = Vec3(0.0f, 20.0f, -40.0f);
    c.yaw = 90.0f;
    c.pitch = static_cast<float>(std::atan2(-20.0, 40.0) * 180.0 / M_PI);
    return c;
  }

  void SetUp() override {
    gltest::resetState();
    gltest::clearFrame();
    object = std::make_unique<PatchObject>(flatPatch(0.0f, 0.0f, 0.0f), camera);
  }

  // One frame: the camera's matrices, then the object's draw.
  void frame() {
    gltest::loadProjection(camera);
    gltest::loadCameraModelview(camera);
    drawPatchObject(*object, SurfaceDisplay{});
  }

  // Window position of the object's center (x from the left, y from the top).
  void centerOnScreen(double& x, double& yFromTop) {
    gltest::loadProjection(camera);
    gltest::loadCameraModelview(camera);
    double y = 0.0, depth = 0.0;
    ASSERT_TRUE(gltest::projectToWindow(object->center, x, y, depth));
    yFromTop = gltest::kWindowHeight - y;
  }

  void expectAllFinite() {
    EXPECT_TRUE(isFinite(object->center));
    for (const auto& patch : object->patches) {
      for (int k = 0; k < 16; ++k) EXPECT_TRUE(isFinite(*patch->controlPoint(k / 4, k % 4)));
    }
  }
};

TEST_F(PatchObjectDragGL, HorizontalDragKeepsTheGrabbedPointUnderThePointer) {
  object->beginDragXZ(kMiddleX, kMiddleY, windowWidth(), windowHeight());
  object->dragXZ(kMiddleX + 200, kMiddleY, windowWidth(), windowHeight());
  EXPECT_TRUE(object->xzChannel.grabbed);
  EXPECT_EQ(object->center.y, 0.0f);
  double x = 0.0, y = 0.0;
  centerOnScreen(x, y);
  EXPECT_NEAR(x, kMiddleX + 200, 1.0);
  EXPECT_NEAR(y, kMiddleY, 1.0);
  // The control points travel with the center.
  EXPECT_EQ(*object->patches[0]->controlPoint(0, 0), flatPatch(0, 0, 0)[0] + object->center);

  // Pointer lower in the window: the object comes towards the camera.
  object->dragXZ(kMiddleX, kMiddleY + 100, windowWidth(), windowHeight());
  frame();
  EXPECT_LT(object->center.z, -1.0f);
  EXPECT_NEAR(object->center.x, 0.0f, 1e-3f);
  EXPECT_EQ(object->center.y, 0.0f);

  // Back to where the drag began: exactly where the object started.
  object->dragXZ(kMiddleX, kMiddleY, windowWidth(), windowHeight());
  frame();
  EXPECT_EQ(object->center, Vec3(0.0f, 0.0f, 0.0f));
}

TEST_F(PatchObjectDragGL, DragWithoutPointerMotionLeavesTheObjectInPlace) {
  object->translate(3.0f, 1.0f, 2.0f);
  const Vec3 before = object->center;
  object->beginDragXZ(kMiddleX + 40, kMiddleY + 60, windowWidth(), windowHeight());
  object->dragXZ(kMiddleX + 40, kMiddleY + 60, windowWidth(), windowHeight());
  object->beginDragY(kMiddleX - 40, kMiddleY - 60, windowWidth(), windowHeight());
  object->dragY(kMiddleX - 40, kMiddleY - 60, windowWidth(), windowHeight());
  frame();
  EXPECT_EQ(object->center, before);
}

TEST_F(PatchObjectDragGL, HorizontalDragIsRefusedWhileTheRayMissesThePlane) {
  camera.pitch = -10.0f;  // rows above about 213 from the top look at or over the horizon
  object->beginDragXZ(kMiddleX, kMiddleY, windowWidth(), windowHeight());
  object->dragXZ(kMiddleX + 50, 100, windowWidth(), windowHeight());
  EXPECT_TRUE(object->xzChannel.grabbed);
  EXPECT_EQ(object->center, Vec3(0.0f, 0.0f, 0.0f));  // that one step moves nothing
  object->dragXZ(kMiddleX, kMiddleY, windowWidth(), windowHeight());
  EXPECT_EQ(object->center, Vec3(0.0f, 0.0f, 0.0f));

  // A grab that cannot be found holds back every move, rather than jump to an old grab.
  object->beginDragXZ(kMiddleX, 50, windowWidth(), windowHeight());
  object->dragXZ(kMiddleX + 100, kMiddleY + 100, windowWidth(), windowHeight());
  EXPECT_FALSE(object->xzChannel.grabbed);
  EXPECT_EQ(object->center, Vec3(0.0f, 0.0f, 0.0f));

  // Ended, the refused drag stays refused even after the camera turns down.
  object->endDrags();
  camera.pitch = -40.0f;
  object->dragXZ(kMiddleX + 100, kMiddleY + 100, windowWidth(), windowHeight());
  frame();
  EXPECT_EQ(object->center, Vec3(0.0f, 0.0f, 0.0f));
}

// The plane y = center.y above the eye, looked up at: the drag works and keeps the grabbed
// spot under the pointer (a guard comparing the eye with y = 0 refused it).
TEST_F(PatchObjectDragGL, HorizontalDragAboveEyeLevelFollowsThePointer) {
  camera.position = Vec3(0.0f, -20.0f, -40.0f);
  camera.pitch = 26.565051f;  // looking up at the origin
  object->beginDragXZ(kMiddleX, kMiddleY, windowWidth(), windowHeight());
  object->dragXZ(kMiddleX + 120, kMiddleY - 40, windowWidth(), windowHeight());
  ASSERT_TRUE(object->xzChannel.grabbed);
  double x = 0.0, y = 0.0;
  centerOnScreen(x, y);
  EXPECT_NEAR(x, kMiddleX + 120, 1.0);
  EXPECT_NEAR(y, kMiddleY - 40, 1.0);
}

TEST_F(PatchObjectDragGL, VerticalDragMovesOnlyUpAndDown) {
  object->translate(2.5f, 0.0f, -1.25f);
  const Vec3 start = object->center;
  object->beginDragY(kMiddleX, kMiddleY, windowWidth(), windowHeight());
  struct Step {
    int x, y;  // pointer, y from the top
    int rise;  // sign of the expected change of height
  };
  const Step steps[] = {{kMiddleX, kMiddleY - 100, 1}, {kMiddleX + 300, kMiddleY + 150, -1},
                        {kMiddleX - 200, kMiddleY, 0},  {kMiddleX, 0, 1}};
  for (const Step& s : steps) {
    SCOPED_TRACE(testing::Message() << "pointer " << s.x << ", " << s.y);
    object->dragY(s.x, s.y, windowWidth(), windowHeight());
    frame();
    EXPECT_EQ(object->center.x, start.x);
    EXPECT_EQ(object->center.z, start.z);
    if (s.rise > 0) {
      EXPECT_GT(object->center.y, start.y);
    } else if (s.rise < 0) {
      EXPECT_LT(object->center.y, start.y);
    } else {
      EXPECT_NEAR(object->center.y, start.y, 1e-4);  // a row's height does not depend on x
    }
  }
}

// The move happens at the request; a selection pass or a draw afterwards changes nothing.
TEST_F(PatchObjectDragGL, SelectionPassAndDrawMoveNothing) {
  object->beginDragXZ(kMiddleX, kMiddleY, windowWidth(), windowHeight());
  object->dragXZ(kMiddleX + 100, kMiddleY, windowWidth(), windowHeight());
  const Vec3 moved = object->center;
  EXPECT_LT(moved.x, -0.5f);  // looking along +z, the window's right is -x
  GLuint hits[512];
  glSelectBuffer(512, hits);
  glRenderMode(GL_SELECT);
  glInitNames();
  frame();
  glRenderMode(GL_RENDER);
  frame();
  EXPECT_EQ(object->center, moved);
}

// Cameras under which the drag maths overflows: nothing may become infinite or NaN.
TEST_F(PatchObjectDragGL, OverflowingDragsLeaveEverythingFinite) {
  struct Case {
    const char* name;
    Vec3 eye;
    float pitch, fov;
    Vec3 objectAt;
    bool vertical;
    int startRow, row;  // from the top
    float spread;       // extra width of the object along x
  };
  const Case cases[] = {
      {"nearly level ray from far above", {0, 3.0e38f, 0}, -0.0001f, 45.0f, {0, 0, 0}, false,
       kMiddleY, kMiddleY, 0.0f},
      {"ray straight up, far object", {0, 0, 0}, 89.8f, 0.4f, {3.0e37f, 0, 0}, true, kMiddleY, 0,
       0.0f},
      // Reaching to the edge of the float range: a far move would push a point beyond it.
      {"huge object, huge move", {0, 1.0e33f, 0}, -45.0f, 45.0f, {0, 0, 0}, false, kMiddleY, 0,
       3.4e38f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera = makeCamera();
    camera.position = c.eye;
    camera.yaw = 0.0f;
    camera.pitch = c.pitch;
    camera.fov = c.fov;
    std::array<Vec3, 16> points = flatPatch(c.objectAt.x, c.objectAt.y, c.objectAt.z);
    if (c.spread > 0.0f) points[15].x = points[0].x + c.spread;
    object = std::make_unique<PatchObject>(points, camera);
    if (c.vertical) {
      object->beginDragY(kMiddleX, c.startRow, windowWidth(), windowHeight());
      object->dragY(kMiddleX + 300, c.row, windowWidth(), windowHeight());
    } else {
      object->beginDragXZ(kMiddleX, c.startRow, windowWidth(), windowHeight());
      object->dragXZ(kMiddleX + 300, c.row, windowWidth(), windowHeight());
    }
    frame();
    frame();
    expectAllFinite();
  }
}

}  // namespace
