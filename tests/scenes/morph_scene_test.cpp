#include "scenes/morph_scene.h"

#include "app/window_system.h"

#include "patch_scene_fixture.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The teapot fixture: two bumpy patches lying in the plane y = 0, 6 wide in x, 3 deep in z.
std::vector<PatchPointList> teapotPatches() {
  return {bumpPatch({0, 0, 0}, 1.0f), bumpPatch({3, 0, 0}, 1.0f)};
}

// Where the scene should put a file point: turned a quarter about x through the box
// middle ((x, y, z) -> (x, z, -y) relative to it), then ten times farther from it.
PointBox expectedBox() {
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (const auto& patch : teapotPatches()) {
    for (const Vec3& p : patch) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
  const Vec3 c = lo + (hi - lo) * 0.5f;
  PointBox box;
  for (const auto& patch : teapotPatches()) {
    for (const Vec3& p : patch) {
      const Vec3 d = p - c;
      const Vec3 q = c + Vec3(d.x, d.z, -d.y) * 10.0f;
      box.min = {std::min(box.min.x, q.x), std::min(box.min.y, q.y), std::min(box.min.z, q.z)};
      box.max = {std::max(box.max.x, q.x), std::max(box.max.y, q.y), std::max(box.max.z, q.z)};
    }
  }
  return box;
}

// The scene over the fixture teapot on a fake 1024 x 768 window.
class MorphSceneTest : public ::testing::Test {
 protected:
  ScratchDirectory directory;
  FakeWindow window;
  Camera camera;
  std::unique_ptr<MorphScene> scene;

  void SetUp() override {
    writePatchFile("new_teapot.bcbpf", teapotPatches());
    useFakeWindow(&window);
    scene = std::make_unique<MorphScene>(camera);
  }
  void TearDown() override { useFakeWindow(nullptr); }

  void press(int x, int y, int modifiers = 0) {
    window.modifiers = modifiers;
    scene->onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, x, y);
  }
  void release(int x, int y) { scene->onMouse(GLUT_LEFT_BUTTON, GLUT_UP, x, y); }
  void click(const Button& b) {
    const int x = b.left + b.width / 2;
    const int y = window.height - (b.bottom + b.height / 2);
    press(x, y);
    release(x, y);
  }
  // A press on corner k, which the next frame's pick would select.
  ControlPoint& pressOnCorner(int k, int x, int y, int modifiers = 0) {
    press(x, y, modifiers);
    scene->selectedPoint = scene->morphPoints[k].get();
    return *scene->morphPoints[k];
  }
};

TEST_F(MorphSceneTest, StandsTheTeapotUpInsideTheEightCorners) {
  const PointBox box = expectedBox();
  ASSERT_EQ(scene->morphPoints.size(), 8u);
  for (int k = 0; k < 8; ++k) {
    SCOPED_TRACE(k);
    expectNear(scene->morphPoints[k]->position, boxCorner(box.min, box.max, k), 1e-3f);
    EXPECT_EQ(scene->morphPoints[k]->index, k);
    EXPECT_EQ(scene->teapot->morphReference[k], scene->morphPoints[k]->position);
  }
  EXPECT_TRUE(scene->teapot->hasMorphReference);
  EXPECT_FALSE(scene->teapot->hasMorphTarget);
}

TEST_F(MorphSceneTest, StartsUndeformedAtSixBySixWithFacesOnly) {
  const PatchObject& teapot = *scene->teapot;
  EXPECT_TRUE(teapot.showMorphed);
  ASSERT_EQ(teapot.morphedPatches.size(), teapot.patches.size());
  for (std::size_t p = 0; p < teapot.patches.size(); ++p) {
    const BezierPatch& morphed = *teapot.morphedPatches[p];
    EXPECT_EQ(morphed.mesh.vertexCount(), 6 * 6);
    EXPECT_EQ(morphed.mesh.faceCount(), 2 * 5 * 5);
    for (int n = 0; n < 16; ++n) {
      EXPECT_EQ(*morphed.controlPoint(n / 4, n % 4), *teapot.patches[p]->controlPoint(n / 4, n % 4));
    }
  }
  EXPECT_EQ(teapot.vertexCount(), static_cast<int>(teapot.patches.size()) * 36);
  EXPECT_TRUE(teapot.showFaces && scene->facesButton.pressed);
  EXPECT_FALSE(teapot.showEdges || scene->edgesButton.pressed);
  EXPECT_FALSE(teapot.showControlPoints || scene->controlPointsButton.pressed);
}

TEST_F(MorphSceneTest, TogglesSwitchTheTeapotAndStillRequestAPick) {
  struct Case {
    Button MorphScene::*button;
    bool PatchObject::*flag;
    bool BezierPatch::*patchFlag;
  };
  const Case cases[] = {
      {&MorphScene::facesButton, &PatchObject::showFaces, &BezierPatch::showFaces},
      {&MorphScene::edgesButton, &PatchObject::showEdges, &BezierPatch::showEdges},
      {&MorphScene::controlPointsButton, &PatchObject::showControlPoints, &BezierPatch::showControlNet}};
  for (const Case& c : cases) {
    Button& button = (*scene).*c.button;
    SCOPED_TRACE(button.label);
    const bool before = button.pressed;
    const std::string label = button.label;
    scene->pickRequested = false;
    click(button);
    EXPECT_EQ(button.pressed, !before);
    EXPECT_EQ(button.label, label);
    EXPECT_EQ((*scene->teapot).*c.flag, !before);
    for (const auto& patch : scene->teapot->morphedPatches) EXPECT_EQ((*patch).*c.patchFlag, !before);
    EXPECT_TRUE(scene->pickRequested);
    EXPECT_EQ(scene->pressX, button.left + button.width / 2);
  }
}

TEST_F(MorphSceneTest, DragKindFollowsCtrlAlone) {
  struct Case {
    const char* what;
    int modifiers;
    bool vertical;
  };
  const Case cases[] = {{"none", 0, false},
                        {"ctrl", GLUT_ACTIVE_CTRL, true},
                        {"ctrl+shift", GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT, false},
                        {"alt", GLUT_ACTIVE_ALT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    press(300, 200, c.modifiers);
    EXPECT_EQ(scene->verticalDrag, c.vertical);
    EXPECT_EQ(scene->verticalBeginPending, c.vertical);
    EXPECT_EQ(scene->horizontalDrag, !c.vertical);
    EXPECT_EQ(scene->horizontalBeginPending, !c.vertical);
    EXPECT_EQ(scene->dragStartX, 300);
    EXPECT_EQ(scene->dragStartY, 200);
    release(300, 200);
  }
}

TEST_F(MorphSceneTest, MotionBeginsTheCornerDragOnceThenStepsIt) {
  struct Case {
    int corner;
    int modifiers;
    DragChannel ControlPoint::*channel;
    DragChannel ControlPoint::*other;
  };
  const Case cases[] = {{5, 0, &ControlPoint::channelXZ, &ControlPoint::channelY},
                        {3, GLUT_ACTIVE_CTRL, &ControlPoint::channelY, &ControlPoint::channelXZ}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modifiers);
    ControlPoint& corner = pressOnCorner(c.corner, 400, 300, c.modifiers);
    DragChannel& channel = corner.*c.channel;
    scene->onMotion(410, 320);
    EXPECT_TRUE(channel.beginPending);
    EXPECT_EQ(channel.beginMouse[0], 400);
    EXPECT_EQ(channel.beginMouse[1], window.height - 300);
    EXPECT_TRUE(channel.stepPending);
    EXPECT_EQ(channel.stepMouse[0], 410);
    EXPECT_EQ(channel.stepMouse[1], window.height - 320);
    EXPECT_FALSE((corner.*c.other).beginPending || (corner.*c.other).stepPending);
    EXPECT_TRUE(scene->teapot->hasMorphTarget);

    channel.beginPending = false;  // as the next frame would leave it
    channel.stepPending = false;
    scene->onMotion(430, 330);
    EXPECT_FALSE(channel.beginPending);
    EXPECT_EQ(channel.stepMouse[0], 430);
    release(430, 330);
  }
}

TEST_F(MorphSceneTest, MotionMorphsTheTeapotThroughTheCornerPositions) {
  const PatchObject& teapot = *scene->teapot;
  std::vector<Vec3> plain;
  for (const auto& patch : teapot.patches) {
    for (int n = 0; n < 16; ++n) plain.push_back(*patch->controlPoint(n / 4, n % 4));
  }
  const Vec3 r0 = teapot.morphReference[0];
  const Vec3 r7 = teapot.morphReference[7];

  // Corner 7 has been carried 12 along x by a frame; the next motion re-runs the morph.
  pressOnCorner(7, 500, 300);
  scene->morphPoints[7]->position.x += 12.0f;
  scene->onMotion(520, 300);

  std::size_t i = 0;
  for (std::size_t p = 0; p < teapot.patches.size(); ++p) {
    for (int n = 0; n < 16; ++n, ++i) {
      const Vec3 q = plain[i];
      const float s = (q.x - r0.x) / (r7.x - r0.x);
      const float t = (q.y - r0.y) / (r7.y - r0.y);
      const float u = (q.z - r0.z) / (r7.z - r0.z);
      expectNear(*teapot.morphedPatches[p]->controlPoint(n / 4, n % 4),
                 q + Vec3(s * t * u * 12.0f, 0.0f, 0.0f), 1e-3f);
      EXPECT_EQ(*teapot.patches[p]->controlPoint(n / 4, n % 4), q);
    }
  }
  // The exported mesh is the morphed one.
  EXPECT_EQ(teapot.drawnMeshes().front(), &teapot.morphedPatches.front()->mesh);
}

TEST_F(MorphSceneTest, HeldCornerIsHighlightedUntilRelease) {
  ControlPoint& corner = pressOnCorner(2, 400, 300);
  scene->update();
  EXPECT_TRUE(corner.selected);
  release(400, 300);
  EXPECT_FALSE(corner.selected);
  EXPECT_EQ(scene->selectedPoint, nullptr);
  EXPECT_FALSE(scene->horizontalDrag || scene->horizontalBeginPending || scene->verticalDrag ||
               scene->verticalBeginPending);
  // Motion after the release moves nothing.
  scene->onMotion(450, 350);
  EXPECT_FALSE(corner.channelXZ.stepPending);
}

TEST_F(MorphSceneTest, MotionWithoutACornerChangesNothing) {
  press(400, 300);  // the pick finds no corner
  scene->onMotion(450, 350);
  EXPECT_FALSE(scene->teapot->hasMorphTarget);
  for (const auto& corner : scene->morphPoints) EXPECT_FALSE(corner->channelXZ.beginPending);
}

TEST_F(MorphSceneTest, WriteButtonWritesTheMorphedTeapot) {
  click(scene->writeButton);
  std::ifstream in("prj2_B.off");
  std::string header, counts;
  std::getline(in, header);
  std::getline(in, counts);
  EXPECT_EQ(header, "OFF");
  EXPECT_EQ(counts, std::to_string(scene->teapot->vertexCount()) + "\t" +
                        std::to_string(scene->teapot->faceCount()) + "\t0");
  Vec3 first;
  in >> first.x >> first.y >> first.z;
  expectNear(first, scene->teapot->morphedPatches.front()->mesh.vertices.front().position, 1e-3f);
}

TEST(MorphSceneMissingFile, StartsEmptyAndStillWorks) {
  ScratchDirectory directory;
  FakeWindow window;
  useFakeWindow(&window);
  Camera camera;
  MorphScene scene(camera);
  EXPECT_TRUE(scene.teapot->patches.empty());
  ASSERT_EQ(scene.morphPoints.size(), 8u);
  scene.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);
  scene.selectedPoint = scene.morphPoints[0].get();
  scene.onMotion(420, 300);
  scene.update();
  scene.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 420, 300);
  scene.writeOff();
  std::ifstream in("prj2_B.off");
  std::string header, counts;
  std::getline(in, header);
  std::getline(in, counts);
  EXPECT_EQ(counts, "0\t0\t0");
  useFakeWindow(nullptr);
}

}  // namespace
