#include "geometry/objects/cube_builder.h"
#include "platform/window_system.h"
#include "scenes/object_edit_scene.h"
#include "geometry/base/model_bounds.h"
#include "geometry/view/view_transform.h"

#include "patch_scene_fixture.h"
#include "scene_fixture.h"
#include "scratch_directory.h"

#include <GL/freeglut.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The part files in the order the scene loads them, with how many patches each fixture has.
struct PartFile {
  const char* name;
  Vec3 origin;
  int patches;
};
// The patch counts are all different, so a part loaded from the wrong file or in the wrong order
// shows up as a wrong count.
const PartFile kParts[] = {{"new_teapot_body.bcbpf", {0, 0, 0}, 1},
                           {"new_teapot_handle.bcbpf", {10, 0, 0}, 2},
                           {"new_teapot_cover.bcbpf", {0, 5, 0}, 3},
                           {"new_teapot_sprout.bcbpf", {0, 0, 10}, 4}};

// The whole-teapot fixture: two bumpy patches lying in the plane y = 0 (bumps up to y = 1).
std::vector<PatchPointList> teapotPatches() {
  return {bumpPatch({0, 0, 0}, 1.0f), bumpPatch({3, 0, 0}, 1.0f)};
}

// A press in the 3-D view, clear of every control.
constexpr int kViewX = 500;
constexpr int kViewY = 400;

// The object's control point n of patch p.
Vec3 point(const PatchObject& object, int p, int n) {
  // Points are numbered row by row: n = 6 is row 1, column 2.
  return *object.patches[p]->controlPoint(n / 4, n % 4);
}

// The count line is kept as raw text so that tests can compare its tabs and the closing 0 as well
// as the numbers.
struct OffFile {
  std::string counts;
  std::vector<Vec3> vertices;
  std::vector<std::array<int, 3>> faces;
};

// Reads back a written file, trusting the counts in its second line for how many vertices and
// faces follow. A file that cannot be opened fails the header check and comes back with no
// vertices and no faces, since both counts start at zero.
OffFile readOff(const std::string& name) {
  OffFile off;
  std::ifstream in(name);
  std::string header;
  std::getline(in, header);
  EXPECT_EQ(header, "OFF");
  std::getline(in, off.counts);
  std::istringstream counts(off.counts);
  int vertices = 0, faces = 0;
  counts >> vertices >> faces;
  for (int i = 0; i < vertices; ++i) {
    Vec3 v;
    in >> v.x >> v.y >> v.z;
    off.vertices.push_back(v);
  }
  for (int i = 0; i < faces; ++i) {
    // Each face record begins with its number of corners, which must be 3, followed by the three
    // vertex indices.
    int three = 0;
    std::array<int, 3> f{};
    in >> three >> f[0] >> f[1] >> f[2];
    EXPECT_EQ(three, 3);
    off.faces.push_back(f);
  }
  return off;
}

// The scene over small fixture files on a fake 1024 x 768 window, driven as GLUT drives it.
class ObjectEditSceneTest : public SceneFixture<ObjectEditScene> {
 protected:
  // The scene is declared after the directory and the camera, so it is destroyed before both of
  // them.
  ScratchDirectory directory{"object_edit_scene_test"};
  Camera camera;
  std::unique_ptr<ObjectEditScene> scene;
  PatchObject* pickTarget = nullptr;    // what the next pick finds
  std::vector<std::array<int, 2>> picks;  // where the scene picked, in order

  // The files must exist before the scene is constructed, as the constructor loads the four parts
  // from the current directory. The picker is replaced right after that, before a test can send
  // the first press.
  void SetUp() override {
    directory.enter();
    for (const PartFile& part : kParts) writePatchFile(part.name, flatRow(part.origin, part.patches));
    writePatchFile("new_teapot.bcbpf", teapotPatches());
    SceneFixture::SetUp();
    scene = std::make_unique<ObjectEditScene>(camera);
    // The selection pass needs a GL context; here the pick finds whatever `pickTarget` is.
    scene->picker = [this](int x, int y) {
      // Each pick is recorded even when it finds nothing, so tests can tell a press that reached
      // the view from one that a control took.
      picks.push_back({x, y});
      return pickTarget;
    };
  }
  ObjectEditScene& driven() override { return *scene; }

  // Presses on a slider at x, y in the middle of its height, and releases.
  void clickSlider(const Slider& s, int x) {
    // The slider is placed from the bottom of the window and the press is given from the top.
    const int y = window.height - (s.bottom + s.height / 2);
    press(x, y);
    release(x, y);
  }
  int patchTotal() const {
    int total = 0;
    for (const auto& object : scene->objects) total += static_cast<int>(object->patches.size());
    return total;
  }
  // A cube appended through its button and picked by a press in the 3-D view.
  PatchObject& pressOnNewCube(int modifiers) {
    click(scene->addCubeButton);
    PatchObject& cube = *scene->objects.back();
    pickTarget = &cube;
    press(kViewX, kViewY, modifiers);
    pickTarget = nullptr;
    EXPECT_EQ(scene->selectedObject, &cube);
    return cube;
  }
};

TEST_F(ObjectEditSceneTest, AssemblesTheFourPartsTenTimesLargerAboutTheOrigin) {
  ASSERT_EQ(scene->objects.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(kParts[i].name);
    const PatchObject& object = *scene->objects[i];
    const std::vector<PatchPointList> file = flatRow(kParts[i].origin, kParts[i].patches);
    ASSERT_EQ(object.patches.size(), file.size());
    for (std::size_t p = 0; p < file.size(); ++p) {
      for (int n = 0; n < 16; ++n) expectNear(point(object, static_cast<int>(p), n), file[p][n] * 10.0f, 1e-4f);
    }
    EXPECT_TRUE(scene->display(object).showFaces);
    EXPECT_FALSE(scene->display(object).showEdges);
  }
  EXPECT_EQ(scene->vertexCount(), patchTotal() * 10 * 10);
  EXPECT_EQ(scene->faceCount(), patchTotal() * 2 * 9 * 9);
}

TEST_F(ObjectEditSceneTest, ModeRadiosSwitchModeTipAndPressedButton) {
  struct Case {
    Button ObjectEditScene::*button;
    EditMode mode;
    const char* tip;
  };
  const Case cases[] = {
      {&ObjectEditScene::rotateButton, EditMode::Rotate,
       "Click+Drag to rotate around vertical axis; Ctrl+Click+Drag to rotate around horizontal axis"},
      {&ObjectEditScene::scaleButton, EditMode::Scale,
       "Click+Drag to scale vertically, Cltr+Click+Drag to scale along horizontal; "
       "Alt+Click+Drag to scale along other horizontal"},
      {&ObjectEditScene::deleteButton, EditMode::Delete, "Click on an object to delete it"},
      {&ObjectEditScene::moveButton, EditMode::Move,
       "Click+Drag to move on the horiztal plane; Ctrl+Click+Drag to move vertically"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tip);
    click((*scene).*c.button);
    EXPECT_EQ(scene->mode, c.mode);
    EXPECT_EQ(scene->tip, c.tip);
    EXPECT_TRUE(picks.empty());
    for (const Case& other : cases) EXPECT_EQ(scene->buttonPressed((*scene).*other.button), other.button == c.button);
  }
}

TEST_F(ObjectEditSceneTest, ClickOnTheActiveModeButtonIsAPressInTheView) {
  const Button& move = scene->moveButton;
  press(middleX(move), middleY(move));
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0][0], middleX(move));
  EXPECT_EQ(picks[0][1], middleY(move));
  EXPECT_EQ(scene->gesture.kind, GestureKind::Move);
  EXPECT_EQ(scene->gesture.axis, GestureAxis::XZ);
  EXPECT_TRUE(scene->buttonPressed(scene->moveButton));
}

TEST_F(ObjectEditSceneTest, TogglesReachEveryObjectsDisplay) {
  struct Case {
    Button ObjectEditScene::*button;
    bool ObjectEditScene::Settings::*flag;
    bool SurfaceDisplay::*shown;
  };
  const Case cases[] = {
      {&ObjectEditScene::facesButton, &ObjectEditScene::Settings::showFaces, &SurfaceDisplay::showFaces},
      {&ObjectEditScene::edgesButton, &ObjectEditScene::Settings::showEdges, &SurfaceDisplay::showEdges},
      {&ObjectEditScene::controlPointsButton, &ObjectEditScene::Settings::showControlPoints,
       &SurfaceDisplay::showControlPoints}};
  for (const Case& c : cases) {
    const bool before = scene->buttonPressed((*scene).*c.button);
    for (bool expected : {!before, before}) {
      click((*scene).*c.button);
      EXPECT_EQ(scene->buttonPressed((*scene).*c.button), expected);
      EXPECT_EQ(scene->settings.*c.flag, expected);
      for (const auto& object : scene->objects) EXPECT_EQ(scene->display(*object).*c.shown, expected);
    }
  }
}

TEST_F(ObjectEditSceneTest, AddButtonsAppendPlacedObjectsWithTheCurrentSettings) {
  struct Case {
    Button ObjectEditScene::*button;
    int patches;
  };
  const Case cases[] = {{&ObjectEditScene::addTeapotButton, 2},
                        {&ObjectEditScene::addBodyButton, kParts[0].patches},
                        {&ObjectEditScene::addHandleButton, kParts[1].patches},
                        {&ObjectEditScene::addSproutButton, kParts[3].patches},
                        {&ObjectEditScene::addCoverButton, kParts[2].patches},
                        {&ObjectEditScene::addCubeButton, 6}};
  // Settings that differ from the defaults: edges and control nets on, faces off, 4 by 6.
  click(scene->edgesButton);
  click(scene->controlPointsButton);
  click(scene->facesButton);
  scene->uSamples = 4;
  scene->vSamples = 6;
  for (const Case& c : cases) {
    SCOPED_TRACE(((*scene).*c.button).label);
    const std::size_t before = scene->objects.size();
    click((*scene).*c.button);
    ASSERT_EQ(scene->objects.size(), before + 1);
    const PatchObject& added = *scene->objects.back();
    ASSERT_EQ(static_cast<int>(added.patches.size()), c.patches);
    EXPECT_EQ(added.center, Vec3(-50, 10, 50));
    expectNear(controlPointBox(added.patches).middle(), Vec3(-50, 10, 50), 1e-3f);
    EXPECT_TRUE(scene->display(added).showEdges);
    EXPECT_TRUE(scene->display(added).showControlPoints);
    EXPECT_FALSE(scene->display(added).showFaces);
    for (const auto& patch : added.patches) {
      EXPECT_EQ(patch->mesh.vertexCount(), 4 * 6);
      EXPECT_EQ(patch->mesh.faceCount(), 2 * 3 * 5);
    }
  }
  // The four parts keep 10 by 10; the six added objects hold 18 patches of 4 by 6.
  EXPECT_EQ(scene->vertexCount(), (1 + 2 + 3 + 4) * 10 * 10 + (2 + 1 + 2 + 4 + 3 + 6) * 4 * 6);
}

TEST_F(ObjectEditSceneTest, WholeTeapotIsStoodUpButPartsAreNot) {
  // The fixture lies flat: 6 wide in x, 3 deep in z, bumps 1 high in y.
  click(scene->addTeapotButton);
  click(scene->addBodyButton);
  // The four parts hold places 0 to 3, so the added teapot is object 4 and the added body is
  // object 5.
  const Vec3 teapot = controlPointBox(scene->objects[4]->patches).extent();
  // The file's 6 x 1 x 3 becomes 60 x 10 x 30 when scaled by ten, and standing it up swaps the
  // last two sides. The flat body below keeps its zero height, which shows that it was not turned.
  expectNear(teapot, {60, 30, 10}, 1e-3f);
  const Vec3 body = controlPointBox(scene->objects[5]->patches).extent();
  expectNear(body, {30, 0, 30}, 1e-3f);
}

TEST_F(ObjectEditSceneTest, DeleteRemovesThePickedObjectAtTheNextTick) {
  click(scene->deleteButton);
  // The addresses of the three survivors are noted before the delete; comparing them afterwards
  // shows that the same objects remain in the same order and were not rebuilt.
  const PatchObject* kept[] = {scene->objects[0].get(), scene->objects[2].get(), scene->objects[3].get()};
  pickTarget = scene->objects[1].get();
  press(kViewX, kViewY);
  EXPECT_EQ(picks.size(), 1u);
  EXPECT_EQ(scene->selectedObject, scene->objects[1].get());
  // Letting go of the button must not cancel the delete that waits for the tick.
  release(kViewX, kViewY);
  EXPECT_EQ(scene->objects.size(), 4u);  // gone at the tick, not at the press
  scene->update();
  ASSERT_EQ(scene->objects.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(scene->objects[i].get(), kept[i]);
  EXPECT_EQ(scene->selectedObject, nullptr);

  // A selection that is not in the list removes nothing and is dropped.
  PatchObject stranger(flatPatch({0, 0, 0}), camera);
  // The scene is still in delete mode, so the tick looks for this object by its address. Without a
  // match it has to drop the selection, or it would keep a pointer to an object it does not own.
  scene->selectedObject = &stranger;
  scene->update();
  EXPECT_EQ(scene->objects.size(), 3u);
  EXPECT_EQ(scene->selectedObject, nullptr);
}

// A write pressed before the tick that would carry out a delete or a slider step writes the
// result of both: what the last clicks asked for, not the scene of the tick before.
TEST_F(ObjectEditSceneTest, AWriteRightAfterADeleteOrASliderStepWritesItsResult) {
  click(scene->deleteButton);
  pickTarget = scene->objects[1].get();
  press(kViewX, kViewY);
  release(kViewX, kViewY);
  click(scene->writeButton);  // no tick in between
  EXPECT_EQ(scene->objects.size(), 3u);
  const OffFile deleted = readOff("prj2.off");
  // With the handle's two patches gone, eight are left: 800 vertices and 1296 faces.
  EXPECT_EQ(deleted.counts, std::to_string(scene->vertexCount()) + "\t" +
                                std::to_string(scene->faceCount()) + "\t0");

  // The right end stands for 30 samples, so each of the eight patches becomes 30 by 10. The file
  // then holds 2400 vertices and 2 x 29 x 9 x 8 = 4176 faces.
  clickSlider(scene->uSlider, scene->uSlider.left + scene->uSlider.width - 1);  // applied at the next tick
  click(scene->writeButton);
  const OffFile resampled = readOff("prj2.off");
  EXPECT_NE(resampled.counts, deleted.counts);
  EXPECT_EQ(resampled.counts, std::to_string(scene->vertexCount()) + "\t" +
                                  std::to_string(scene->faceCount()) + "\t0");
}

TEST_F(ObjectEditSceneTest, DeletingEverythingWritesAnEmptyFile) {
  click(scene->deleteButton);
  // The selection is set directly, without a press. Each tick has to take one object off the list,
  // as that is what ends the loop.
  while (!scene->objects.empty()) {
    scene->selectedObject = scene->objects.front().get();
    scene->update();
  }
  click(scene->writeButton);
  const OffFile off = readOff("prj2.off");
  // An empty scene still gets a complete header and count line, which replaces whatever an earlier
  // write left in the file.
  EXPECT_EQ(off.counts, "0\t0\t0");
}

// The press picks at once and fixes the gesture by the mode and the exact modifier state;
// the release ends it whatever is held then. (The whole table: object_gesture_test.cpp.)
TEST_F(ObjectEditSceneTest, PressKindDependsOnTheExactModifierState) {
  struct Case {
    const char* what;
    Button ObjectEditScene::*modeButton;
    int modifiers;
    GestureKind kind;
    GestureAxis axis;
  };
  const int shift = GLUT_ACTIVE_SHIFT, ctrl = GLUT_ACTIVE_CTRL, alt = GLUT_ACTIVE_ALT;
  const Case cases[] = {
      {"move", &ObjectEditScene::moveButton, 0, GestureKind::Move, GestureAxis::XZ},
      {"move ctrl", &ObjectEditScene::moveButton, ctrl, GestureKind::Move, GestureAxis::Y},
      {"move ctrl+shift", &ObjectEditScene::moveButton, ctrl | shift, GestureKind::Move, GestureAxis::XZ},
      {"rotate", &ObjectEditScene::rotateButton, 0, GestureKind::Rotate, GestureAxis::Y},
      {"rotate ctrl", &ObjectEditScene::rotateButton, ctrl, GestureKind::Rotate, GestureAxis::X},
      {"scale", &ObjectEditScene::scaleButton, 0, GestureKind::Scale, GestureAxis::Y},
      {"scale alt", &ObjectEditScene::scaleButton, alt, GestureKind::Scale, GestureAxis::Z},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!scene->buttonPressed((*scene).*c.modeButton)) click((*scene).*c.modeButton);
    picks.clear();
    press(kViewX + 7, kViewY + 3, c.modifiers);
    ASSERT_EQ(picks.size(), 1u);
    EXPECT_EQ(picks[0][0], kViewX + 7);
    EXPECT_EQ(picks[0][1], kViewY + 3);
    EXPECT_EQ(scene->pickX, kViewX + 7);
    EXPECT_EQ(scene->pickY, kViewY + 3);
    EXPECT_EQ(window.cursor, GLUT_CURSOR_NONE);
    EXPECT_EQ(scene->gesture.kind, c.kind);
    EXPECT_EQ(scene->gesture.axis, c.axis);
    // Letting go of the modifier before the button still ends everything.
    release(kViewX, kViewY, 0);
    EXPECT_EQ(scene->gesture.kind, GestureKind::None);
    EXPECT_EQ(window.cursor, GLUT_CURSOR_INHERIT);
  }
}

TEST_F(ObjectEditSceneTest, SelectionIsHighlightedWhileHeldAndDroppedOnRelease) {
  PatchObject& cube = pressOnNewCube(0);
  scene->update();
  EXPECT_TRUE(cube.highlighted);
  EXPECT_TRUE(scene->display(cube).selected);
  EXPECT_FALSE(scene->display(*scene->objects.front()).selected);
  release(kViewX, kViewY);
  EXPECT_EQ(scene->selectedObject, nullptr);
  EXPECT_FALSE(cube.highlighted);
  EXPECT_FALSE(scene->display(cube).selected);
}

// A move begins its drag from the press at the first motion and moves the object at every
// motion, before the mesh is rebuilt: the mesh is never a step behind.
TEST_F(ObjectEditSceneTest, MoveDragsBeginOnceAndMoveAtEveryMotion) {
  struct Case {
    int modifiers;
    bool vertical;
  };
  // Both rounds work on a cube of their own, so the second starts from the placed position with no
  // drag behind it.
  for (const Case& c : {Case{0, false}, Case{GLUT_ACTIVE_CTRL, true}}) {
    SCOPED_TRACE(c.vertical ? "vertical" : "horizontal");
    PatchObject& cube = pressOnNewCube(c.modifiers);
    const Vec3 centerBefore = cube.center;
    const Vec3 meshBefore = cube.patches[0]->mesh.vertices.front().position;
    // GLUT counts y downward, so this motion goes 20 pixels to the right and 10 up.
    scene->onMotion(kViewX + 20, kViewY - 10);

    // This points into the channel and is not a copy, so the check after the second motion would
    // notice a drag that had begun again.
    const int* start = c.vertical ? cube.yChannel.startPointer : cube.xzChannel.startPointer;
    EXPECT_TRUE(c.vertical ? cube.yChannel.active : cube.xzChannel.active);
    EXPECT_FALSE(c.vertical ? cube.xzChannel.active : cube.yChannel.active);
    EXPECT_EQ(start[0], kViewX);
    // The channel stores y from the bottom of the window: 768 - 400 = 368.
    EXPECT_EQ(start[1], window.height - kViewY);
    EXPECT_NE(cube.center, centerBefore);
    if (c.vertical) {
      EXPECT_GT(cube.center.y, centerBefore.y);  // the pointer went up
      EXPECT_EQ(cube.center.x, centerBefore.x);
      EXPECT_EQ(cube.center.z, centerBefore.z);
    } else {
      EXPECT_EQ(cube.center.y, centerBefore.y);
    }
    const Vec3 shift = cube.center - centerBefore;
    // No update runs between the motion and this check, so the mesh has to be brought along by the
    // motion event itself, by the same shift as the center.
    expectNear(cube.patches[0]->mesh.vertices.front().position, meshBefore + shift, 1e-3f);

    // Later motion moves on from the same grab.
    const Vec3 once = cube.center;
    scene->onMotion(kViewX + 40, kViewY - 30);
    EXPECT_EQ(start[0], kViewX);
    EXPECT_NE(cube.center, once);
    release(kViewX, kViewY);
    EXPECT_FALSE(cube.xzChannel.active || cube.yChannel.active);
  }
}

// A tap on an object (press and release, no motion) followed by a drag over empty space
// moves nothing and leaves nothing selected or highlighted.
TEST_F(ObjectEditSceneTest, TapThenDragElsewhereChangesNothing) {
  for (const Button* mode : {&scene->moveButton, &scene->rotateButton, &scene->scaleButton}) {
    SCOPED_TRACE(mode->label);
    if (!scene->buttonPressed(*mode)) click(*mode);
    PatchObject& cube = pressOnNewCube(0);
    release(kViewX, kViewY);
    const Vec3 corner = point(cube, 0, 0);
    press(kViewX + 100, kViewY + 100);  // over nothing
    for (int k = 1; k <= 4; ++k) scene->onMotion(kViewX + 100 + 15 * k, kViewY + 100 - 10 * k);
    scene->update();
    EXPECT_EQ(point(cube, 0, 0), corner);
    EXPECT_EQ(scene->selectedObject, nullptr);
    EXPECT_FALSE(cube.highlighted);
    release(kViewX + 160, kViewY + 60);
  }
}

TEST_F(ObjectEditSceneTest, RotationTurnsOneDegreePerPixel) {
  struct Case {
    const char* what;
    int modifiers;
    // These are pointer positions in the window, not steps from one event to the next.
    std::vector<std::array<int, 2>> motions;
    int axis;  // 0 about x, 1 about y
  };
  // Two motions that end 90 pixels to the right give the same quarter turn as one, so the angles
  // add up without loss. Travel across the active direction is ignored: 30 pixels down in the
  // second case and 13 to the right in the last.
  const Case cases[] = {
      {"right 90 px turns about y", 0, {{kViewX + 90, kViewY}}, 1},
      {"in two steps", 0, {{kViewX + 45, kViewY + 7}, {kViewX + 90, kViewY + 30}}, 1},
      {"ctrl+shift counts as no modifier", GLUT_ACTIVE_CTRL | GLUT_ACTIVE_SHIFT, {{kViewX + 90, kViewY}}, 1},
      {"ctrl: down 90 px turns about x", GLUT_ACTIVE_CTRL, {{kViewX + 13, kViewY + 90}}, 0},
  };
  click(scene->rotateButton);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatchObject& cube = pressOnNewCube(c.modifiers);
    const Vec3 center = cube.center;
    // The corner is followed as an offset from the center, so the place where the cube was put
    // does not enter the expected turn.
    const Vec3 d = point(cube, 0, 0) - center;
    for (const auto& m : c.motions) scene->onMotion(m[0], m[1]);
    // A quarter turn: about y (x, y, z) -> (-z, y, x); about x (x, y, z) -> (x, z, -y).
    const Vec3 expected = c.axis == 1 ? Vec3(-d.z, d.y, d.x) : Vec3(d.x, d.z, -d.y);
    expectNear(point(cube, 0, 0) - center, expected, 1e-3f);
    // The turn is about the object's own center, which must therefore stay exactly where it was.
    EXPECT_EQ(cube.center, center);
    // The mesh was rebuilt from the turned points.
    expectNear(cube.patches[0]->mesh.vertices.front().position, point(cube, 0, 0), 1e-3f);
    release(kViewX, kViewY);
  }
}

TEST_F(ObjectEditSceneTest, ScalingTakesOneFactorPerMotionEvent) {
  struct Case {
    const char* what;
    int modifiers;
    std::vector<std::array<int, 2>> motions;
    int axis;
    // Growing events minus shrinking ones. The distance of a motion does not matter, so five
    // pixels in one event count once and in five events five times.
    int grows;  // net number of 1.02 factors
  };
  const int ctrl = GLUT_ACTIVE_CTRL, alt = GLUT_ACTIVE_ALT;
  const int x = kViewX, y = kViewY;
  // The direction is taken from the previous event and not from the press. In the last case the
  // pointer goes to x + 2 and grows the cube, back to x + 1 and shrinks it though still right of
  // the press, then to x + 8 and grows it again: a net count of 1. A motion with no travel along
  // the active direction, as in the fourth case, applies no factor.
  const Case cases[] = {
      {"ctrl: 5 px right in five events", ctrl, {{x + 1, y}, {x + 2, y}, {x + 3, y}, {x + 4, y}, {x + 5, y}}, 0, 5},
      {"ctrl: 5 px right in one event", ctrl, {{x + 5, y}}, 0, 1},
      {"ctrl: left shrinks", ctrl, {{x - 5, y}, {x - 9, y}}, 0, -2},
      {"ctrl: vertical motion keeps x", ctrl, {{x, y - 20}}, 0, 0},
      {"up grows y", 0, {{x, y - 3}, {x + 50, y - 6}}, 1, 2},
      {"down shrinks y", 0, {{x, y + 3}}, 1, -1},
      {"ctrl+alt counts as no modifier", ctrl | alt, {{x, y - 3}}, 1, 1},
      {"alt: right grows z", alt, {{x + 2, y}, {x + 1, y}, {x + 8, y}}, 2, 1},
  };
  click(scene->scaleButton);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PatchObject& cube = pressOnNewCube(c.modifiers);
    const Vec3 before = controlPointBox(cube.patches).extent();
    for (const auto& m : c.motions) scene->onMotion(m[0], m[1]);
    const Vec3 after = controlPointBox(cube.patches).extent();
    // Five growing events give 1.02 to the fifth, about 1.104; two shrinking ones give about
    // 0.961.
    const float factor = static_cast<float>(std::pow(1.02, c.grows));
    const float expected[3] = {c.axis == 0 ? factor : 1.0f, c.axis == 1 ? factor : 1.0f,
                               c.axis == 2 ? factor : 1.0f};
    // All three sides are compared, so a factor that spilled over to another axis would fail here.
    // The ratio needs sides that are not zero, which a cube has.
    EXPECT_NEAR(after.x / before.x, expected[0], 1e-4f);
    EXPECT_NEAR(after.y / before.y, expected[1], 1e-4f);
    EXPECT_NEAR(after.z / before.z, expected[2], 1e-4f);
    release(x, y);
  }
}

TEST_F(ObjectEditSceneTest, MotionWithoutASelectionChangesNothing) {
  click(scene->addCubeButton);
  const PatchObject& cube = *scene->objects.back();
  const Vec3 corner = point(cube, 0, 0);
  // Move comes last because it is the mode at the start; in this order each click is a real change
  // of mode and not a press in the view.
  for (const Button* mode : {&scene->rotateButton, &scene->scaleButton, &scene->moveButton}) {
    click(*mode);
    press(kViewX, kViewY, GLUT_ACTIVE_CTRL);  // the pick finds nothing
    scene->onMotion(kViewX + 30, kViewY + 30);
    EXPECT_EQ(point(cube, 0, 0), corner);
    EXPECT_FALSE(cube.xzChannel.active || cube.yChannel.active);
    release(kViewX, kViewY);
  }
}

TEST_F(ObjectEditSceneTest, SlidersSetTheSampleCountsOfEveryPatchAtTheNextTick) {
  // Far left gives the smallest count, far right the largest.
  clickSlider(scene->uSlider, scene->uSlider.left + 1);
  clickSlider(scene->vSlider, scene->vSlider.left + 1);
  EXPECT_TRUE(scene->samplesChanged);
  // The counts follow the slider at once, while the meshes wait for the tick, so several slider
  // steps between two ticks cost one rebuild.
  EXPECT_EQ(scene->uSamples, 2);
  EXPECT_EQ(scene->vSamples, 2);
  EXPECT_EQ(scene->vertexCount(), patchTotal() * 100);  // not before the tick
  scene->update();
  EXPECT_FALSE(scene->samplesChanged);
  // Two by two samples leave one cell in each patch: 4 vertices and 2 triangles, so 40 and 20 over
  // the ten patches.
  EXPECT_EQ(scene->vertexCount(), patchTotal() * 4);
  EXPECT_EQ(scene->faceCount(), patchTotal() * 2);

  // Only the u slider is moved now, so v has to stay at 2 through this rebuild.
  clickSlider(scene->uSlider, scene->uSlider.left + scene->uSlider.width - 1);
  scene->update();
  for (const auto& object : scene->objects) {
    for (const auto& patch : object->patches) {
      EXPECT_EQ(patch->uSamples, 30);
      EXPECT_EQ(patch->vSamples, 2);
    }
  }
}

TEST_F(ObjectEditSceneTest, SliderDragFollowsThePointerOnlyWhileTheButtonIsHeld) {
  const Slider& u = scene->uSlider;
  const int y = window.height - (u.bottom + u.height / 2);
  press(u.left + 1, y);
  EXPECT_TRUE(scene->sliderDrag);
  scene->onMotion(u.left + u.width / 2, y);
  // The middle of the track stands for the middle of the range from 2 to 30.
  EXPECT_EQ(scene->uSamples, 16);
  release(u.left + u.width / 2, y);
  EXPECT_FALSE(scene->sliderDrag);
  scene->update();
  // The button is up, so the pointer may cross the slider's far end without changing the count or
  // asking for another rebuild.
  scene->onMotion(u.left + u.width - 1, y);
  EXPECT_EQ(scene->uSamples, 16);
  EXPECT_FALSE(scene->samplesChanged);
}

TEST_F(ObjectEditSceneTest, MeshViewCountsAcrossObjects) {
  const int firstVertices = scene->objects[0]->vertexCount();
  const int firstFaces = scene->objects[0]->faceCount();
  // The body has one patch of 100 vertices, so number 100 is the first vertex of the second
  // object. It has to carry its number in the whole scene and not the one it has in its own mesh.
  const std::optional<MeshVertex> second = scene->vertexAt(firstVertices);
  ASSERT_TRUE(second.has_value());
  EXPECT_EQ(second->index, firstVertices);
  EXPECT_EQ(second->position, scene->objects[1]->patches[0]->mesh.vertices.front().position);
  const std::optional<FaceCopy> face = scene->faceAt(firstFaces);
  ASSERT_TRUE(face.has_value());
  const MeshFace& own = scene->objects[1]->patches[0]->mesh.faces.front();
  // The mesh face points to its own vertices, while the copy carries corner numbers shifted past
  // all the vertices of the first object.
  for (int k = 0; k < 3; ++k) EXPECT_EQ(face->corners[k].index, own.corners[k]->index + firstVertices);
  // The count itself is one past the last valid number, so it gives an empty result, as a negative
  // number does.
  EXPECT_FALSE(scene->vertexAt(scene->vertexCount()).has_value());
  EXPECT_FALSE(scene->vertexAt(-1).has_value());
  EXPECT_FALSE(scene->faceAt(scene->faceCount()).has_value());
}

TEST_F(ObjectEditSceneTest, WriteButtonWritesEveryObjectInListOrder) {
  click(scene->addCubeButton);
  click(scene->writeButton);
  const OffFile off = readOff("prj2.off");
  EXPECT_EQ(off.counts, std::to_string(scene->vertexCount()) + "\t" +
                            std::to_string(scene->faceCount()) + "\t0");
  // These are asserted before the loops, which index the lists read from the file by the scene's
  // own counts.
  ASSERT_EQ(static_cast<int>(off.vertices.size()), scene->vertexCount());
  ASSERT_EQ(static_cast<int>(off.faces.size()), scene->faceCount());
  for (int k = 0; k < scene->vertexCount(); ++k) {
    const Vec3 p = scene->vertexAt(k)->position;
    // Six significant digits in the file.
    const float tolerance = 1e-5f * std::max(1.0f, std::fabs(p.x) + std::fabs(p.y) + std::fabs(p.z));
    ASSERT_NEAR(off.vertices[k].x, p.x, tolerance) << k;
    ASSERT_NEAR(off.vertices[k].y, p.y, tolerance) << k;
    ASSERT_NEAR(off.vertices[k].z, p.z, tolerance) << k;
  }
  for (int k = 0; k < scene->faceCount(); ++k) {
    const FaceCopy face = *scene->faceAt(k);
    // The file uses the same numbering from zero over the whole scene as faceAt, so the indices
    // are compared without an offset.
    for (int c = 0; c < 3; ++c) ASSERT_EQ(off.faces[k][c], face.corners[c].index) << k;
  }
}

}  // namespace

// The samples tick sets both counts and tessellates each patch once. Its records must be
// exactly those of the plain way (setUSamples, setVSamples, retessellate on each object), bit
// for bit, and so must the OFF file written from them; counts up, down, and mixed reuse the
// records in every direction.
TEST_F(ObjectEditSceneTest, SamplesTickGivesTheRecordsOfThePlainRebuild) {
  click(scene->addCubeButton);
  Camera plainCamera;
  ObjectEditScene plain(plainCamera);
  plain.addObject(buildCube(plainCamera));
  ASSERT_EQ(plain.objects.size(), scene->objects.size());
  const std::array<int, 2> steps[] = {{30, 30}, {28, 28}, {2, 30}, {30, 3}, {17, 17}, {29, 30}};
  for (const auto& step : steps) {
    SCOPED_TRACE(std::to_string(step[0]) + " x " + std::to_string(step[1]));
    scene->uSamples = step[0];
    scene->vSamples = step[1];
    scene->samplesChanged = true;
    scene->update();
    for (auto& object : plain.objects) {
      object->setUSamples(step[0]);
      object->setVSamples(step[1]);
      object->retessellate();
    }
    for (std::size_t o = 0; o < plain.objects.size(); ++o) {
      const PatchObject& fast = *scene->objects[o];
      const PatchObject& slow = *plain.objects[o];
      ASSERT_EQ(fast.patches.size(), slow.patches.size());
      EXPECT_EQ(std::memcmp(&fast.boundsMin, &slow.boundsMin, sizeof(Vec3)), 0);
      EXPECT_EQ(std::memcmp(&fast.boundsMax, &slow.boundsMax, sizeof(Vec3)), 0);
      for (std::size_t p = 0; p < fast.patches.size(); ++p) {
        const TriangleMesh& a = fast.patches[p]->mesh;
        const TriangleMesh& b = slow.patches[p]->mesh;
        ASSERT_EQ(a.vertexCount(), b.vertexCount());
        ASSERT_EQ(a.faceCount(), b.faceCount());
        for (int k = 0; k < a.vertexCount(); ++k) {
          ASSERT_EQ(a.vertices[k].index, b.vertices[k].index);
          ASSERT_EQ(std::memcmp(&a.vertices[k].position, &b.vertices[k].position, sizeof(Vec3)), 0)
              << "vertex " << k;
        }
        for (int k = 0; k < a.faceCount(); ++k) {
          const MeshFace& fa = a.faces[k];
          const MeshFace& fb = b.faces[k];
          for (int c = 0; c < 3; ++c) ASSERT_EQ(fa.corners[c]->index, fb.corners[c]->index) << k;
          ASSERT_EQ(std::memcmp(&fa.normal, &fb.normal, sizeof(Vec3)), 0) << "face " << k;
        }
      }
    }
    // The files, byte for byte.
    scene->writeOff();
    plain.fileName = "plain_rebuild.off";
    plain.writeOff();
    std::ifstream fastFile(scene->fileName, std::ios::binary);
    std::ifstream slowFile(plain.fileName, std::ios::binary);
    const std::string fastBytes((std::istreambuf_iterator<char>(fastFile)), {});
    const std::string slowBytes((std::istreambuf_iterator<char>(slowFile)), {});
    EXPECT_FALSE(fastBytes.empty());
    EXPECT_TRUE(fastBytes == slowBytes);
  }
}

namespace {

// An object of `count` patches made in code, each of the 16 points of a flat grid.
std::unique_ptr<PatchObject> manyPatches(Camera& camera, long long count) {
  auto object = std::make_unique<PatchObject>(camera);
  std::array<Vec3, 16> points;
  for (int k = 0; k < 16; ++k) points[k] = Vec3(static_cast<float>(k % 4), 0.0f, static_cast<float>(k / 4));
  for (long long k = 0; k < count; ++k) object->addPatch(points);
  object->computeCenter();
  object->name = "many";
  return object;
}

TEST_F(ObjectEditSceneTest, AddsAndSamplesBeyondTheBudgetAreRefusedOnTheStatusLine) {
  std::vector<std::string> said;
  scene->statusRequested = [&said](const std::string& text) { said.push_back(text); };
  // Five patches short of the most a scene holds at 10 x 10 (6172 patches of 162 faces): a
  // cube of six patches would pass the bound.
  ASSERT_EQ(kMaxSceneFaces / patchFaces(10, 10), 6172);
  scene->addObject(manyPatches(camera, 6172 - 5 - patchTotal()));
  const std::size_t objectsBefore = scene->objects.size();
  const int finishedBefore = scene->finishedChanges;
  click(scene->addCubeButton);
  EXPECT_EQ(scene->objects.size(), objectsBefore);
  EXPECT_EQ(scene->finishedChanges, finishedBefore);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "Did not add Cube: 1000026 faces; the limit is 1000000");
  // A patch file's object beyond the bound is refused the same way, and said.
  EXPECT_TRUE(scene->takeObject(manyPatches(camera, 6)));
  EXPECT_EQ(scene->objects.size(), objectsBefore);
  EXPECT_EQ(said.back(), "Did not add many: 1000026 faces; the limit is 1000000");

  // A slider moved up stops where the faces would pass the bound (here at once), and says so;
  // moved down it goes all the way.
  said.clear();
  clickSlider(scene->uSlider, scene->uSlider.left + scene->uSlider.width - 1);
  EXPECT_EQ(scene->uSamples, 10);
  EXPECT_LT(scene->uSlider.fraction, 0.5f);  // the marker shows where it stopped
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "Samples held at 10 (at 12: 1221066 faces; the limit is 1000000)");
  clickSlider(scene->vSlider, scene->vSlider.left + 1);
  scene->update();
  EXPECT_EQ(scene->vSamples, 2);
  // Now fewer faces per patch: u may go up as far as the bound allows (6167 patches of
  // 2 (u - 1) faces: u up to 82, so the slider's largest, 30).
  clickSlider(scene->uSlider, scene->uSlider.left + scene->uSlider.width - 1);
  EXPECT_EQ(scene->uSamples, 30);
  scene->update();
  EXPECT_LE(scene->faceCount(), kMaxSceneFaces);
  // Within the bound again, an Add goes through.
  click(scene->addCubeButton);
  EXPECT_EQ(scene->objects.size(), objectsBefore + 1);
}

TEST_F(ObjectEditSceneTest, ASliderThatCannotFitLeavesTheObjectsAsTheyAre) {
  // Many patches at 2 x 2 (as a session may hold them) while the v slider says 30: the
  // u slider sets both counts, and even 2 x 30 passes the bound.
  std::vector<std::string> said;
  scene->statusRequested = [&said](const std::string& text) { said.push_back(text); };
  scene->addObject(manyPatches(camera, 17300));
  for (auto& object : scene->objects) object->setSamples(2, 2);
  scene->vSamples = 30;
  clickSlider(scene->uSlider, scene->uSlider.left + scene->uSlider.width / 2);
  scene->update();
  EXPECT_FALSE(scene->samplesChanged);
  for (const auto& object : scene->objects)
    for (const auto& patch : object->patches) ASSERT_EQ(patch->uSamples * patch->vSamples, 4);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0].rfind("Samples left as they are: ", 0), 0u) << said[0];
}

TEST_F(ObjectEditSceneTest, AnObjectThatWouldReachBeyondTheRangeIsNotAdded) {
  std::vector<std::string> said;
  scene->statusRequested = [&said](const std::string& text) { said.push_back(text); };
  // Placed, an object grows ten times about its center: points 2e5 from it would land 2e6 out.
  auto far = manyPatches(camera, 1);
  far->translate(-1.0f, 0.0f, 0.0f);
  far->scaleBy(1e5f, 1.0f, 1.0f);
  const std::size_t before = scene->objects.size();
  scene->takeObject(std::move(far));
  EXPECT_EQ(scene->objects.size(), before);
  ASSERT_EQ(said.size(), 1u);
  EXPECT_EQ(said[0], "Did not add many: it would reach beyond -1000000..1000000");
}

}  // namespace

namespace {

// Every control point of every object, in order.
std::vector<Vec3> everyControlPoint(const ObjectEditScene& scene) {
  std::vector<Vec3> out;
  for (const auto& object : scene.objects)
    for (const auto& patch : object->patches)
      for (int k = 0; k < 16; ++k) out.push_back(*patch->controlPoint(k / 4, k % 4));
  return out;
}

// GLUT position of a control point under the scene's camera in the 1024 x 768 window.
std::array<int, 2> windowPositionOf(const Camera& camera, const Vec3& p) {
  const ViewTransform transform = viewTransform(camera, 1024, 768);
  const std::optional<DVec3> at = projectToWindow(transform, {p.x, p.y, p.z});
  EXPECT_TRUE(at.has_value());
  if (!at) return {0, 0};
  return {static_cast<int>(std::lround(at->x)), 768 - static_cast<int>(std::lround(at->y))};
}

}  // namespace

// With P on a press picks a control point instead of an object; the drag moves it and is
// one finished change, and putting the state of before back gives every point exactly.
TEST_F(ObjectEditSceneTest, PointEditingDragsAControlPointAsOneUndoStep) {
  EXPECT_TRUE(scene->togglePointEditing());
  EXPECT_TRUE(scene->settings.pointEditing);
  EXPECT_TRUE(scene->display(*scene->objects.front()).showControlPoints);
  const SnapshotPtr before = scene->captureState();
  const std::vector<Vec3> pointsBefore = everyControlPoint(*scene);

  // The first point of the first object that shows inside the window, as the pick finds it.
  std::optional<PatchPointPick> pick;
  std::array<int, 2> at{};
  for (const auto& patch : scene->objects.front()->patches) {
    at = windowPositionOf(camera, *patch->controlPoint(1, 1));
    if (at[0] < 200 || at[0] > 1000 || at[1] < 50 || at[1] > 700) continue;
    pick = pickPatchPoint(scene->objects, camera, at[0], at[1], 1024, 768);
    if (pick) break;
  }
  ASSERT_TRUE(pick.has_value());
  const Vec3 start = *patchPoint(*pick->object, pick->ref);
  const int changes = scene->finishedChanges;
  press(at[0], at[1]);
  EXPECT_TRUE(scene->pointGesture.holding());
  EXPECT_EQ(scene->selectedObject, nullptr);  // no object gesture
  scene->onMotion(at[0] + 15, at[1] - 10);
  EXPECT_NE(*patchPoint(*pick->object, pick->ref), start);
  ASSERT_TRUE(scene->dragReadout().has_value());
  EXPECT_EQ(scene->dragReadout()->front(), '(');
  release(at[0] + 15, at[1] - 10);
  EXPECT_FALSE(scene->pointGesture.holding());
  EXPECT_EQ(scene->finishedChanges, changes + 1);
  const SnapshotPtr edited = scene->captureState();
  EXPECT_FALSE(scene->sameEdits(*before, *edited));
  // The workspace keeps the moved point: written and read back, the patches are the same.
  std::ostringstream text;
  {
    SectionWriter out(text);
    scene->writeState(out, *edited);
  }
  std::istringstream in(text.str());
  SectionReader reader(in);
  const SnapshotPtr reread = scene->readState(reader);
  ASSERT_TRUE(reread) << reader.error();
  EXPECT_TRUE(scene->sameEdits(*edited, *reread));

  scene->applyState(*before, ApplyScope::EditsOnly);
  EXPECT_EQ(everyControlPoint(*scene), pointsBefore);
  EXPECT_TRUE(scene->settings.pointEditing);  // a view field: undo keeps it
}

// Shift+click puts points into the selection and takes them out; a drag on a selected point
// moves every selected one by the same step; a click on no point clears the selection. With
// P off a press is an object gesture again.
TEST_F(ObjectEditSceneTest, ShiftClickSelectsPointsThatMoveTogether) {
  scene->togglePointEditing();
  PatchObject& object = *scene->objects.front();
  std::vector<std::array<int, 2>> shown;
  std::vector<PatchPointRef> refs;
  // Two points of the first object far enough apart on the screen, as the pick finds them.
  for (int n = 0; n < static_cast<int>(object.patches.size()) * 16 && refs.size() < 2; ++n) {
    const std::array<int, 2> at = windowPositionOf(camera, *patchPoint(object, {n / 16, n % 16}));
    if (at[0] < 200 || at[0] > 1000 || at[1] < 50 || at[1] > 700) continue;
    const std::optional<PatchPointPick> pick = pickPatchPoint(scene->objects, camera, at[0], at[1], 1024, 768);
    if (!pick || pick->object != &object) continue;
    if (!refs.empty() && std::abs(at[0] - shown.front()[0]) + std::abs(at[1] - shown.front()[1]) < 20) continue;
    shown.push_back(at);
    refs.push_back(pick->ref);
  }
  ASSERT_EQ(refs.size(), 2u);
  for (const auto& at : shown) {
    press(at[0], at[1], GLUT_ACTIVE_SHIFT);
    release(at[0], at[1], GLUT_ACTIVE_SHIFT);
  }
  EXPECT_EQ(scene->selectedPoints.size(), 2u);
  EXPECT_EQ(scene->selectedPointPositions().size(), 2u);
  const Vec3 first = *patchPoint(object, refs[0]);
  const Vec3 second = *patchPoint(object, refs[1]);
  press(shown[0][0], shown[0][1]);
  scene->onMotion(shown[0][0] + 12, shown[0][1] + 9);
  release(shown[0][0] + 12, shown[0][1] + 9);
  const Vec3 step = *patchPoint(object, refs[0]) - first;
  EXPECT_GT(length(step), 0.0f);
  EXPECT_EQ(*patchPoint(object, refs[1]), second + step);
  EXPECT_EQ(scene->selectedPoints.size(), 2u);  // a drag keeps the selection

  // Shift+click on a selected point takes it out; a click on empty space clears the rest.
  const std::array<int, 2> moved = windowPositionOf(camera, *patchPoint(object, refs[1]));
  press(moved[0], moved[1], GLUT_ACTIVE_SHIFT);
  release(moved[0], moved[1], GLUT_ACTIVE_SHIFT);
  EXPECT_EQ(scene->selectedPoints.size(), 1u);
  ASSERT_FALSE(pickPatchPoint(scene->objects, camera, 1010, 20, 1024, 768).has_value());
  press(1010, 20);
  release(1010, 20);
  EXPECT_TRUE(scene->selectedPoints.empty());

  // P off: the press goes to the picker again.
  scene->togglePointEditing();
  pickTarget = &object;
  press(kViewX, kViewY);
  EXPECT_EQ(scene->selectedObject, &object);
  release(kViewX, kViewY);
}

// Point editing and the seams' joint rule are saved with the view; a file without them (of
// an earlier program) opens with both off.
TEST_F(ObjectEditSceneTest, PointEditingAndSeamRuleAreSavedAndOptional) {
  scene->togglePointEditing();
  *scene->seamJointRule() = JointRule::Aligned;
  std::ostringstream text;
  {
    SectionWriter out(text);
    scene->writeState(out, *scene->captureState());
  }
  const std::string written = text.str();
  EXPECT_NE(written.find("points 1"), std::string::npos);
  EXPECT_NE(written.find("joints 1"), std::string::npos);
  for (const bool old : {false, true}) {
    std::string input = written;
    if (old) {
      input.erase(input.find("points 1"), std::string("points 1\n").size());
      input.erase(input.find("joints 1"));
    }
    std::istringstream in(input);
    SectionReader reader(in);
    const SnapshotPtr read = scene->readState(reader);
    ASSERT_TRUE(read) << reader.error();
    const auto& state = stateOf<ObjectEditScene::State>(*read);
    EXPECT_EQ(state.pointEditing, !old);
    EXPECT_EQ(state.jointRule, old ? JointRule::Free : JointRule::Aligned);
  }
}

// A point drag follows the pointer exactly on the plane through the point that faces the
// view (the grabbed spot stays under the pointer), Ctrl along the vertical only, snapping
// onto the grid; the same for an object turned and scaled first, whose points are where it
// shows them. The coincident points of the neighbouring patch go along.
TEST_F(ObjectEditSceneTest, PointDragsFollowThePointerInTheirPlane) {
  struct Case {
    const char* name;
    bool transformed;
    int modifiers;
    bool snapping;
  };
  const Case cases[] = {
      {"facing plane", false, 0, false},
      {"turned and scaled object", true, 0, false},
      {"vertical", true, GLUT_ACTIVE_CTRL, false},
      {"snapped", false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    scene = std::make_unique<ObjectEditScene>(camera);
    Snapping snapping{c.snapping};
    scene->snapping = &snapping;
    PatchObject& object = *scene->objects[1];  // the handle: two patches side by side
    if (c.transformed) {
      object.rotateY(30.0f);
      object.scaleBy(1.5f, 1.0f, 1.0f);
      object.retessellate();
    }
    scene->togglePointEditing();
    // A seam point: the last column of patch 0, shared with patch 1's first.
    const PatchPointRef ref{0, 7};
    const Vec3 start = *patchPoint(object, ref);
    const std::array<int, 2> at = windowPositionOf(camera, start);
    const std::optional<PatchPointPick> pick = pickPatchPoint(scene->objects, camera, at[0], at[1], 1024, 768);
    ASSERT_TRUE(pick.has_value());
    ASSERT_EQ(pick->object, &object);
    ASSERT_LE(length(*patchPoint(object, pick->ref) - start), coincidenceTolerance(object));
    const ViewTransform transform = viewTransform(camera, 1024, 768);
    const auto shown = [&transform](const Vec3& p) { return *projectToWindow(transform, {p.x, p.y, p.z}); };
    const DVec3 before = shown(start);

    press(at[0], at[1], c.modifiers);
    scene->onMotion(at[0] + 24, at[1] - 18);
    release(at[0] + 24, at[1] - 18, c.modifiers);
    const Vec3 moved = *patchPoint(object, pick->ref);
    ASSERT_NE(moved, start);
    const DVec3 after = shown(moved);
    if (c.modifiers == GLUT_ACTIVE_CTRL) {
      EXPECT_EQ(moved.x, start.x);
      EXPECT_EQ(moved.z, start.z);
    } else if (c.snapping) {
      const float step = gridStepFor(dot(start - camera.position, camera.direction()), camera.fov, 768);
      for (const float v : {moved.x, moved.y, moved.z}) EXPECT_EQ(std::fmod(v, step), 0.0f) << v;
    } else {
      EXPECT_NEAR(after.x - before.x, 24.0, 1e-2);
      EXPECT_NEAR(after.y - before.y, 18.0, 1e-2);
    }
    // Every point of the object at the old place went along: none stayed behind.
    for (const Vec3* p : coincidentPoints(object, start, coincidenceTolerance(object))) ADD_FAILURE() << p->x;
    EXPECT_EQ(coincidentPoints(object, moved, coincidenceTolerance(object)).size(), 2u);
  }
}
