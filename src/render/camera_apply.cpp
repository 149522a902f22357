#include "render/camera_apply.h"

#include "geometry/view_transform.h"

#include <GL/gl.h>

void applyCamera(const Camera& camera) {
  const Vec3& position = camera.position;
  // The view every pick and drag uses too.
  const Vec3 target = camera.lookTarget();
  glMultMatrixd(lookAtMatrix({position.x, position.y, position.z}, {target.x, target.y, target.z},
                             {0.0, 1.0, 0.0})
                    .m);
}
