/*
 * Flies a camera to a pose in ticks: a caller repeats stepFlight with the same target until it
 * returns true, and flightArrived decides on each tick whether to ease or to snap through
 * placeCamera.
 */
#include "geometry/view/camera_flight.h"

#include <cmath>

CameraPose currentPose(const Camera& camera) { return {camera.position, camera.yaw, camera.pitch}; }

void placeCamera(Camera& camera, const CameraPose& pose) {
  camera.position = pose.position;
  camera.yaw = pose.yaw;
  camera.pitch = pose.pitch;
}

bool flightArrived(const Camera& camera, const CameraPose& target) {
  const float distance = length(target.position - camera.position);
  return distance < 0.55f && std::fabs(target.yaw - camera.yaw) < 0.1f &&
         std::fabs(target.pitch - camera.pitch) < 0.1f;
}

bool stepFlight(Camera& camera, const CameraPose& target) {
  // Tested before moving, because tenths alone only approach the target: 100 units shrink to 90,
  // then 81, and the snap ends it.
  if (flightArrived(camera, target)) {
    placeCamera(camera, target);
    return true;
  }
  // Ease in: every tick covers a tenth of what is left.
  camera.position.x += (target.position.x - camera.position.x) / 10.0f;
  camera.position.y += (target.position.y - camera.position.y) / 10.0f;
  camera.position.z += (target.position.z - camera.position.z) / 10.0f;
  camera.yaw += (target.yaw - camera.yaw) / 10.0f;
  camera.pitch += (target.pitch - camera.pitch) / 10.0f;
  return false;
}
