// Each scene's surfaces in closed form (Scene::exactSurfaces): the control points the scene
// draws its surfaces from, taken as they are, so that a CAD file holds the same surfaces.

#include "geometry/surfaces/coons_bezier_pieces.h"
#include "geometry/exact/exact_bodies.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

#include <algorithm>

ExactSurfaces RevolutionScene::exactSurfaces() const {
  // The sweep's own guards: what it leaves empty has nothing to write either.
  if (mesh.vertices.empty() || rotationAngle <= 0) return {};
  ExactBody body;
  body.name = "Surface of revolution";
  body.revolution = revolvedProfileOf(*curve, axisStart->position, axisEnd->position,
                                      std::min(rotationAngle, 360));
  return {{body}};
}

ExactSurfaces CoonsScene::exactSurfaces() const {
  ExactBody body;
  body.name = "Coons surface";
  body.patches = coonsBezierPieces({bottomCurve, topCurve, rightCurve, leftCurve});
  if (body.patches.empty()) return {};
  return {{body}};
}

ExactSurfaces ObjectEditScene::exactSurfaces() const {
  // One body per object that has patches, named after what it is.
  std::vector<std::string> names;
  const std::vector<const PatchObject*> shown = writtenObjects(names);
  ExactSurfaces surfaces;
  for (size_t k = 0; k < shown.size(); ++k) {
    ExactBody body;
    body.name = names[k];
    for (const auto& patch : shown[k]->patches)
      if (std::optional<BicubicBezier> bicubic = bicubicOf(*patch)) body.patches.push_back(*bicubic);
    surfaces.bodies.push_back(std::move(body));
  }
  return surfaces;
}

std::vector<const PatchObject*> ObjectEditScene::writtenObjects(std::vector<std::string>& names) const {
  std::vector<const PatchObject*> shown;
  std::vector<std::string> kinds;
  for (const auto& object : objects) {
    if (object->patches.empty()) continue;
    shown.push_back(object.get());
    kinds.push_back(object->name);
  }
  names = bodyNames(kinds);
  return shown;
}

ExactSurfaces MorphScene::exactSurfaces() const {
  // The morphed patches, whose control points the trilinear map has moved.
  ExactBody body;
  body.name = teapot && !teapot->name.empty() ? teapot->name : "Morphed teapot";
  for (const MorphedPatch& patch : morphed.patches) body.patches.push_back(bicubicOf(patch.points));
  if (body.patches.empty()) return {};
  return {{body}};
}
