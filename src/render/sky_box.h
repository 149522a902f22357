#pragma once

#include "geometry/view/camera.h"

// Draws the background cube around the viewer: it turns with the camera's view direction
// but ignores its position, so it never comes nearer. Side faces fade from dark at the
// bottom to light at the top. Drawn without depth test or lighting; leaves both enabled
// and the modelview matrix as it found it. The faces are compiled into a display list at the
// first call (needs a current GL context) and drawn without blending, which their opaque
// colours do not need.
void drawSkyBox(const Camera& camera);

// Whether the box fills every pixel of a window of the given aspect (width / height) under
// the camera's projection: every ray through the window meets the box in front of the near
// plane and before the far plane, with a margin. The eye sits at the box's centre, so a ray
// at angle `t` from the view direction meets it at a distance from the box's half size to
// its half diagonal, at a depth of that distance times cos(t); the widest ray goes through a
// corner of the window. Pure arithmetic, no GL call.
bool skyBoxFillsWindow(const Camera& camera, double aspect);
