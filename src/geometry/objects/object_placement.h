#pragma once

#include "geometry/objects/patch_object.h"
#include "geometry/base/vec3.h"

// Where every object added in the object editing scene lands, away from the teapot
// assembled about the origin.
constexpr Vec3 kNewObjectCenter{-50.0f, 10.0f, 50.0f};

// The scene settings a newly added object takes on: the sample counts of its patches (2..30).
// How it is shown is the scene's display, not the object's.
struct PlacementSettings {
  int uSamples = 10;
  int vSamples = 10;
};

// Prepares an object that was just added: enlarges it ten times about its center, moves
// its center to kNewObjectCenter and re-tessellates every patch with the given sample counts.
void placeNewObject(PatchObject& object, const PlacementSettings& settings);
