#include "geometry/objects/patch_object.h"
#include "geometry/editing/pointer_drag.h"
#include "geometry/view/view_transform.h"
#include "io/patch_object_file.h"

#include <gtest/gtest.h>

#include "scratch_directory.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <numeric>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The window the pointer positions of a test refer to, in pixels.
struct WindowSize {
  int width = 1024;
  int height = 768;
};

void expectNear(const Vec3& a, const Vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// A 4 x 4 grid of points over [x0, x0 + 3] x [z0, z0 + 3] at height y with a bump.
std::array<Vec3, 16> gridPoints(float x0, float y, float z0) {
  std::array<Vec3, 16> points;
  for (int k = 0; k < 16; ++k) {
    const float bump = (k == 5 || k == 10) ? 1.0f : 0.0f;
    points[k] = Vec3(x0 + float(k % 4), y + bump, z0 + float(k / 4));
  }
  return points;
}

// Patch-file text of the given points and index lists.
std::string patchText(const std::vector<Vec3>& points, const std::vector<std::array<int, 16>>& patches) {
  std::ostringstream out;
  out.precision(9);
  out << points.size() << '\n' << patches.size() << '\n';
  for (const Vec3& p : points) out << p.x << ' ' << p.y << ' ' << p.z << '\n';
  for (const auto& patch : patches) {
    for (int index : patch) out << index << ' ';
    out << '\n';
  }
  return out.str();
}

// Two patches side by side over 28 points: patch 1's first column is patch 0's last one,
// so the two share four points, named by the same indices.
struct SharedPair {
  std::vector<Vec3> points;
  std::vector<std::array<int, 16>> patches{2};
  SharedPair() {
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 7; ++column) {
        points.emplace_back(float(column), 0.25f * float(row * column % 3), float(row));
      }
    }
    for (int k = 0; k < 16; ++k) {
      patches[0][k] = (k / 4) * 7 + k % 4;
      patches[1][k] = (k / 4) * 7 + k % 4 + 3;
    }
  }
};

class PatchObjectTest : public ::testing::Test {
 protected:
  Camera camera;

  // A directory of this test's own: CTest runs the tests of this file as parallel
  // processes, which must not read each other's half-written files.
  ScratchDirectory directory{"patch_object_test"};

  // Writes `text` to a fresh file in the test's scratch directory and returns its path.
  std::string writeFile(const std::string& name, const std::string& text) {
    const std::string path = directory.file(name).string();
    std::ofstream(path) << text;
    return path;
  }

  std::unique_ptr<PatchObject> load(const std::string& name, const std::string& text) {
    return loadPatchObject(writeFile(name, text), camera);
  }

  std::unique_ptr<PatchObject> sharedPair() {
    const SharedPair pair;
    return load("shared_pair.bcbpf", patchText(pair.points, pair.patches));
  }
};

Vec3 point(const PatchObject& object, int patch, int k) {
  return *object.patches[patch]->controlPoint(k / 4, k % 4);
}

void expectEmpty(const PatchObject& object) {
  EXPECT_TRUE(object.patches.empty());
  EXPECT_EQ(object.center, Vec3(0.0f, 0.0f, 0.0f));
  EXPECT_EQ(object.boundsMin, Vec3(1000000.0f, 1000000.0f, 1000000.0f));
  EXPECT_EQ(object.boundsMax, Vec3(-1000000.0f, -1000000.0f, -1000000.0f));
  EXPECT_EQ(object.vertexCount(), 0);
  EXPECT_EQ(object.faceCount(), 0);
  EXPECT_FALSE(object.vertexAt(0).has_value());
  EXPECT_TRUE(object.drawnMeshes().empty());
}

// ---- Reading files ---------------------------------------------------------------------

TEST_F(PatchObjectTest, MissingFileSaysSoAndGivesAnEmptyObject) {
  const std::string name = directory.file("no_such_file.bcbpf").string();
  testing::internal::CaptureStdout();
  const auto loaded = loadPatchObject(name, camera);
  const PatchObject& object = *loaded;
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Failed to open file: " + name + "\n");
  expectEmpty(object);
}

TEST_F(PatchObjectTest, MalformedFileIsRejectedWholeWithOneLine) {
  struct Case {
    const char* text;
    const char* problem;
  };
  // Valid first patch, broken second one: nothing of the file may survive.
  const SharedPair pair;
  const std::string good = patchText(pair.points, pair.patches);
  const std::string badIndex = good.substr(0, good.rfind('\n', good.size() - 2)) + "\n99 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15\n";
  const Case cases[] = {
      {"3 1 0 0 0 1 1 x", "point 1: expected a number"},
      {badIndex.c_str(), "patch 1: index 99 outside the 28 points"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.problem);
    const std::string path = writeFile("malformed.bcbpf", c.text);
    testing::internal::CaptureStdout();
    const auto loaded = loadPatchObject(path, camera);
    const PatchObject& object = *loaded;
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "Failed to read file: " + path + ": " + c.problem + "\n");
    expectEmpty(object);
  }
}

TEST_F(PatchObjectTest, ZeroCountsGiveAnEmptyObjectAndSaySo) {
  testing::internal::CaptureStdout();
  auto object = load("empty.bcbpf", "0 0\n");
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Failed to read file: " + directory.file("empty.bcbpf").string() + ": point count: out of range 1..320000\n");
  expectEmpty(*object);
}

TEST_F(PatchObjectTest, ControlPointsFollowTheFileOrder) {
  const std::array<Vec3, 16> grid = gridPoints(-1.0f, 2.0f, 5.0f);
  std::array<int, 16> identity;
  std::iota(identity.begin(), identity.end(), 0);
  auto object = load("one.bcbpf", patchText({grid.begin(), grid.end()}, {identity}) + "\n\n");
  ASSERT_EQ(object->patches.size(), 1u);
  for (int k = 0; k < 16; ++k) EXPECT_EQ(point(*object, 0, k), grid[k]);
  EXPECT_EQ(object->center, Vec3(0.5f, 2.5f, 6.5f));
  EXPECT_EQ(object->boundsMin, Vec3(-1.0f, 2.0f, 5.0f));
  EXPECT_EQ(object->boundsMax, Vec3(2.0f, 3.0f, 8.0f));
}

TEST_F(PatchObjectTest, CenterAndBoundsDoNotDependOnFileOrder) {
  SharedPair pair;
  auto straight = load("straight.bcbpf", patchText(pair.points, pair.patches));

  // Same surface: points shuffled (indices renumbered to match), patches reversed.
  std::vector<int> order(pair.points.size());
  std::iota(order.begin(), order.end(), 0);
  std::shuffle(order.begin(), order.end(), std::mt19937(3));
  std::vector<Vec3> points(order.size());
  std::vector<int> newIndex(order.size());
  for (std::size_t i = 0; i < order.size(); ++i) {
    points[i] = pair.points[order[i]];
    newIndex[order[i]] = static_cast<int>(i);
  }
  std::vector<std::array<int, 16>> patches(pair.patches.rbegin(), pair.patches.rend());
  for (auto& patch : patches) {
    for (int& index : patch) index = newIndex[index];
  }
  auto shuffled = load("shuffled.bcbpf", patchText(points, patches));

  EXPECT_EQ(shuffled->center, straight->center);
  EXPECT_EQ(shuffled->boundsMin, straight->boundsMin);
  EXPECT_EQ(shuffled->boundsMax, straight->boundsMax);
}

// A box seeded with fixed +-1000000 start values would keep 1000000 as the minimum here.
TEST_F(PatchObjectTest, FarAwayObjectGetsItsTrueBox) {
  PatchObject object(gridPoints(2.0e6f, -3.0e6f, 4.0e6f), camera);
  EXPECT_EQ(object.boundsMin, Vec3(2.0e6f, -3.0e6f, 4.0e6f));
  EXPECT_EQ(object.boundsMax, Vec3(2.0e6f + 3.0f, -3.0e6f + 1.0f, 4.0e6f + 3.0f));
  EXPECT_EQ(object.center, Vec3(2.0e6f + 1.5f, -3.0e6f + 0.5f, 4.0e6f + 1.5f));

  // As wide as the float range allows: the center stays finite.
  std::array<Vec3, 16> wide = gridPoints(0.0f, 0.0f, 0.0f);
  wide[0].x = -3.0e38f;
  wide[15].x = 3.0e38f;
  PatchObject widest(wide, camera);
  EXPECT_EQ(widest.center.x, 0.0f);
}

// ---- Shared points ---------------------------------------------------------------------

TEST_F(PatchObjectTest, SharedPointsSplitAtTheFirstTransformation) {
  auto object = sharedPair();
  ASSERT_EQ(object->patches.size(), 2u);
  // Patch 0's column 3 is patch 1's column 0.
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(object->patches[0]->controlPoint(row, 3), object->patches[1]->controlPoint(row, 0));
  }
  const Vec3 where = *object->patches[0]->controlPoint(2, 3);

  object->translate(0.0f, 0.0f, 0.0f);

  std::set<const Vec3*> distinct;
  for (const auto& patch : object->patches) {
    for (int k = 0; k < 16; ++k) distinct.insert(patch->controlPoint(k / 4, k % 4));
  }
  EXPECT_EQ(distinct.size(), 32u);
  for (int row = 0; row < 4; ++row) {
    EXPECT_EQ(*object->patches[0]->controlPoint(row, 3), *object->patches[1]->controlPoint(row, 0));
  }
  object->translate(1.0f, 2.0f, 3.0f);
  EXPECT_EQ(point(*object, 0, 11), where + Vec3(1.0f, 2.0f, 3.0f));
}

// However long a user drags, the object keeps 16 points per patch, each once, and every
// point it keeps is one a patch uses.
TEST_F(PatchObjectTest, MemoryStaysFlatUnderManyTransformations) {
  auto object = sharedPair();
  const int patchCount = static_cast<int>(object->patches.size());
  EXPECT_EQ(object->livePointCount(), 28);
  auto storeIsUsedPoints = [&object] {
    std::set<const Vec3*> used;
    for (const auto& patch : object->patches) {
      for (int k = 0; k < 16; ++k) used.insert(patch->controlPoint(k / 4, k % 4));
    }
    std::set<const Vec3*> stored;
    for (const Vec3& p : object->controlPointStore()) stored.insert(&p);
    return used == stored;
  };
  EXPECT_TRUE(storeIsUsedPoints());

  object->rotateY(10.0f);  // gives every patch points of its own
  EXPECT_EQ(object->livePointCount(), 16 * patchCount);
  EXPECT_TRUE(storeIsUsedPoints());

  const std::function<void(PatchObject&)> steps[] = {
      [](PatchObject& o) { o.translate(0.5f, -0.25f, 1.0f); },
      [](PatchObject& o) { o.rotateX(3.0f); },
      [](PatchObject& o) { o.rotateY(-7.0f); },
      [](PatchObject& o) { o.scaleBy(1.01f, 0.99f, 1.0f); },
  };
  for (int i = 0; i < 2000; ++i) steps[i % 4](*object);
  // Own points for the patches; nothing else.
  EXPECT_EQ(object->livePointCount(), 16 * patchCount);
  for (int i = 0; i < 2000; ++i) steps[i % 4](*object);
  EXPECT_EQ(object->livePointCount(), 16 * patchCount);
  EXPECT_TRUE(storeIsUsedPoints());
}

// ---- Affine transformations ------------------------------------------------------------

// One patch whose box is centered on `c`: corners at c +- 4, and point 5 at c + offset.
std::array<Vec3, 16> probePatch(const Vec3& c, const Vec3& offset) {
  std::array<Vec3, 16> points;
  for (int k = 0; k < 16; ++k) {
    const float s = (k % 2) ? 4.0f : -4.0f;
    points[k] = c + Vec3(s, (k % 4 < 2) ? s : -s, (k < 8) ? -s : s);
  }
  points[5] = c + offset;
  return points;
}

TEST_F(PatchObjectTest, TransformationsMoveTheProbePoint) {
  struct Case {
    const char* name;
    Vec3 center;
    Vec3 offset;  // probe point relative to the center
    std::function<void(PatchObject&)> transform;
    Vec3 expected;  // probe point afterwards, absolute
  };
  const Vec3 c(1.0f, -2.0f, 3.0f);
  const Case cases[] = {
      {"translate by zero", c, {1, 2, 3}, [](PatchObject& o) { o.translate(0, 0, 0); }, c + Vec3(1, 2, 3)},
      {"translate", c, {1, 2, 3}, [](PatchObject& o) { o.translate(0.5f, -1, 2); }, c + Vec3(1.5f, 1, 5)},
      {"scale about the center", {1, 0, 0}, {1, 0, 0}, [](PatchObject& o) { o.scaleBy(2, 2, 2); }, {3, 0, 0}},
      {"scale per axis", c, {1, 1, 1}, [](PatchObject& o) { o.scaleBy(2, 3, -1); }, c + Vec3(2, 3, -1)},
      {"rotateY by 90", c, {1, 0, 0}, [](PatchObject& o) { o.rotateY(90); }, c + Vec3(0, 0, 1)},
      {"rotateX by 90", c, {0, 1, 0}, [](PatchObject& o) { o.rotateX(90); }, c + Vec3(0, 0, -1)},
      {"rotateY by -90", c, {0, 0, 1}, [](PatchObject& o) { o.rotateY(-90); }, c + Vec3(1, 0, 0)},
      {"rotateX by 180", c, {0, 1, 2}, [](PatchObject& o) { o.rotateX(180); }, c + Vec3(0, -1, -2)},
      {"rotate by 0", c, {1, 2, 3}, [](PatchObject& o) { o.rotateX(0); }, c + Vec3(1, 2, 3)},
  };
  for (const Case& tc : cases) {
    SCOPED_TRACE(tc.name);
    PatchObject object(probePatch(tc.center, tc.offset), camera);
    ASSERT_EQ(object.center, tc.center);
    tc.transform(object);
    expectNear(point(object, 0, 5), tc.expected, 1e-5f);
    // Only translate moves the pivot.
    if (std::string(tc.name).rfind("translate", 0) != 0) {
      EXPECT_EQ(object.center, tc.center);
    }
  }
}

TEST_F(PatchObjectTest, ScalingByZeroChangesNothingAtAll) {
  for (const Vec3& factors : {Vec3(1, 0, 1), Vec3(0, 2, 2), Vec3(3, 3, 0)}) {
    auto object = sharedPair();
    const Vec3* shared = object->patches[0]->controlPoint(0, 3);
    const Vec3 before = *shared;
    const Vec3 center = object->center;
    object->scaleBy(factors.x, factors.y, factors.z);
    EXPECT_EQ(object->patches[0]->controlPoint(0, 3), shared);  // not even unshared
    EXPECT_EQ(object->patches[1]->controlPoint(0, 0), shared);
    EXPECT_EQ(*shared, before);
    EXPECT_EQ(object->center, center);
  }
}

TEST_F(PatchObjectTest, TranslatingAwayAndBackRestoresTheCenterExactly) {
  PatchObject object(probePatch(Vec3(0.1f, -7.3f, 1234.567f), Vec3(0.3f, 0.7f, 0.9f)), camera);
  const Vec3 c = object.center;
  object.translate(-c.x, -c.y, -c.z);
  EXPECT_EQ(object.center, Vec3(0, 0, 0));
  object.translate(c.x, c.y, c.z);
  EXPECT_EQ(object.center, c);
}

TEST_F(PatchObjectTest, TransformationsLeaveTheMeshAloneUntilRetessellated) {
  auto object = sharedPair();
  const Vec3 meshBefore = object->patches[0]->mesh.vertices[5].position;
  const Vec3 boundsBefore = object->boundsMax;
  object->translate(10.0f, 0.0f, 0.0f);
  object->rotateY(45.0f);
  EXPECT_EQ(object->patches[0]->mesh.vertices[5].position, meshBefore);
  EXPECT_EQ(object->boundsMax, boundsBefore);
  object->retessellate();
  EXPECT_NE(object->patches[0]->mesh.vertices[5].position, meshBefore);
  EXPECT_NE(object->boundsMax, boundsBefore);
}

// ---- Pointer drags, settled when each request arrives ----------------------------------

TEST_F(PatchObjectTest, DragsStorePointersFromTheBottomEdge) {
  WindowSize window;
  window.height = 600;
  PatchObject object(probePatch(Vec3(1, 2, 3), Vec3(0, 0, 0)), camera);
  object.beginDragXZ(10.7f, 100.2f, window.width, window.height);
  object.beginDragY(5.0f, 599.5f, window.width, window.height);

  EXPECT_EQ(object.xzChannel.startPointer[0], 10);
  EXPECT_EQ(object.xzChannel.startPointer[1], 499);  // 600 - 100.2, truncated
  EXPECT_EQ(object.xzChannel.startCenter[0], 1.0f);
  EXPECT_EQ(object.xzChannel.startCenter[1], 3.0f);
  EXPECT_TRUE(object.xzChannel.active);
  EXPECT_EQ(object.yChannel.startPointer[1], 0);
  EXPECT_EQ(object.yChannel.startCenter[1], 2.0f);
  EXPECT_TRUE(object.yChannel.active);
  // A begin never moves anything by itself.
  EXPECT_EQ(object.center, Vec3(1, 2, 3));
}

// The spot of the plane y = center.y grabbed under the press follows the pointer exactly,
// with the plane above, below or at the eye's height; where no pointer ray reaches the plane
// nothing moves.
TEST_F(PatchObjectTest, HorizontalDragFollowsThePointerOrRefuses) {
  WindowSize window;
  const struct {
    const char* name;
    float eyeY, pitch, planeY;
    bool follows;
  } cases[] = {
      {"below the eye, looking down", 50, -20, 10, true},
      {"below a low eye (under y = 0)", -5, -30, -40, true},
      {"above the eye, looking up", 10, 30, 60, true},
      {"above the eye, looking down", 10, -30, 30, false},
      {"at eye level", 10, -10, 10, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    camera.position = Vec3(0, c.eyeY, -150);
    camera.yaw = 90;
    camera.pitch = c.pitch;
    const Vec3 start(3, c.planeY, 20);
    PatchObject object(probePatch(start, Vec3(1, 0, 1)), camera);
    const ViewTransform transform = viewTransform(camera, window.width, window.height);
    for (int row : {100, 384, 700}) {
      object.beginDragXZ(500.0f, static_cast<float>(row), window.width, window.height);
      object.dragXZ(530, row + 25, window.width, window.height);
      const Ray from = pointerRay(transform, 500, window.height - row);
      const Ray to = pointerRay(transform, 530, window.height - row - 25);
      const auto a = intersectAxisPlane(from, 1, c.planeY);
      const auto b = intersectAxisPlane(to, 1, c.planeY);
      if (!c.follows) {
        EXPECT_FALSE(a.has_value());
        EXPECT_EQ(object.center, start);
        continue;
      }
      ASSERT_TRUE(a && b);
      EXPECT_NEAR(object.center.x - start.x, b->x - a->x, 1e-3);
      EXPECT_NEAR(object.center.z - start.z, b->z - a->z, 1e-3);
      EXPECT_EQ(object.center.y, start.y);
      object.endDrags();
      object.translate(start.x - object.center.x, 0, start.z - object.center.z);
    }
  }
}

// A horizontal drag refused at the press stays refused once the drag has ended, even when
// the camera then turns so the plane comes into reach; a vertical drag ends the same way.
TEST_F(PatchObjectTest, RefusedDragStaysRefusedAfterItsEndAndACameraTurn) {
  WindowSize window;
  camera.position = Vec3(0, 10, -150);
  camera.yaw = 90;
  camera.pitch = 15;  // the plane y = 0 below is out of reach of every ray
  const Vec3 start(0, 0, 0);
  PatchObject object(probePatch(start, Vec3(1, 1, 1)), camera);
  object.beginDragXZ(512.0f, 384.0f, window.width, window.height);
  object.dragXZ(560, 420, window.width, window.height);
  EXPECT_EQ(object.center, start);
  object.endDrags();
  camera.pitch = -30;
  object.dragXZ(560, 420, window.width, window.height);
  object.dragY(560, 100, window.width, window.height);
  EXPECT_EQ(object.center, start);
  EXPECT_FALSE(object.xzChannel.active || object.yChannel.active);

  // Within one gesture the grab is tried again at each motion, from the press.
  camera.pitch = 15;
  object.beginDragXZ(512.0f, 384.0f, window.width, window.height);
  camera.pitch = -30;
  object.dragXZ(512, 384, window.width, window.height);
  EXPECT_TRUE(object.xzChannel.grabbed);
  EXPECT_NEAR(object.center.x, 0.0f, 1e-3);
  EXPECT_NEAR(object.center.z, 0.0f, 1e-3);
}

// The vertical drag moves only y, by the height difference of the two pointer rows on the
// upright plane through the center that faces the camera: 100 rows up at 100 units away in a
// level view is 100 * tan(22.5) * 100 / 384 higher.
TEST_F(PatchObjectTest, VerticalDragMovesOnlyTheHeight) {
  WindowSize window;
  camera.position = Vec3(0, 0, -100);
  camera.yaw = 90;
  camera.pitch = 0;
  PatchObject object(probePatch(Vec3(4, 0, 0), Vec3(1, 1, 1)), camera);
  object.beginDragY(500.0f, 384.0f, window.width, window.height);
  object.dragY(520, 284, window.width, window.height);
  const double expected = 100.0 * std::tan(dragRadians(22.5)) * 100.0 / 384.0;
  EXPECT_NEAR(object.center.y, expected, 1e-3);
  EXPECT_EQ(object.center.x, 4.0f);
  EXPECT_EQ(object.center.z, 0.0f);
}

// The fault as it was met: in a 400 x 200 window a Ctrl-drag of the teapot 445 pixels
// upwards threw it 7,100 units down. Now it rises, and no higher than the top edge shows.
TEST_F(PatchObjectTest, VerticalDragFarAboveTheWindowStaysInReach) {
  camera = Camera{};
  PatchObject object(probePatch(Vec3(0, 0, 0), Vec3(1, 1, 1)), camera);
  object.beginDragY(200.0f, 100.0f, 400, 200);
  object.dragY(200, 0, 400, 200);
  const float atTopEdge = object.center.y;
  object.dragY(200, 100 - 445, 400, 200);
  EXPECT_GT(object.center.y, 0.0f);
  EXPECT_EQ(object.center.y, atTopEdge);
  EXPECT_LT(object.center.y, 200.0f);
}

// ---- Display flags ---------------------------------------------------------------------

// The highlight is the object's: the mesh view reports it on every face, and nothing
// tessellated changes with it.
TEST_F(PatchObjectTest, HighlightIsReadNotCopiedIntoTheMeshes) {
  auto object = sharedPair();
  std::vector<std::uint64_t> revisions;
  for (const auto& patch : object->patches) revisions.push_back(patch->mesh.revision());
  object->setHighlighted(true);
  EXPECT_TRUE(object->highlighted);
  for (int k = 0; k < object->faceCount(); k += 37) {
    const std::optional<FaceCopy> face = object->faceAt(k);
    ASSERT_TRUE(face);
    EXPECT_TRUE(face->selected);
  }
  for (std::size_t p = 0; p < object->patches.size(); ++p) {
    EXPECT_EQ(object->patches[p]->mesh.revision(), revisions[p]);
  }
  object->setHighlighted(false);
  EXPECT_FALSE(object->highlighted);
  EXPECT_FALSE(object->faceAt(0)->selected);
}

TEST_F(PatchObjectTest, SampleCountsRetessellateEveryPatch) {
  auto object = sharedPair();
  object->setUSamples(30);
  object->setVSamples(4);
  EXPECT_EQ(object->vertexCount(), 2 * 30 * 4);
  EXPECT_EQ(object->faceCount(), 2 * 29 * 3 * 2);
  object->setUSamples(1);  // taken as 2
  EXPECT_EQ(object->vertexCount(), 2 * 2 * 4);
}

// ---- Mesh view -------------------------------------------------------------------------

TEST_F(PatchObjectTest, MeshViewNumbersVerticesAcrossPatches) {
  auto object = sharedPair();
  object->setUSamples(5);
  {
    const auto& list = object->patches;
    const int n = list[0]->mesh.vertexCount();
    const int total = object->vertexCount();
    ASSERT_EQ(total, n + list[1]->mesh.vertexCount());

    EXPECT_FALSE(object->vertexAt(total).has_value());
    EXPECT_FALSE(object->vertexAt(-1).has_value());
    EXPECT_FALSE(object->faceAt(object->faceCount()).has_value());
    EXPECT_FALSE(object->faceAt(-1).has_value());
    const auto second = object->vertexAt(n);
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->index, n);
    EXPECT_EQ(second->position, list[1]->mesh.vertices[0].position);

    // Every face's corners, copied, carry the global numbers of the vertices they copy.
    for (int k = 0; k < object->faceCount(); ++k) {
      const auto face = object->faceAt(k);
      ASSERT_TRUE(face.has_value());
      for (const MeshVertex& corner : face->corners) {
        const auto vertex = object->vertexAt(corner.index);
        ASSERT_TRUE(vertex.has_value());
        EXPECT_EQ(vertex->position, corner.position);
      }
    }
    const auto meshes = object->drawnMeshes();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[1], &list[1]->mesh);
  }
}

// The meshes of several objects, handed on as one vector, number their vertices one
// after another in the same way each object numbers its own.
TEST_F(PatchObjectTest, MeshViewsOfSeveralObjectsChainInOneVector) {
  auto a = sharedPair();
  PatchObject b(gridPoints(5.0f, 1.0f, 5.0f), camera);
  b.addPatch(gridPoints(8.0f, 1.0f, 5.0f));
  b.setVSamples(3);
  std::vector<const TriangleMesh*> meshes = a->drawnMeshes();
  for (const TriangleMesh* mesh : b.drawnMeshes()) meshes.push_back(mesh);
  ASSERT_EQ(meshes.size(), 4u);

  std::vector<Vec3> chained;
  for (const TriangleMesh* mesh : meshes) {
    for (const MeshVertex& v : mesh->vertices) chained.push_back(v.position);
  }
  ASSERT_EQ(chained.size(), std::size_t(a->vertexCount() + b.vertexCount()));
  int offset = 0;
  for (const PatchObject* object : {a.get(), &b}) {
    for (int k = 0; k < object->vertexCount(); ++k) {
      EXPECT_EQ(object->vertexAt(k)->position, chained[offset + k]);
    }
    offset += object->vertexCount();
  }
}

}  // namespace
