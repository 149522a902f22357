#pragma once

// Harness of the GL tests. Its main() opens one real freeglut window of 1024 x 768 pixels
// (RGBA, double-buffered, depth, alpha) on $DISPLAY, sets the fixed GL state and the two
// lights the way the program does, loads the program's projection and runs every test.
// Tests draw into the back buffer and read it back; nothing is swapped to the screen.

#include "geometry/view/camera.h"
#include "geometry/base/vec3.h"

#include <array>
#include <functional>
#include <vector>

namespace gltest {

constexpr int kWindowWidth = 1024;
constexpr int kWindowHeight = 768;

// Restores the program's fixed state: blending, depth test, normalisation, colour material
// (front, ambient and diffuse), smooth shading, both lights on, lighting on, culling off,
// the viewport over the whole window, the projection of a default Camera and an identity
// modelview (GL_MODELVIEW selected).
void resetState();
// Loads gluPerspective(fov, aspect, nearPlane, farPlane) of `camera` and selects GL_MODELVIEW.
void loadProjection(const Camera& camera);
// Loads the camera's view (identity, then applyCamera) as the modelview matrix.
void loadCameraModelview(const Camera& camera);
// Clears the back buffer to the program's background (0.1, 0.1, 0.1) and the depth buffer.
void clearFrame();

// An RGB copy of the back buffer; row 0 is the bottom row of the window.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<unsigned char> rgb;

  // The colour at window pixel (x, y), y from the bottom.
  const unsigned char* at(int x, int y) const { return &rgb[3 * (y * width + x)]; }
  // Number of pixels where some channel differs from `other` by more than `tolerance`
  // levels (images of the same size).
  int countDifferences(const Image& other, int tolerance = 0) const;
  // Number of pixels that differ from the background colour.
  int countNonBackground() const;
};

// Waits for the GL commands so far and reads the back buffer.
Image readBackBuffer();
// Window position (x from the left, y from the bottom, depth) of a world point under the
// current modelview, projection and viewport; false when projection fails.
bool projectToWindow(const Vec3& point, double& x, double& y, double& depth);

// What one drawing sent to the rasteriser, in window coordinates (x, y from the bottom,
// depth), as captured in feedback mode under the current matrices (after clipping).
struct Feedback {
  std::vector<std::array<Vec3, 2>> lines;  // every line segment, strips and loops split up
  int polygons = 0;
  int points = 0;
  bool overflow = false;  // the capture buffer was too small
};

// Runs `draw` in feedback mode (GL_3D) and returns what it drew.
Feedback captureFeedback(const std::function<void()>& draw, int capacity = 1 << 22);

}  // namespace gltest
