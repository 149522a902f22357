#pragma once

#include "geometry/bezier_patch.h"
#include "geometry/morphed_copy.h"
#include "geometry/patch_object.h"

// Draws the mesh of a patch and, when showControlNet, the control points and the 24 net edges.
void drawPatch(const BezierPatch& patch);
// Draws every patch of the object. Changes nothing.
void drawPatchObject(const PatchObject& object);
// Draws every patch of the morphed copy. Changes nothing.
void drawMorphedCopy(const MorphedCopy& copy);
