// Whether the background box fills the whole window, which lets a frame skip clearing the
// colour buffer: decided from the camera's projection and the window's shape alone.
#include "render/sky_box.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

struct FillCase {
  std::string name;
  float fov;
  double aspect;
  float nearPlane;
  float farPlane;
  bool fills;
};

TEST(SkyBoxFillsWindow, HoldsOnlyWhereEveryRayMeetsTheBoxBetweenTheClipPlanes) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const FillCase cases[] = {
      {"the program's window at the default camera", 45.0f, 4.0 / 3.0, 1.0f, 100000.0f, true},
      {"a tall narrow window", 45.0f, 0.05, 1.0f, 100000.0f, true},
      {"a wide window still within the margin", 45.0f, 6.0, 1.0f, 100000.0f, true},
      // tan(22.5) * sqrt(1 + 20^2) = 8.3: the corners' rays meet the box at a depth of 0.6,
      // in front of the near plane.
      {"a very wide strip of a window", 45.0f, 20.0, 1.0f, 100000.0f, false},
      {"a field of view close to a half turn", 170.0f, 4.0 / 3.0, 1.0f, 100000.0f, false},
      {"a near plane beyond the box's faces", 45.0f, 4.0 / 3.0, 4.5f, 100000.0f, false},
      {"a far plane inside the box's corners", 45.0f, 4.0 / 3.0, 1.0f, 9.0f, false},
      {"no field of view", 0.0f, 4.0 / 3.0, 1.0f, 100000.0f, false},
      {"a window of no width", 45.0f, 0.0, 1.0f, 100000.0f, false},
      {"an aspect that is not a number", 45.0f, nan, 1.0f, 100000.0f, false},
      {"an infinite aspect", 45.0f, inf, 1.0f, 100000.0f, false},
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.name);
    Camera camera;
    camera.fov = c.fov;
    camera.nearPlane = c.nearPlane;
    camera.farPlane = c.farPlane;
    EXPECT_EQ(skyBoxFillsWindow(camera, c.aspect), c.fills);
  }
}

// Where the answer turns from yes to no as the window widens, the depth at which the corner
// rays meet the box stands clear of the near plane: the margin holds at the turn.
TEST(SkyBoxFillsWindow, TurnsFalseBeforeTheCornerRaysReachTheNearPlane) {
  Camera camera;
  double widest = 0.0;
  for (double aspect = 1.0; aspect < 50.0; aspect += 0.01) {
    if (skyBoxFillsWindow(camera, aspect)) widest = aspect;
  }
  ASSERT_GT(widest, 2.0);
  ASSERT_LT(widest, 50.0);
  const double tanCorner =
      std::tan(camera.fov / 2.0 * M_PI / 180.0) * std::sqrt(1.0 + widest * widest);
  const double depth = 5.0 / std::sqrt(1.0 + tanCorner * tanCorner);
  EXPECT_GE(depth, 1.2 * camera.nearPlane);
  EXPECT_FALSE(skyBoxFillsWindow(camera, widest + 0.5));
}

}  // namespace
