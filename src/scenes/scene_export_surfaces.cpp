// Each scene's surfaces as the mesh exports write them (Scene::exportSurfaces): the drawn
// meshes (a revolution's closed where the drawn one leaves its gap), named as the scene's STEP
// bodies are, with the exact normal of the surface at every vertex.

#include "geometry/meshes/mesh_snapshot.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

std::vector<ExportObject> Scene::exportSurfaces() const {
  std::vector<ExportObject> out;
  for (const MeshSnapshot& mesh : snapshotsOf(exportObjects())) out.push_back({"", mesh, {}, {}});
  return out;
}

std::vector<ExportObject> RevolutionScene::exportSurfaces() const {
  if (mesh.vertices.empty()) return {};
  // The settings and axis the drawn mesh was swept with, closed or ended at the exact angle.
  return {revolutionExportObject("Surface of revolution", *curve, sweptAxis[0], sweptAxis[1], sweptWith)};
}

std::vector<ExportObject> CoonsScene::exportSurfaces() const {
  const CompositeCurve bottom = builtCurve(BoundaryCurve::Bottom), top = builtCurve(BoundaryCurve::Top);
  const CompositeCurve right = builtCurve(BoundaryCurve::Right), left = builtCurve(BoundaryCurve::Left);
  return {coonsExportObject("Coons surface", mesh, CoonsBoundary{bottom, top, right, left}, builtUSamples,
                            builtVSamples)};
}

std::vector<ExportObject> ObjectEditScene::exportSurfaces() const {
  // Every object that has patches, named as exactSurfaces names its body.
  std::vector<std::string> names;
  const std::vector<const PatchObject*> shown = writtenObjects(names);
  std::vector<ExportObject> out;
  for (std::size_t k = 0; k < shown.size(); ++k) {
    std::vector<const BezierPatch*> patches;
    for (const auto& patch : shown[k]->patches) patches.push_back(patch.get());
    out.push_back(patchesExportObject(names[k], patches));
  }
  return out;
}

std::vector<ExportObject> MorphScene::exportSurfaces() const {
  std::vector<const BezierPatch*> patches;
  for (const MorphedPatch& patch : morphed.patches) patches.push_back(&patch.patch);
  if (patches.empty()) return {};
  return {patchesExportObject(teapot && !teapot->name.empty() ? teapot->name : "Morphed teapot", patches)};
}
