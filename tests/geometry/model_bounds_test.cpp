/*
 * Pins the limits on a model's size and coordinates. Counts go in and a problem text, byte size or
 * yes/no comes out, with no state shared between the tests. The expected texts spell the limits
 * out as digits, so changing a limit constant means editing these strings too.
 */
#include "geometry/base/model_bounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

TEST(ModelBounds, TheBudgetNamesTheFirstBoundPassed) {
  // Order matters when several bounds are passed: 67614 patches at 10 x 10 also break the face
  // limit but are reported as patches, and 20000 at 30 x 30 make 33,640,000 faces, yet the memory
  // text comes first.
  const struct {
    ModelCounts counts;
    std::string problem;
  } cases[] = {
      {{0, 0, 0}, ""},
      {{kMaxObjects, kMaxScenePatches, kMaxSceneFaces}, ""},
      {{kMaxObjects + 1, 0, 0}, "1001 objects; the limit is 1000"},
      {{1, kMaxScenePatches + 1, 0}, "20001 patches; the limit is 20000"},
      {{1, 1, kMaxSceneFaces + 1}, "1000001 faces; the limit is 1000000"},
      // The reported case: 67,614 patches at 10 x 10 (more patches than a scene keeps), and
      // the same memory need within the patch bound.
      {{4, 67614, 67614 * patchFaces(10, 10)}, "67614 patches; the limit is 20000"},
      {{4, 20000, 20000 * patchFaces(30, 30)}, "would need 18.8 GiB; the limit is 1 GiB"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.problem);
    EXPECT_EQ(modelBudgetProblem(c.counts), c.problem);
  }
  // Whatever the counts allow fits the memory budget.
  EXPECT_LE(modelBytes({kMaxObjects, kMaxScenePatches, kMaxSceneFaces}), static_cast<double>(kModelMemoryBudget));
}

TEST(ModelBounds, FacesOfAPatch) {
  EXPECT_EQ(patchFaces(2, 2), 2);
  // Two triangles per grid cell: 10 x 10 samples span 9 x 9 cells, so 2 * 81 = 162.
  EXPECT_EQ(patchFaces(10, 10), 162);
  EXPECT_EQ(patchFaces(30, 30), 1682);
  EXPECT_EQ(patchFaces(2, 30), 58);
}

TEST(ModelBounds, SizesAsPeopleReadThem) {
  EXPECT_EQ(byteSizeText(0), "0 bytes");
  EXPECT_EQ(byteSizeText(1023), "1023 bytes");
  EXPECT_EQ(byteSizeText(1024), "1 KiB");
  EXPECT_EQ(byteSizeText(1536), "1.5 KiB");
  EXPECT_EQ(byteSizeText(static_cast<double>(kModelMemoryBudget)), "1 GiB");
  // Units step by 1024: 5.8e9 / 1024^3 is about 5.40, kept to one decimal.
  EXPECT_EQ(byteSizeText(5.8e9), "5.4 GiB");
}

TEST(ModelBounds, PointsAreHeldWithinTheRange) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(withinModelRange(Vec3(kModelRange, -kModelRange, 0.0f)));
  // The ends belong to the range; the very next float above is already outside.
  EXPECT_FALSE(withinModelRange(Vec3(std::nextafter(kModelRange, inf), 0.0f, 0.0f)));
  EXPECT_FALSE(withinModelRange(Vec3(0.0f, nan, 0.0f)));
  EXPECT_FALSE(withinModelRange(Vec3(0.0f, 0.0f, -inf)));
  EXPECT_EQ(clampToModelRange(Vec3(535021.0f, 12.66f, 3.65e6f)), Vec3(535021.0f, 12.66f, kModelRange));
  // NaN has no nearer end, so it becomes 0, while an infinity goes to the end on its side.
  EXPECT_EQ(clampToModelRange(Vec3(-inf, nan, 7.0f)), Vec3(-kModelRange, 0.0f, 7.0f));
  EXPECT_EQ(modelRangeText(), "-1000000..1000000");
}

TEST(ModelBounds, AnAxisNeedsLengthInItsPlane) {
  const Vec3 a(1.0f, 1.0f, 1.0f);
  EXPECT_FALSE(axisLongEnough(a, a));
  // z plays no part: the axis lies in the xy plane.
  EXPECT_FALSE(axisLongEnough(a, Vec3(1.0f, 1.0f, 50.0f)));
  EXPECT_FALSE(axisLongEnough(a, Vec3(1.0005f, 1.0f, 1.0f)));
  EXPECT_TRUE(axisLongEnough(Vec3(0.0f, 0.0f, 0.0f), Vec3(0.0f, kMinAxisLength, 0.0f)));
  EXPECT_TRUE(axisLongEnough(a, Vec3(1.0f, 30.0f, 1.0f)));
  EXPECT_FALSE(axisLongEnough(a, Vec3(std::numeric_limits<float>::quiet_NaN(), 30.0f, 1.0f)));
}

}  // namespace
