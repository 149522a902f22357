/*
 * Drives the morph scene through mouse events on a fake window and checks how dragging one of
 * eight box corners deforms the teapot inside them. A press picks a corner, motion moves it and
 * hands the new corner positions to the morph as its target, and the release lets go. The
 * undeformed teapot is kept beside the morphed patches, so tests can compare the two. The fixture
 * writes a small teapot file into a scratch directory before the scene is constructed, and a
 * separate test runs the scene without that file. Mouse events count y from the top of the window
 * while projection and rays count it from the bottom, hence the many flips by the window height.
 */
#include "geometry/view/view_transform.h"
#include "platform/window_system.h"
#include "scenes/morph_scene.h"

#include "patch_scene_fixture.h"
#include "scene_fixture.h"
#include "scratch_directory.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// The teapot fixture: two bumpy patches lying in the plane y = 0, 6 wide in x, 3 deep in z.
std::vector<PatchPointList> teapotPatches() {
  return {bumpPatch({0, 0, 0}, 1.0f), bumpPatch({3, 0, 0}, 1.0f)};
}

// Where the scene should put a file point: turned a quarter about x through the box
// middle ((x, y, z) -> (x, z, -y) relative to it), then ten times farther from it.
PointBox expectedBox() {
  // Both bounds start inside out, so the first point sets them.
  Vec3 lo{1e30f, 1e30f, 1e30f}, hi{-1e30f, -1e30f, -1e30f};
  for (const auto& patch : teapotPatches()) {
    for (const Vec3& p : patch) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
  }
  const Vec3 c = lo + (hi - lo) * 0.5f;
  // Grown from its default state, which has to be an inside-out box too; any other start would be
  // mixed into the result.
  PointBox box;
  for (const auto& patch : teapotPatches()) {
    for (const Vec3& p : patch) {
      const Vec3 d = p - c;
      // An offset of (1, 2, 3) from the middle turns into (1, 3, -2) and then grows to (10, 30,
      // -20).
      const Vec3 q = c + Vec3(d.x, d.z, -d.y) * 10.0f;
      box.min = {std::min(box.min.x, q.x), std::min(box.min.y, q.y), std::min(box.min.z, q.z)};
      box.max = {std::max(box.max.x, q.x), std::max(box.max.y, q.y), std::max(box.max.z, q.z)};
    }
  }
  return box;
}

// The scene over the fixture teapot on a fake 1024 x 768 window.
class MorphSceneTest : public SceneFixture<MorphScene> {
 protected:
  ScratchDirectory directory{"morph_scene_test"};
  Camera camera;
  // Held by pointer because construction has to wait until SetUp has written the file. Declared
  // after the camera it is constructed with, so it is destroyed first.
  std::unique_ptr<MorphScene> scene;

  void SetUp() override {
    // The order matters: entering the directory first makes the relative file name land there, and
    // the file must exist before the scene is constructed, or the teapot starts without patches.
    directory.enter();
    writePatchFile("new_teapot.bcbpf", teapotPatches());
    SceneFixture::SetUp();
    scene = std::make_unique<MorphScene>(camera);
  }
  // Valid only once SetUp has created the scene.
  MorphScene& driven() override { return *scene; }
  // The window pixel (GLUT coordinates, y from the top) nearest to corner k.
  std::pair<int, int> cornerPixel(int k) const {
    const Vec3& p = scene->morphPoints[k]->position;
    // The projection result is used unchecked, so the corner must be one that projects into the
    // window.
    const auto w = projectToWindow(viewTransform(camera, window.width, window.height), {p.x, p.y, p.z});
    return {static_cast<int>(std::lround(w->x)), static_cast<int>(std::lround(window.height - w->y))};
  }
  // A press on corner k, which the pick selects at once.
  ControlPoint& pressOnCorner(int k, int modifiers = 0) {
    // The pixel comes from the corner's present position, so this still hits a corner that an
    // earlier drag has moved.
    const auto [x, y] = cornerPixel(k);
    press(x, y, modifiers);
    // A fatal assertion cannot be used in a function that returns a value, so a missed pick is
    // recorded and the test goes on.
    EXPECT_EQ(scene->gesture.point, scene->morphPoints[k].get());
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
    // The reference is the undeformed box that later corner positions are measured against, so at
    // the start it equals the corners exactly.
    EXPECT_EQ(scene->morphed.reference[k], scene->morphPoints[k]->position);
  }
  EXPECT_TRUE(scene->morphed.hasReference);
  // A target appears with the first corner motion, not at construction.
  EXPECT_FALSE(scene->morphed.hasTarget);
}

TEST_F(MorphSceneTest, StartsUndeformedAtSixBySixWithFacesOnly) {
  const PatchObject& teapot = *scene->teapot;
  ASSERT_EQ(scene->morphed.patches.size(), teapot.patches.size());
  // Guards the loop below, which would pass on an empty teapot without checking anything.
  ASSERT_FALSE(teapot.patches.empty());
  for (std::size_t p = 0; p < teapot.patches.size(); ++p) {
    const BezierPatch& morphed = scene->morphed.patches[p].patch;
    EXPECT_EQ(morphed.mesh.vertexCount(), 6 * 6);
    // 6 x 6 samples leave 5 x 5 cells of two triangles, 50 faces for a patch.
    EXPECT_EQ(morphed.mesh.faceCount(), 2 * 5 * 5);
    for (int n = 0; n < 16; ++n) {
      EXPECT_EQ(*morphed.controlPoint(n / 4, n % 4), *teapot.patches[p]->controlPoint(n / 4, n % 4));
    }
  }
  EXPECT_EQ(scene->exportMeshes().size(), teapot.patches.size());
  EXPECT_TRUE(scene->buttonPressed(scene->facesButton));
  EXPECT_FALSE(scene->buttonPressed(scene->edgesButton));
  EXPECT_FALSE(scene->buttonPressed(scene->controlPointsButton));
  const SurfaceDisplay shown = scene->display();
  EXPECT_TRUE(shown.showFaces);
  EXPECT_FALSE(shown.showEdges || shown.showControlPoints || shown.selected);
}

// A press on a button toggles it and still picks: a corner drawn under the button is taken
// as well, until the release.
TEST_F(MorphSceneTest, TogglesSwitchTheTeapotAndStillPick) {
  // Member pointers pair a button with the display flag it should switch, so one loop body serves
  // the three toggles.
  struct Case {
    Button MorphScene::*button;
    bool SurfaceDisplay::*shown;
  };
  const Case cases[] = {{&MorphScene::facesButton, &SurfaceDisplay::showFaces},
                        {&MorphScene::edgesButton, &SurfaceDisplay::showEdges},
                        {&MorphScene::controlPointsButton, &SurfaceDisplay::showControlPoints}};
  for (const Case& c : cases) {
    Button& button = (*scene).*c.button;
    SCOPED_TRACE(button.label);
    // Faces start on and the other two off, so the expected state is the opposite of this one and
    // not a fixed value.
    const bool before = scene->buttonPressed(button);
    const std::string label = scene->buttonText(button);
    // Corner 0 put on the pointer ray through the button's middle, 80 units out.
    const int x = button.left + button.width / 2;
    const int y = window.height - (button.bottom + button.height / 2);
    // The pointer y was turned to count from the top for the press, and is turned back here
    // because the ray counts from the bottom.
    const Ray ray = pointerRay(viewTransform(camera, window.width, window.height), x, window.height - y);
    scene->morphPoints[0]->position = Vec3(static_cast<float>(ray.origin.x + 80 * ray.direction.x),
                                           static_cast<float>(ray.origin.y + 80 * ray.direction.y),
                                           static_cast<float>(ray.origin.z + 80 * ray.direction.z));
    press(x, y);
    EXPECT_EQ(scene->buttonPressed(button), !before);
    // The label has to stay the same in both states; the pressed look alone shows the change.
    EXPECT_EQ(scene->buttonText(button), label);
    ASSERT_FALSE(scene->morphed.patches.empty());
    EXPECT_EQ(scene->display().*c.shown, !before);
    EXPECT_EQ(scene->gesture.point, scene->morphPoints[0].get());
    release(x, y);
    EXPECT_EQ(scene->gesture.point, nullptr);
  }
}

TEST_F(MorphSceneTest, DragKindFollowsCtrlAlone) {
  struct Case {
    const char* what;
    int modifiers;
    bool vertical;
  };
  // Ctrl with Shift is the telling row: the vertical drag needs Ctrl by itself, so a test of the
  // Ctrl bit alone would fail here.
  const Case cases[] = {{"none", 0, false},
                        {"ctrl", GLUT_ACTIVE_CTRL, true},
                        {"ctrl+shift", GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT, false},
                        {"alt", GLUT_ACTIVE_ALT, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    pressOnCorner(6, c.modifiers);
    EXPECT_EQ(scene->gesture.drag, c.vertical ? PointDrag::Y : PointDrag::XZ);
    // A press without motion leaves the corner in place, so this is still the pixel that was
    // pressed.
    const auto [x, y] = cornerPixel(6);
    EXPECT_EQ(scene->gesture.pressPosition[0], x);
    EXPECT_EQ(scene->gesture.pressPosition[1], y);
    release(x, y);
  }
}

// The first motion begins the drag from the press and moves the corner at once, and the
// morph follows in the same event: no step of lag.
TEST_F(MorphSceneTest, MotionMovesTheCornerAndTheMorphAtOnce) {
  // The channel named first must become active for the drag, and the other must stay idle.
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
    ControlPoint& corner = pressOnCorner(c.corner, c.modifiers);
    const Vec3 before = corner.position;
    const auto [x, y] = cornerPixel(c.corner);
    DragChannel& channel = corner.*c.channel;
    scene->onMotion(x + 10, y + 20);
    EXPECT_TRUE(channel.active);
    EXPECT_EQ(channel.beginMouse[0], x);
    // The channel stores y from the bottom, unlike the gesture's press position. In a window 768
    // high, a press at y 300 is stored as 468.
    EXPECT_EQ(channel.beginMouse[1], window.height - y);
    EXPECT_FALSE((corner.*c.other).active);
    EXPECT_NE(corner.position, before);
    // A plain drag keeps the height and a Ctrl drag keeps x and z. These are compared exactly,
    // since the fixed coordinates must not pick up even rounding errors.
    if (c.channel == &ControlPoint::channelXZ) EXPECT_EQ(corner.position.y, before.y);
    else EXPECT_TRUE(corner.position.x == before.x && corner.position.z == before.z);
    EXPECT_TRUE(scene->morphed.hasTarget);
    EXPECT_EQ(scene->morphed.target[c.corner], corner.position);

    const Vec3 once = corner.position;
    scene->onMotion(x + 30, y + 30);
    // The start stays at the press during later motions, so the drag is measured from there and
    // does not add up from one motion to the next.
    EXPECT_EQ(channel.beginMouse[0], x);
    EXPECT_NE(corner.position, once);
    EXPECT_EQ(scene->morphed.target[c.corner], corner.position);
    release(x + 30, y + 30);
  }
}

TEST_F(MorphSceneTest, MotionMorphsTheTeapotThroughTheCornerPositions) {
  const PatchObject& teapot = *scene->teapot;
  // Copied before the drag, both as input for the expected positions and as proof that the source
  // teapot is left alone.
  std::vector<Vec3> plain;
  for (const auto& patch : teapot.patches) {
    for (int n = 0; n < 16; ++n) plain.push_back(*patch->controlPoint(n / 4, n % 4));
  }
  const Vec3 r0 = scene->morphed.reference[0];
  const Vec3 r7 = scene->morphed.reference[7];

  // Corner 7 is dragged by one motion; the morph runs with its new position.
  pressOnCorner(7);
  const auto [x, y] = cornerPixel(7);
  scene->onMotion(x + 25, y + 5);
  const Vec3 shift = scene->morphPoints[7]->position - r7;
  EXPECT_NE(shift, Vec3(0, 0, 0));

  // Runs on across patches, while n starts again at 0 for the next one.
  std::size_t i = 0;
  for (std::size_t p = 0; p < teapot.patches.size(); ++p) {
    for (int n = 0; n < 16; ++n, ++i) {
      const Vec3 q = plain[i];
      // s, t and u place the point in the reference box, 0 at corner 0 and 1 at corner 7. With
      // corner 7 alone moved, trilinear blending gives a point s * t * u of the shift: the box
      // middle gets 0.5 * 0.5 * 0.5 = 0.125 of it, corner 7 the whole and corner 0 nothing.
      const float s = (q.x - r0.x) / (r7.x - r0.x);
      const float t = (q.y - r0.y) / (r7.y - r0.y);
      const float u = (q.z - r0.z) / (r7.z - r0.z);
      expectNear(scene->morphed.patches[p].points[n], q + shift * (s * t * u), 1e-3f);
      EXPECT_EQ(*teapot.patches[p]->controlPoint(n / 4, n % 4), q);
    }
  }
  // The exported mesh is the morphed one.
  EXPECT_EQ(scene->exportMeshes().front(), &scene->morphed.patches.front().patch.mesh);
}

TEST_F(MorphSceneTest, HeldCornerIsHighlightedUntilRelease) {
  ControlPoint& corner = pressOnCorner(2);
  // The highlight has to last through a scene step while the button is held.
  scene->update();
  EXPECT_TRUE(corner.selected);
  const auto [x, y] = cornerPixel(2);
  release(x, y);
  EXPECT_FALSE(corner.selected);
  EXPECT_EQ(scene->gesture.point, nullptr);
  // Motion after the release moves nothing.
  const Vec3 before = corner.position;
  // The release must end the drag fully: a gesture still holding the corner would pull it along
  // here.
  scene->onMotion(x + 50, y + 50);
  EXPECT_EQ(corner.position, before);
  EXPECT_FALSE(corner.channelXZ.active);
}

// moves no corner and leaves the teapot as it was.
TEST_F(MorphSceneTest, MotionWithoutACornerChangesNothing) {
  press(400, 300);  // the pick finds no corner
  scene->onMotion(450, 350);
  // No target means that the motion passed no corner positions to the morph.
  EXPECT_FALSE(scene->morphed.hasTarget);
  for (const auto& corner : scene->morphPoints) EXPECT_FALSE(corner->channelXZ.active);
}

TEST_F(MorphSceneTest, WriteButtonWritesTheMorphedTeapot) {
  click(scene->writeButton);
  // The name is relative, so the file is read from the scratch directory the fixture entered.
  std::ifstream in("prj2_B.off");
  std::string header, counts;
  std::getline(in, header);
  std::getline(in, counts);
  EXPECT_EQ(header, "OFF");
  int vertices = 0;
  int faces = 0;
  // Patch meshes are written without merging their common vertices, so the counts are plain sums:
  // two patches give 72 vertices and 100 faces.
  for (const TriangleMesh* mesh : scene->exportMeshes()) {
    vertices += mesh->vertexCount();
    faces += mesh->faceCount();
  }
  EXPECT_EQ(counts, std::to_string(vertices) + "\t" + std::to_string(faces) + "\t0");
  Vec3 first;
  in >> first.x >> first.y >> first.z;
  // Compared with a tolerance because the coordinates have been through decimal text.
  expectNear(first, scene->morphed.patches.front().patch.mesh.vertices.front().position, 1e-3f);
}

// Stands outside the fixture, whose SetUp would write the very file that has to be absent here.
TEST(MorphSceneMissingFile, StartsEmptyAndStillWorks) {
  ScratchDirectory directory("morph_scene_missing_file");
  directory.enter();
  FakeWindow window;
  // Installed before the scene is created, and taken out again at the end because it points to a
  // local variable.
  useFakeWindow(&window);
  Camera camera;
  MorphScene scene(camera);
  EXPECT_TRUE(scene.teapot->patches.empty());
  ASSERT_EQ(scene.morphPoints.size(), 8u);
  // Corner 0 brought under the pointer, so the press takes it and the motion drags it.
  const Ray ray = pointerRay(viewTransform(camera, window.width, window.height), 400, 768 - 300);
  // Placed by hand, so the test does not depend on where the corners stand when there is no teapot
  // to enclose.
  scene.morphPoints[0]->position = Vec3(static_cast<float>(ray.origin.x + 50 * ray.direction.x),
                                        static_cast<float>(ray.origin.y + 50 * ray.direction.y),
                                        static_cast<float>(ray.origin.z + 50 * ray.direction.z));
  scene.onMouse(GLUT_LEFT_BUTTON, GLUT_DOWN, 400, 300);
  EXPECT_EQ(scene.gesture.point, scene.morphPoints[0].get());
  scene.onMotion(420, 300);
  scene.update();
  scene.onMouse(GLUT_LEFT_BUTTON, GLUT_UP, 420, 300);
  scene.writeOff();
  std::ifstream in("prj2_B.off");
  std::string header, counts;
  std::getline(in, header);
  std::getline(in, counts);
  // An empty model still gives a readable file, with its header and zero counts.
  EXPECT_EQ(counts, "0\t0\t0");
  useFakeWindow(nullptr);
}

}  // namespace
