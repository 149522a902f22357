#include "geometry/objects/object_placement.h"

#include "patch_scene_fixture.h"

#include <gtest/gtest.h>

namespace {

// Mixed sample counts, including the smallest and largest.
const PlacementSettings kCases[] = {{10, 10}, {2, 2}, {30, 4}, {6, 20}};

TEST(ObjectPlacement, EnlargesTenTimesAboutTheCenterAndMovesItToTheNewObjectSpot) {
  Camera camera;
  // A two-patch object away from the origin.
  const PatchPointList first = flatPatch({1.5f, 1.0f, 7.0f});
  const PatchPointList second = flatPatch({4.5f, 1.0f, 7.0f});
  PatchObject object(first, camera);
  object.addPatch(second);
  object.computeCenter();
  // The placement changes the object's own points, so the box has to be taken before the call.
  const PointBox before = controlPointBox(object.patches);

  placeNewObject(object, PlacementSettings{});

  const PointBox after = controlPointBox(object.patches);
  // The center must match exactly, while values worked out from the points get 1e-4 for float
  // rounding.
  EXPECT_EQ(object.center, kNewObjectCenter);
  expectNear(after.middle(), kNewObjectCenter, 1e-4f);
  expectNear(after.extent(), before.extent() * 10.0f, 1e-4f);
  // Every control point keeps its place relative to the center, ten times farther out.
  for (std::size_t i = 0; i < object.patches.size(); ++i) {
    for (int n = 0; n < 16; ++n) {
      // The input lists still hold the unmoved points; n = 6, for instance, pairs with
      // controlPoint(1, 2).
      const Vec3 original = (i == 0 ? first : second)[n];
      expectNear(*object.patches[i]->controlPoint(n / 4, n % 4),
                 kNewObjectCenter + (original - before.middle()) * 10.0f, 1e-4f);
    }
  }
}

TEST(ObjectPlacement, TakesOnTheSampleCounts) {
  for (const PlacementSettings& settings : kCases) {
    SCOPED_TRACE(testing::Message() << settings.uSamples << "x" << settings.vSamples);
    Camera camera;
    PatchObject object(flatPatch({0, 0, 0}), camera);
    object.addPatch(flatPatch({3, 0, 0}));
    placeNewObject(object, settings);

    for (const auto& patch : object.patches) {
      EXPECT_EQ(patch->mesh.vertexCount(), settings.uSamples * settings.vSamples);
    }
    EXPECT_EQ(object.faceCount(),
              2 * 2 * (settings.uSamples - 1) * (settings.vSamples - 1));
    // The mesh follows the moved points: its corner vertex sits on the corner control point.
    const BezierPatch& first = *object.patches.front();
    expectNear(first.mesh.vertices.front().position, *first.controlPoint(0, 0), 1e-4f);
  }
}

}  // namespace
