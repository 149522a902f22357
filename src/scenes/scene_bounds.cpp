/*
 * Flattens what a scene currently shows into one list of positions for framing the view. Each
 * scene function starts an empty vector and passes it through the append helpers, which copy
 * positions and never clear or deduplicate. Nothing is cached, so the result reflects the meshes
 * as last built.
 */
#include "scenes/scene_bounds.h"

namespace {

void addMesh(std::vector<Vec3>& out, const TriangleMesh& mesh) {
  for (const MeshVertex& v : mesh.vertices) out.push_back(v.position);
}

void addPoints(std::vector<Vec3>& out, const ControlPointList& points) {
  for (const auto& point : points) out.push_back(point->position);
}

// The drawn meshes of an object and, while its control nets are shown, their points.
void addObject(std::vector<Vec3>& out, const PatchObject& object) {
  for (const TriangleMesh* mesh : object.drawnMeshes()) addMesh(out, *mesh);
  if (!object.showControlPoints) return;
  for (const auto& patch : object.patches) {
    // Walks the 4 by 4 net row by row: k = 6 asks for row 1, column 2. Null entries are skipped.
    for (int k = 0; k < 16; ++k) {
      if (const Vec3* p = patch->controlPoint(k / 4, k % 4)) out.push_back(*p);
    }
  }
}

// The meshes of a morphed copy and, while its control nets are shown, their points.
void addMorphed(std::vector<Vec3>& out, const MorphedCopy& copy, bool showControlPoints) {
  for (const TriangleMesh* mesh : copy.meshes()) addMesh(out, *mesh);
  if (!showControlPoints) return;
  for (const MorphedPatch& morphed : copy.patches) out.insert(out.end(), morphed.points.begin(), morphed.points.end());
}

}  // namespace

std::vector<Vec3> revolutionBounds(const RevolutionScene& scene) {
  std::vector<Vec3> out;
  addPoints(out, scene.controlPoints);
  if (!scene.editing) addMesh(out, scene.mesh);
  return out;
}

std::vector<Vec3> coonsBounds(const CoonsScene& scene) {
  std::vector<Vec3> out;
  addPoints(out, scene.points);
  // Unlike the revolution scene, an open editor still counts the surface while its button is
  // pressed.
  if (!scene.editing() || scene.showSurfaceButton.pressed) addMesh(out, scene.mesh);
  return out;
}

std::vector<Vec3> objectBounds(const ObjectEditScene& scene) {
  std::vector<Vec3> out;
  // With no objects the result is empty, which callers must handle.
  for (const auto& object : scene.objects) addObject(out, *object);
  return out;
}

std::vector<Vec3> morphBounds(const MorphScene& scene) {
  std::vector<Vec3> out;
  addPoints(out, scene.morphPoints);
  addMorphed(out, scene.morphed, scene.controlPointsButton.pressed);
  return out;
}
