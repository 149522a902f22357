// The selection pass of the object editing scene under live matrices.
#include "scenes/object_edit_scene.h"

#include "scenes/cube_builder.h"

#include "../scenes/patch_scene_fixture.h"
#include "gl_test_window.h"

#include <GL/gl.h>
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
  ScratchDirectory directory;
  Camera camera;
  std::unique_ptr<ObjectEditScene> scene;

  void SetUp() override {
    // Empty part files: the scene starts with four empty objects and no console message.
    for (const char* name : {"new_teapot_body.bcbpf", "new_teapot_handle.bcbpf",
                             "new_teapot_cover.bcbpf", "new_teapot_sprout.bcbpf"}) {
      writePatchFile(name, {});
    }
    scene = std::make_unique<ObjectEditScene>(camera);
    scene->objects.clear();
    gltest::resetState();
    gltest::clearFrame();
    gltest::loadCameraModelview(camera);
  }

  // The pick at (x, y), GLUT coordinates, as the next frame runs it.
  void pickAt(int x, int y) {
    scene->pickX = x;
    scene->pickY = y;
    scene->pickRequested = true;
    scene->draw3D();
  }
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
    EXPECT_FALSE(scene->pickRequested);
    EXPECT_EQ(scene->selectedObject, nearest);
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

TEST_F(ObjectEditPickGL, ObjectWithEveryDisplayOffCannotBePicked) {
  scene->objects.push_back(cubeAhead(camera, 60.0f, 3.0f));
  scene->objects.push_back(cubeAhead(camera, 120.0f, 3.0f));
  scene->objects[0]->setShowFaces(false);
  pickAt(kMiddleX, kMiddleY);
  EXPECT_EQ(scene->selectedObject, scene->objects[1].get());
}

TEST_F(ObjectEditPickGL, PickLeavesAPendingDragForTheFramesDraw) {
  scene->objects.push_back(cubeAhead(camera, 60.0f, 3.0f));
  PatchObject& cube = *scene->objects[0];
  cube.beginDragXZ(static_cast<float>(kMiddleX), static_cast<float>(kMiddleY));
  cube.dragXZ(kMiddleX + 50, kMiddleY);
  const Vec3 before = cube.center;
  // The pick pass alone: the move must not be worked out under the pick matrix.
  scene->pickX = kMiddleX;
  scene->pickY = kMiddleY;
  scene->pick();
  EXPECT_TRUE(cube.xzChannel.grabPending);
  EXPECT_TRUE(cube.xzChannel.applyPending);
  EXPECT_EQ(cube.center, before);
  // The frame's own draw then carries the move out.
  cube.draw();
  EXPECT_FALSE(cube.xzChannel.applyPending);
  EXPECT_NE(cube.center, before);
}

}  // namespace
