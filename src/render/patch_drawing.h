#pragma once

#include <vector>

#include "geometry/surfaces/bezier_patch.h"
#include "geometry/objects/morphed_copy.h"
#include "geometry/objects/patch_object.h"
#include "geometry/objects/surface_display.h"

// Draws the mesh of a patch as `display` shows faces and edges and, when it shows control
// points, the 16 control points and the 24 net edges.
void drawPatch(const BezierPatch& patch, const SurfaceDisplay& display);
// Draws the patch's 16 control points and 24 net edges when `display` shows control points.
void drawPatchNet(const BezierPatch& patch, const SurfaceDisplay& display);
// Draws every patch of the object as `display` says (the scene's toggles and the object's
// highlight): all the patches' meshes, each pass in one draw for all of them (the object's
// MeshBatch, render/mesh_draw_data), then their nets; under a live PerMeshDrawing(true) or
// ReferenceMeshDrawing(true) one patch after another. Changes nothing but the drawing data
// render keeps.
void drawPatchObject(const PatchObject& object, const SurfaceDisplay& display);
// Draws every patch of the morphed copy as `display` says, as drawPatchObject does.
void drawMorphedCopy(const MorphedCopy& copy, const SurfaceDisplay& display);
// Draws a highlighted sphere, larger than a net point's, at each of `points` (the selected
// control points). Changes nothing.
void drawSelectedNetPoints(const std::vector<Vec3>& points);
