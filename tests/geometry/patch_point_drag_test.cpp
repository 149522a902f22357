#include "geometry/objects/patch_point_drag.h"

#include "geometry/analysis/continuity.h"
#include "geometry/base/model_bounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Every control point of every patch, in patch and control point order.
std::vector<Vec3> allPoints(const PatchObject& object) {
  std::vector<Vec3> out;
  for (const auto& patch : object.patches)
    for (int k = 0; k < 16; ++k) out.push_back(*patch->controlPoint(k / 4, k % 4));
  return out;
}

// A flat sheet in the plane y = 0 of nx x nz patches, each with points of its own: patch
// (i, j) is patch i + nx j, its point (r, c) at x = xOf(3 i + r), z = 3 j + c.
std::unique_ptr<PatchObject> sheet(Camera& camera, int nx, int nz,
                                   const std::function<float(int)>& xOf = [](int n) { return float(n); }) {
  auto object = std::make_unique<PatchObject>(camera);
  for (int j = 0; j < nz; ++j)
    for (int i = 0; i < nx; ++i) {
      std::array<Vec3, 16> points;
      for (int k = 0; k < 16; ++k) points[k] = Vec3(xOf(3 * i + k / 4), 0.0f, float(3 * j + k % 4));
      object->addPatch(points);
    }
  object->computeCenter();
  object->computeBounds();
  return object;
}

// Four patches around a pole at (0, 6, 0): row 0 of each collapses there, rows 1..3 lie on
// circles of radius 2, 4, 6 lower down; patch k spans the quarter turn from 90 k degrees, its
// last column meeting the next patch's first.
std::unique_ptr<PatchObject> poleCap(Camera& camera) {
  auto object = std::make_unique<PatchObject>(camera);
  for (int patch = 0; patch < 4; ++patch) {
    std::array<Vec3, 16> points;
    for (int k = 0; k < 16; ++k) {
      const int r = k / 4, c = k % 4;
      const double angle = ((3 * patch + c) % 12) * 3.14159265358979323846 / 6.0;
      const float radius = 2.0f * float(r);
      points[k] = Vec3(radius * float(std::cos(angle)), 6.0f - float(r), radius * float(std::sin(angle)));
    }
    object->addPatch(points);
  }
  object->computeCenter();
  object->computeBounds();
  return object;
}

float largestCrease(const PatchObject& object) {
  std::vector<const BezierPatch*> patches;
  for (const auto& patch : object.patches) patches.push_back(patch.get());
  return patchSeamContinuity(patches).largestCrease;
}

}  // namespace

// Dragging one point of a seam, a corner or a pole moves every point at its place by the
// step, and nothing else; the surface stays closed.
TEST(PatchPointDrag, CoincidentPointsMoveTogether) {
  struct Case {
    const char* name;
    std::function<std::unique_ptr<PatchObject>(Camera&)> build;
    PatchPointRef dragged;
    int together;  // points at its place, itself included
  };
  const Case cases[] = {
      {"edge point", [](Camera& c) { return sheet(c, 2, 1); }, {0, 13}, 2},     // (3, 0, 1)
      {"corner point", [](Camera& c) { return sheet(c, 2, 2); }, {0, 15}, 4},   // (3, 0, 3)
      {"inner point", [](Camera& c) { return sheet(c, 2, 2); }, {0, 5}, 1},     // (1, 0, 1)
      {"pole point", poleCap, {2, 1}, 16},                                      // (0, 6, 0)
      {"seam below the pole", poleCap, {1, 7}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera camera;
    auto object = c.build(camera);
    const std::vector<Vec3> before = allPoints(*object);
    const Vec3 at = *patchPoint(*object, c.dragged);
    const float tolerance = coincidenceTolerance(*object);
    EXPECT_EQ(coincidentPoints(*object, at, tolerance).size(), std::size_t(c.together));

    PatchPointDrag drag;
    drag.begin(*object, {c.dragged}, JointRule::Free);
    const Vec3 step(0.5f, 1.25f, -0.75f);
    EXPECT_EQ(drag.moveBy(step), step);
    const std::vector<Vec3> after = allPoints(*object);
    int moved = 0;
    for (std::size_t k = 0; k < after.size(); ++k) {
      if (length(before[k] - at) <= tolerance) {
        EXPECT_EQ(after[k], before[k] + step) << "point " << k;
        ++moved;
      } else {
        EXPECT_EQ(after[k], before[k]) << "point " << k;
      }
    }
    EXPECT_EQ(moved, c.together);
    // No tear: the seams still close.
    std::vector<const BezierPatch*> patches;
    for (const auto& patch : object->patches) patches.push_back(patch.get());
    EXPECT_LE(patchSeamContinuity(patches).largestGap, 1e-5f);

    // A step back to none gives every point back exactly.
    drag.moveBy(Vec3());
    EXPECT_EQ(allPoints(*object), before);
    EXPECT_FALSE(drag.moved());
    drag.end();
  }
}

// Aligned keeps the rows across a seam collinear with the ratio they had, so a smooth seam
// stays smooth; free reopens a crease. The sheet's seam at x = 3 starts flat (no crease).
TEST(PatchPointDrag, AlignedKeepsTheSeamSmooth) {
  struct Case {
    const char* name;
    float secondWidth;      // the second patch's width over the first's (the rows' ratio)
    PatchPointRef dragged;  // on the first patch
    Vec3 step;
  };
  const Case cases[] = {
      {"inner point, equal widths", 1.0f, {0, 9}, {0.0f, 1.0f, 0.5f}},     // (2, 0, 1)
      {"inner point, twice as wide", 2.0f, {0, 10}, {-0.5f, -1.5f, 0.25f}}, // (2, 0, 2)
      {"end of the seam's row", 1.0f, {0, 8}, {0.25f, 2.0f, 0.0f}},        // (2, 0, 0)
      {"seam point", 2.0f, {0, 13}, {0.5f, 1.0f, -0.25f}},                  // (3, 0, 1)
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const float w = c.secondWidth;
    const auto xOf = [w](int n) { return n <= 3 ? float(n) : 3.0f + w * float(n - 3); };
    for (const JointRule rule : {JointRule::Free, JointRule::Aligned}) {
      Camera camera;
      auto object = sheet(camera, 2, 1, xOf);
      ASSERT_EQ(largestCrease(*object), 0.0f);
      const std::vector<Vec3> before = allPoints(*object);
      PatchPointDrag drag;
      drag.begin(*object, {c.dragged}, rule);
      drag.moveBy(c.step);
      if (rule == JointRule::Aligned) {
        EXPECT_LT(largestCrease(*object), 1e-6f);
      } else {
        EXPECT_GT(largestCrease(*object), 1.0f);
      }
      drag.moveBy(Vec3());
      EXPECT_EQ(allPoints(*object), before);
    }
  }
}

// Mirrored puts the point across the seam at 2 seam - dragged; a drag held by the model's
// range stops every point at one step, so nothing tears there either.
TEST(PatchPointDrag, MirroredAndHeldAtTheRange) {
  Camera camera;
  auto object = sheet(camera, 2, 1);
  PatchPointDrag drag;
  drag.begin(*object, {{0, 9}}, JointRule::Mirrored);  // (2, 0, 1); across: patch 1's (4, 0, 1)
  drag.moveBy(Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_EQ(*patchPoint(*object, {1, 5}), Vec3(4.0f, -1.0f, 1.0f));
  drag.end();

  drag.begin(*object, {{0, 13}}, JointRule::Free);  // a seam point, two coincident
  const Vec3 taken = drag.moveBy(Vec3(0.0f, 2.0f * kModelRange, 0.0f));
  EXPECT_TRUE(drag.heldAtBound());
  EXPECT_LE(taken.y, kModelRange);
  EXPECT_EQ(*patchPoint(*object, {0, 13}), *patchPoint(*object, {1, 1}));
  EXPECT_TRUE(withinModelRange(*patchPoint(*object, {0, 13})));
}

// Asked about some points, seamRows gives exactly the seams of the full list (four rows each)
// that hold one of them, in the full list's order.
TEST(PatchPointDrag, SeamRowsOfSomePointsAreThoseSeamsOfAllRows) {
  Camera camera;
  auto object = sheet(camera, 3, 3);
  const float tolerance = coincidenceTolerance(*object);
  const std::vector<SeamRow> all = seamRows(*object, tolerance);
  ASSERT_EQ(all.size(), 12u * 4u);  // 6 seams across x, 6 across z
  const struct {
    const char* name;
    std::vector<PatchPointRef> points;
  } cases[] = {
      {"inside the middle patch", {{4, 5}}},
      {"inner point beside a seam", {{4, 1}}},
      {"seam point", {{4, 2}}},
      {"corner of four patches", {{0, 15}}},
      {"outer corner", {{0, 0}}},
      {"two patches apart", {{0, 5}, {8, 10}}},
      {"none", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<const Vec3*> asked;
    for (const PatchPointRef& ref : c.points)
      for (const Vec3* p : coincidentPoints(*object, *patchPoint(*object, ref), tolerance)) asked.push_back(p);
    const auto isAsked = [&asked](const Vec3* p) { return std::find(asked.begin(), asked.end(), p) != asked.end(); };
    std::vector<SeamRow> expected;
    for (std::size_t seam = 0; seam < all.size(); seam += 4) {
      bool holds = false;
      for (std::size_t k = seam; k < seam + 4; ++k)
        holds = holds || isAsked(all[k].before) || isAsked(all[k].seamFirst) || isAsked(all[k].seamSecond) ||
                isAsked(all[k].after);
      if (holds) expected.insert(expected.end(), all.begin() + seam, all.begin() + seam + 4);
    }
    const std::vector<SeamRow> some = seamRows(*object, tolerance, isAsked);
    ASSERT_EQ(some.size(), expected.size());
    for (std::size_t k = 0; k < some.size(); ++k) {
      EXPECT_EQ(some[k].before, expected[k].before);
      EXPECT_EQ(some[k].seamFirst, expected[k].seamFirst);
      EXPECT_EQ(some[k].seamSecond, expected[k].seamSecond);
      EXPECT_EQ(some[k].after, expected[k].after);
    }
  }
}

// Only the patches holding a moved point are tessellated again.
TEST(PatchPointDrag, RetessellatesOnlyThePatchesThatChange) {
  Camera camera;
  auto object = sheet(camera, 3, 1);
  object->retessellate();
  std::vector<std::uint64_t> revisions;
  for (const auto& patch : object->patches) revisions.push_back(patch->mesh.revision());
  PatchPointDrag drag;
  drag.begin(*object, {{0, 5}}, JointRule::Free);  // inside patch 0
  drag.moveBy(Vec3(0.0f, 1.0f, 0.0f));
  EXPECT_NE(object->patches[0]->mesh.revision(), revisions[0]);
  EXPECT_EQ(object->patches[1]->mesh.revision(), revisions[1]);
  EXPECT_EQ(object->patches[2]->mesh.revision(), revisions[2]);
  EXPECT_FLOAT_EQ(object->boundsMax.y, 1.0f);
}
