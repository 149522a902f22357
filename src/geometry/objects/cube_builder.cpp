/*
 * Generates each side of the cube as a 4 x 4 grid of control points and joins the six into one
 * patch object.
 */
#include "geometry/objects/cube_builder.h"

Vec3 cubeFacePoint(int face, int n) {
  const float r = static_cast<float>(n / 4);
  const float c = static_cast<float>(n % 4);
  switch (face) {
    case 1: return {-1.5f + c, 1.5f - r, 1.5f};
    case 2: return {1.5f - c, 1.5f - r, -1.5f};
    case 3: return {1.5f - c, 1.5f, 1.5f - r};
    case 4: return {1.5f - c, -1.5f, -1.5f + r};
    case 5: return {-1.5f, 1.5f - r, -1.5f + c};
    case 6: return {1.5f, 1.5f - r, 1.5f - c};
    default: return {};
  }
}

std::array<Vec3, 16> cubeFacePoints(int face) {
  std::array<Vec3, 16> points;
  for (int n = 0; n < 16; ++n) points[n] = cubeFacePoint(face, n);
  return points;
}

std::unique_ptr<PatchObject> buildCube(Camera& camera) {
  auto cube = std::make_unique<PatchObject>(cubeFacePoints(1), camera);
  for (int face = 2; face <= 6; ++face) cube->addPatch(cubeFacePoints(face));
  // addPatch leaves the center alone, so until here it is that of face 1, (0, 0, 1.5).
  cube->computeCenter();
  cube->name = "Cube";
  return cube;
}
