#include "render/sphere_cache.h"

#include <GL/freeglut.h>

#include <vector>

namespace {

// One compiled shape.
struct CachedSphere {
  double radius = 0.0;
  int slices = 0;
  int stacks = 0;
  GLuint list = 0;
};

// The few shapes the program draws (control points, control nets).
std::vector<CachedSphere>& cachedSpheres() {
  static std::vector<CachedSphere> spheres;
  return spheres;
}

// Compiles the sphere into a fresh display list; 0 when no list could be had.
GLuint compileSphere(double radius, int slices, int stacks) {
  const GLuint list = glGenLists(1);
  if (list == 0) return 0;
  glNewList(list, GL_COMPILE);
  glutSolidSphere(radius, slices, stacks);
  glEndList();
  return list;
}

}  // namespace

void drawSolidSphere(double radius, int slices, int stacks) {
  std::vector<CachedSphere>& spheres = cachedSpheres();
  CachedSphere* sphere = nullptr;
  for (CachedSphere& cached : spheres) {
    if (cached.radius == radius && cached.slices == slices && cached.stacks == stacks) {
      sphere = &cached;
      break;
    }
  }
  if (!sphere) {
    spheres.push_back(CachedSphere{radius, slices, stacks, 0});
    sphere = &spheres.back();
  }
  // A list is trusted only while its name is still a list in the current context, so a
  // context made anew (where old names mean nothing) gets its shapes compiled again.
  if (sphere->list == 0 || !glIsList(sphere->list)) {
    sphere->list = compileSphere(radius, slices, stacks);
  }
  if (sphere->list != 0) glCallList(sphere->list);
  else glutSolidSphere(radius, slices, stacks);
}
