#pragma once

#include "geometry/view/camera.h"
#include "geometry/base/vec3.h"

// Where a camera stands and looks: eye position, yaw and pitch in degrees.
struct CameraPose {
  Vec3 position;
  float yaw = 0.0f;
  float pitch = 0.0f;
};

// The camera's current position, yaw and pitch.
CameraPose currentPose(const Camera& camera);

// Writes the pose into the camera's position, yaw and pitch (works while it is locked).
void placeCamera(Camera& camera, const CameraPose& pose);

// True when the camera is close enough to the pose to snap onto it: eye within 0.55 units
// and yaw and pitch each within 0.1 degrees.
bool flightArrived(const Camera& camera, const CameraPose& target);

// One timer tick of an animated flight towards `target`. On arrival the camera is placed on
// the target exactly and true is returned; otherwise the eye, yaw and pitch each move a tenth
// of the remaining way (yaw as a plain number, without wrapping) and false is returned.
bool stepFlight(Camera& camera, const CameraPose& target);
