#pragma once

#include "geometry/view/camera.h"

// Multiplies the current GL matrix by the camera's look-at transform (up = +y).
void applyCamera(const Camera& camera);
// Pushes the modelview matrix and multiplies it by the camera's transform (applyCamera): what
// follows until endCameraView is drawn in world coordinates.
void beginCameraView(const Camera& camera);
// Pops the modelview matrix beginCameraView pushed.
void endCameraView();
// Loads the camera's perspective (its own aspect) as the projection, then selects GL_MODELVIEW
// and loads the identity: the set-up at the start, before the window's size is known.
void loadCameraProjection(const Camera& camera);
// Loads the projection every pick and drag computes for a window of this size
// (viewTransform), selects GL_MODELVIEW with the identity and sets the viewport to the window.
void loadWindowProjection(const Camera& camera, int width, int height);
