#pragma once

// Shared by the patch-object scene tests: small patch files written into the working
// directory (a ScratchDirectory, scratch_directory.h), and measurements over an object's
// control points.

#include "geometry/objects/patch_object.h"
#include "geometry/base/vec3.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <deque>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using PatchPointList = std::array<Vec3, 16>;

// A flat 3 by 3 patch in the plane y = origin.y: control point n at origin + (n % 4, 0, n / 4).
inline PatchPointList flatPatch(const Vec3& origin) {
  PatchPointList points;
  for (int n = 0; n < 16; ++n) {
    points[n] = origin + Vec3(static_cast<float>(n % 4), 0.0f, static_cast<float>(n / 4));
  }
  return points;
}

// flatPatch with its four inner control points raised by `bump` along y.
inline PatchPointList bumpPatch(const Vec3& origin, float bump) {
  PatchPointList points = flatPatch(origin);
  for (int n : {5, 6, 9, 10}) points[n].y += bump;
  return points;
}

// `count` flat patches side by side along x, starting at `origin`.
inline std::vector<PatchPointList> flatRow(const Vec3& origin, int count) {
  std::vector<PatchPointList> patches;
  for (int i = 0; i < count; ++i) patches.push_back(flatPatch(origin + Vec3(3.0f * i, 0.0f, 0.0f)));
  return patches;
}

// Writes a patch file: every patch gets 16 points of its own, listed in patch order.
inline void writePatchFile(const std::string& name, const std::vector<PatchPointList>& patches) {
  std::ofstream out(name);
  out << 16 * patches.size() << "\n" << patches.size() << "\n";
  for (const PatchPointList& patch : patches) {
    for (const Vec3& p : patch) out << p.x << " " << p.y << " " << p.z << "\n";
  }
  for (std::size_t i = 0; i < patches.size(); ++i) {
    for (int n = 0; n < 16; ++n) out << 16 * i + n << (n == 15 ? "\n" : " ");
  }
}

// The box around every control point of `patches`.
struct PointBox {
  Vec3 min{1e30f, 1e30f, 1e30f};
  Vec3 max{-1e30f, -1e30f, -1e30f};
  Vec3 extent() const { return max - min; }
  Vec3 middle() const { return min + (max - min) * 0.5f; }
};

inline PointBox controlPointBox(const std::deque<std::unique_ptr<BezierPatch>>& patches) {
  PointBox box;
  for (const auto& patch : patches) {
    for (int r = 0; r < 4; ++r) {
      for (int c = 0; c < 4; ++c) {
        const Vec3& p = *patch->controlPoint(r, c);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
      }
    }
  }
  return box;
}

// Component-wise closeness of two points.
inline void expectNear(const Vec3& actual, const Vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}
