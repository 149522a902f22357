// The selection pass of the object editing scene, run from the press handler under the
// camera's own matrices whatever GL holds at that moment.
#include "geometry/objects/cube_builder.h"
#include "scenes/object_edit_scene.h"

#include "geometry/objects/cube_builder.h"

#include "patch_scene_fixture.h"
#include "scratch_directory.h"
#include "gl_test_window.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int kMiddleX = gltest::kWindowWidth / 2;
constexpr int kMiddleY = gltest::kWindowHeight / 2;

// A cube of edge 3 * size centred `distance` units straight ahead of the camera, so that it
// covers the middle of the window.
std::unique_ptr<PatchObject> cubeAhead(Camera& camera, float distance, float size) {
  std::unique_ptr<PatchObject> cube = buildCube(camera);
  cube->scaleBy(size, size, size);
  const Vec3 at = camera.position + camera.direction() * distance;
  cube->translate(at.x, at.y, at.z);
  cube->retessellate();
  return cube;
}

class ObjectEditPickGL : public ::testing::Test {
 protected:
  ScratchDirectory directory{"object_edit_pick_gl"};
  Camera camera;
  std::unique_ptr<ObjectEditScene> scene;

  void SetUp() override {
    directory.enter();
    // Empty part files: the scene starts with four empty objects and no console message.
    for (const char* name : {"new_teapot_body.bcbpf", "new_teapot_handle.bcbpf",
                             "new_teapot_cover.bcbpf", "new_teapot_sprout.bcbpf"}) {
      writePatchFile(name, {});
    }
    scene = std::make_unique<ObjectEditScene>(camera);
    scene->objects.clear();
    gltest::resetState();
    gltest::clearFrame();
    // Between frames the modelview holds no camera: the pick must not depend on it.
    glLoadIdentity();
  }

  // A left press at (x, y), GLUT coordinates, in the 3-D view: the pick runs now.
  void pickAt(int x, int y) { scene->onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y); }
};

TEST_F(ObjectEditPickGL, NearestObjectUnderThePointerIsSelectedInEitherListOrder) {
  for (bool nearFirst : {true, false}) {
    SCOPED_TRACE(nearFirst ? "near object first" : "near object last");
    scene->objects.clear();
    scene->selectedObject = nullptr;
    std::unique_ptr<PatchObject> nearCube = cubeAhead(camera, 60.0f, 3.0f);
    std::unique_ptr<PatchObject> farCube = cubeAhead(camera, 120.0f, 3.0f);
    const PatchObject* nearest = nearCube.get();
    if (nearFirst) {
      scene->objects.push_back(std::move(nearCube));
      scene->objects.push_back(std::move(farCube));
    } else {
      scene->objects.push_back(std::move(farCube));
      scene->objects.push_back(std::move(nearCube));
    }
    pickAt(kMiddleX, kMiddleY);
    EXPECT_EQ(scene->selectedObject, nearest);
    scene->onMouse(GLUT_LEFT_BUTTON, GLUT_UP, kMiddleX, kMiddleY);
    EXPECT_EQ(scene->selectedObject, nullptr);
  }
}

TEST_F(ObjectEditPickGL, PointerBesideEveryObjectKeepsTheSelection) {
  scene->objects.push_back(cubeAhead(camera, 60.0f, 3.0f));
  scene->objects.push_back(cubeAhead(camera, 120.0f, 3.0f));
  PatchObject* kept = scene->objects[1].get();
  scene->selectedObject = kept;
  pickAt(kMiddleX + 400, kMiddleY - 300);
  EXPECT_EQ(scene->selectedObject, kept);
}

// The pick draws each object as the scene shows it: with every display off nothing is hit;
// with the faces shown again the nearer of the two cubes under the pointer is.
TEST_F(ObjectEditPickGL, ObjectWithEveryDisplayOffCannotBePicked) {
  scene->objects.push_back(cubeAhead(camera, 60.0f, 3.0f));
  scene->objects.push_back(cubeAhead(camera, 120.0f, 3.0f));
  scene->settings.showFaces = false;
  pickAt(kMiddleX, kMiddleY);
  EXPECT_EQ(scene->selectedObject, nullptr);
  scene->onMouse(GLUT_LEFT_BUTTON, GLUT_UP, kMiddleX, kMiddleY);
  scene->settings.showFaces = true;
  pickAt(kMiddleX, kMiddleY);
  EXPECT_EQ(scene->selectedObject, scene->objects[0].get());
}

// A drag moves the object in the motion handler; neither a selection pass nor a draw
// changes it afterwards.
TEST_F(ObjectEditPickGL, DragMovesAtTheMotionAndNeitherPickNorDrawMovesIt) {
  scene->objects.push_back(cubeAhead(camera, 60.0f, 3.0f));
  PatchObject& cube = *scene->objects[0];
  const Vec3 before = cube.center;
  pickAt(kMiddleX, kMiddleY + 40);
  ASSERT_EQ(scene->selectedObject, &cube);
  scene->onMotion(kMiddleX + 50, kMiddleY + 40);
  const Vec3 moved = cube.center;
  EXPECT_NE(moved, before);
  EXPECT_EQ(moved.y, before.y);
  scene->selectionPick(kMiddleX, kMiddleY);
  gltest::loadCameraModelview(camera);
  scene->draw3D();
  EXPECT_EQ(cube.center, moved);
  scene->onMouse(GLUT_LEFT_BUTTON, GLUT_UP, kMiddleX + 50, kMiddleY + 40);
  EXPECT_FALSE(cube.xzChannel.active);
}

}  // namespace
