/*
 * Scales and moves a new object's control points, then tessellates once from their final
 * positions.
 */
#include "geometry/objects/object_placement.h"

void placeNewObject(PatchObject& object, const PlacementSettings& settings) {
  object.scaleBy(10.0f, 10.0f, 10.0f);
  const Vec3 c = object.center;
  // Through the origin first, so the center lands exactly on the target.
  object.translate(-c.x, -c.y, -c.z);
  object.translate(kNewObjectCenter.x, kNewObjectCenter.y, kNewObjectCenter.z);
  object.setSamples(settings.uSamples, settings.vSamples);
}
