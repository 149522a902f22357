#pragma once

#include "geometry/view/camera.h"

// Draws the background cube around the viewer: it turns with the camera's view direction
// but ignores its position, so it never comes nearer. Side faces fade from dark at the
// bottom to light at the top. Drawn without depth test or lighting; leaves both enabled
// and the modelview matrix as it found it. The faces are compiled into a display list at the
// first call (needs a current GL context) and drawn without blending, which their opaque
// colours do not need.
void drawSkyBox(const Camera& camera);
