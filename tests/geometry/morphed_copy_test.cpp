#include "geometry/objects/morphed_copy.h"
#include "geometry/objects/patch_object.h"
#include "geometry/surfaces/trilinear_morph.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <vector>

namespace {

void expectNear(const Vec3& a, const Vec3& b, float tolerance) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// A 4 x 4 grid of points over [x0, x0 + 3] x [0, 3] at height 0 with a bump.
std::array<Vec3, 16> gridPoints(float x0) {
  std::array<Vec3, 16> points;
  for (int k = 0; k < 16; ++k) {
    const float bump = (k == 5 || k == 10) ? 1.0f : 0.0f;
    points[k] = Vec3(x0 + float(k % 4), bump, float(k / 4));
  }
  return points;
}

Vec3 point(const PatchObject& object, int patch, int k) {
  return *object.patches[patch]->controlPoint(k / 4, k % 4);
}

class MorphedCopyTest : public ::testing::Test {
 protected:
  Camera camera;

  // Two patches side by side over 28 points: patch 1's first column is patch 0's last one,
  // so the two share four points.
  std::unique_ptr<PatchObject> sharedPair() {
    std::vector<Vec3> points;
    for (int row = 0; row < 4; ++row) {
      for (int column = 0; column < 7; ++column) {
        points.emplace_back(float(column), 0.25f * float(row * column % 3), float(row));
      }
    }
    std::vector<std::array<int, 16>> patches(2);
    for (int k = 0; k < 16; ++k) {
      patches[0][k] = (k / 4) * 7 + k % 4;
      patches[1][k] = (k / 4) * 7 + k % 4 + 3;
    }
    return std::make_unique<PatchObject>(points, patches, camera);
  }
};

// Reference box around the object's bounds, widened a little; targets on its corners.
void setUpMorph(MorphedCopy& copy, const PatchObject& object) {
  const Vec3 lo = object.boundsMin - Vec3(0.5f, 0.5f, 0.5f);
  const Vec3 hi = object.boundsMax + Vec3(0.5f, 0.5f, 0.5f);
  for (int k = 0; k < 8; ++k) {
    copy.reference[k] = Vec3((k & 4) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 1) ? hi.z : lo.z);
  }
  copy.target = copy.reference;
  copy.hasReference = true;
  copy.hasTarget = true;
}

// ---- Building the copy -----------------------------------------------------------------

TEST_F(MorphedCopyTest, RebuildCopiesEveryPatchSixBySix) {
  auto object = sharedPair();
  object->setUSamples(7);
  MorphedCopy copy;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "first build" : "rebuilt");
    copy.rebuild(*object);
    ASSERT_EQ(copy.patches.size(), 2u);
    for (int p = 0; p < 2; ++p) {
      const BezierPatch& patch = copy.patches[p].patch;
      EXPECT_EQ(patch.mesh.vertexCount(), 36);
      EXPECT_EQ(patch.mesh.faceCount(), 2 * 5 * 5);
      for (int k = 0; k < 16; ++k) {
        EXPECT_EQ(*patch.controlPoint(k / 4, k % 4), point(*object, p, k));
        // The copy refers to points of its own, never to the object's.
        EXPECT_EQ(patch.controlPoint(k / 4, k % 4), &copy.patches[p].points[k]);
      }
    }
    const auto meshes = copy.meshes();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[1], &copy.patches[1].patch.mesh);
  }

  // An object without patches gives an empty copy.
  PatchObject empty(camera);
  copy.rebuild(empty);
  EXPECT_TRUE(copy.patches.empty());
  EXPECT_TRUE(copy.meshes().empty());
}

TEST_F(MorphedCopyTest, CopyStaysWhereItWasWhenTheObjectMoves) {
  auto object = sharedPair();
  MorphedCopy copy;
  copy.rebuild(*object);
  const Vec3 where = copy.patches[1].points[15];
  const Vec3 meshBefore = copy.patches[0].patch.mesh.vertices[5].position;
  object->translate(10.0f, 0.0f, 0.0f);
  object->rotateY(45.0f);
  object->retessellate();
  EXPECT_EQ(copy.patches[1].points[15], where);
  EXPECT_EQ(copy.patches[0].patch.mesh.vertices[5].position, meshBefore);
  EXPECT_NE(point(*object, 1, 15), where);
}

// ---- Trilinear morph -------------------------------------------------------------------

TEST_F(MorphedCopyTest, MorphNeedsBothReferenceAndTarget) {
  auto object = sharedPair();
  MorphedCopy copy;
  copy.rebuild(*object);
  setUpMorph(copy, *object);
  for (int k = 0; k < 8; ++k) copy.target[k] += Vec3(1.0f, 1.0f, 1.0f);
  for (int unset = 0; unset < 2; ++unset) {
    copy.hasReference = unset != 0;
    copy.hasTarget = unset == 0;
    copy.apply(*object);
    EXPECT_EQ(copy.patches[0].points[5], point(*object, 0, 5));
  }
}

TEST_F(MorphedCopyTest, MorphReshapesOnlyTheCopy) {
  auto object = sharedPair();
  object->setUSamples(7);
  MorphedCopy copy;
  copy.rebuild(*object);
  setUpMorph(copy, *object);
  const Vec3 centerBefore = object->center;
  const Vec3 boundsMinBefore = object->boundsMin;
  std::vector<Vec3> plainBefore;
  for (int p = 0; p < 2; ++p) {
    for (int k = 0; k < 16; ++k) plainBefore.push_back(point(*object, p, k));
  }
  const Vec3 firstVertex = copy.patches[0].patch.mesh.vertices[7].position;

  std::mt19937 random(11);
  std::uniform_real_distribution<float> jitter(-1.5f, 1.5f);
  std::array<Vec3, 8> normalizedTargets;
  for (int run = 0; run < 5; ++run) {
    for (int k = 0; k < 8; ++k) {
      copy.target[k] = copy.reference[k] + Vec3(jitter(random), jitter(random), jitter(random));
      normalizedTargets[k] = normalizeIntoBox(copy.target[k], copy.reference[0], copy.reference[7]);
    }
    copy.apply(*object);
  }
  // Not cumulative: the result is the map of the undeformed points under the last targets.
  for (int p = 0; p < 2; ++p) {
    for (int k = 0; k < 16; ++k) {
      const Vec3 expected =
          trilinearMorph(point(*object, p, k), copy.reference[0], copy.reference[7], normalizedTargets);
      EXPECT_EQ(*copy.patches[p].patch.controlPoint(k / 4, k % 4), expected);
    }
  }
  EXPECT_NE(copy.patches[0].patch.mesh.vertices[7].position, firstVertex);  // re-tessellated
  EXPECT_EQ(copy.patches[0].patch.mesh.vertexCount(), 36);
  // The undeformed object is untouched, shared points included.
  for (int p = 0, i = 0; p < 2; ++p) {
    for (int k = 0; k < 16; ++k, ++i) EXPECT_EQ(point(*object, p, k), plainBefore[i]);
  }
  EXPECT_EQ(object->patches[0]->controlPoint(0, 3), object->patches[1]->controlPoint(0, 0));
  EXPECT_EQ(object->center, centerBefore);
  EXPECT_EQ(object->boundsMin, boundsMinBefore);
  EXPECT_EQ(object->patches[0]->mesh.vertexCount(), 7 * 10);
  EXPECT_EQ(object->livePointCount(), 28);

  // Targets back on their corners: the undeformed shape returns.
  copy.target = copy.reference;
  copy.apply(*object);
  for (int p = 0; p < 2; ++p) {
    for (int k = 0; k < 16; ++k) {
      expectNear(*copy.patches[p].patch.controlPoint(k / 4, k % 4), point(*object, p, k), 1e-5f);
    }
  }
}

// A patch added after the copy was built (a cube is built that way) has no copy: the morph
// reshapes the patches that have one and leaves the list as it is, without reading past its end.
TEST_F(MorphedCopyTest, MorphAfterAddPatchUsesOnlyThePatchesWithACopy) {
  PatchObject object(gridPoints(0.0f), camera);
  MorphedCopy copy;
  copy.rebuild(object);
  object.addPatch(gridPoints(5.0f));
  object.computeBounds();
  ASSERT_EQ(copy.patches.size(), 1u);
  setUpMorph(copy, object);
  for (int k = 0; k < 8; ++k) copy.target[k] += Vec3(0.0f, 2.0f, 0.0f);
  copy.apply(object);
  EXPECT_EQ(copy.patches.size(), 1u);
  expectNear(copy.patches[0].points[0], Vec3(0.0f, 2.0f, 0.0f), 1e-4f);
}

}  // namespace
