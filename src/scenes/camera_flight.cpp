/*
 * Moves a camera to a target pose one tick at a time. Repeated calls to stepFlightTowards shrink
 * the remaining distance and angles until flightArrived accepts them; the camera is then put
 * exactly on the target and true is returned.
 */
#include "scenes/camera_flight.h"

#include <cmath>

FlightPose currentPose(const Camera& camera) {
  return {camera.position.x, camera.position.y, camera.position.z, camera.yaw, camera.pitch};
}

void placeCamera(Camera& camera, const FlightPose& pose) {
  camera.position = Vec3(pose.x, pose.y, pose.z);
  camera.yaw = pose.yaw;
  camera.pitch = pose.pitch;
}

bool flightArrived(const Camera& camera, const FlightPose& target) {
  const float dx = target.x - camera.position.x;
  const float dy = target.y - camera.position.y;
  const float dz = target.z - camera.position.z;
  const float distance = std::sqrt(dx * dx + dy * dy + dz * dz);
  // Easing by tenths only approaches the target, so arrival needs tolerances: 10 units become 9,
  // then 8.1, until less than 0.55 is left.
  return distance < 0.55f && std::fabs(target.yaw - camera.yaw) < 0.1f &&
         std::fabs(target.pitch - camera.pitch) < 0.1f;
}

bool stepFlightTowards(Camera& camera, const FlightPose& target) {
  if (flightArrived(camera, target)) {
    placeCamera(camera, target);
    return true;
  }
  // Ease in: every tick covers a tenth of what is left.
  camera.position.x += (target.x - camera.position.x) / 10.0f;
  camera.position.y += (target.y - camera.position.y) / 10.0f;
  camera.position.z += (target.z - camera.position.z) / 10.0f;
  camera.yaw += (target.yaw - camera.yaw) / 10.0f;
  camera.pitch += (target.pitch - camera.pitch) / 10.0f;
  return false;
}
