#pragma once

#include "geometry/bezier_patch.h"
#include "geometry/patch_object.h"

// Draws the mesh of a patch and, when showControlNet, the control points and the 24 net edges.
void drawPatch(const BezierPatch& patch);
// Draws every patch of the object's drawn list. Changes nothing.
void drawPatchObject(const PatchObject& object);
