/*
 * Loads camera matrices into the fixed-function GL stacks. The projection loaders leave
 * GL_MODELVIEW selected, which beginCameraView relies on when it pushes and multiplies the current
 * matrix; endCameraView must then pop it.
 */
#include "render/camera_apply.h"

#include "geometry/view/view_transform.h"

#include <GL/gl.h>

void applyCamera(const Camera& camera) {
  const Vec3& position = camera.position;
  // The view every pick and drag uses too.
  const Vec3 target = camera.lookTarget();
  glMultMatrixd(lookAtMatrix({position.x, position.y, position.z}, {target.x, target.y, target.z},
                             {0.0, 1.0, 0.0})
                    .m);
}

void beginCameraView(const Camera& camera) {
  glPushMatrix();
  applyCamera(camera);
}

void endCameraView() { glPopMatrix(); }

void loadCameraProjection(const Camera& camera) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glLoadMatrixd(perspectiveMatrix(camera.fov, camera.aspect, camera.nearPlane, camera.farPlane).m);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void loadWindowProjection(const Camera& camera, int width, int height) {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // The projection follows from the width and height passed in, so call this again whenever the
  // window size changes.
  glLoadMatrixd(viewTransform(camera, width, height).projection.m);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glViewport(0, 0, width, height);
}
