#include "render/mesh_draw_data.h"

#include "render/draw_data_store.h"

#include <utility>

namespace {

// Frames of its drawer in a row that data stays unused before it goes: a mesh hidden for a
// moment (while its curve is edited) keeps its arrays.
constexpr std::uint64_t kKeepFrames = 120;

// The stores live as long as the process (never destroyed, so that no buffer object is
// released after the window's context has gone at exit).
DrawDataStore<TriangleMesh, MeshDrawData>& meshData() {
  static auto* store = new DrawDataStore<TriangleMesh, MeshDrawData>(kKeepFrames);
  return *store;
}

DrawDataStore<PatchObject, MeshBatch>& objectBatches() {
  static auto* store = new DrawDataStore<PatchObject, MeshBatch>(kKeepFrames);
  return *store;
}

DrawDataStore<MorphedCopy, MeshBatch>& copyBatches() {
  static auto* store = new DrawDataStore<MorphedCopy, MeshBatch>(kKeepFrames);
  return *store;
}

const MeshDrawData* heldNormals(const TriangleMesh& mesh) {
  const MeshDrawData* data = meshData().find(&mesh);
  if (!data || data->givenStamp == 0 || data->givenRevision != mesh.revision() ||
      data->givenNormals.size() != mesh.vertices.size()) {
    return nullptr;
  }
  return data;
}

}  // namespace

MeshDrawData& drawDataOf(const TriangleMesh& mesh) { return meshData().at(&mesh); }

MeshBatch& drawBatchOf(const PatchObject& object) { return objectBatches().at(&object); }

MeshBatch& drawBatchOf(const MorphedCopy& copy) { return copyBatches().at(&copy); }

void setSmoothNormals(const TriangleMesh& mesh, std::vector<Vec3> normals) {
  static std::uint64_t lastStamp = 0;
  MeshDrawData& data = drawDataOf(mesh);
  data.givenNormals = std::move(normals);
  data.givenRevision = mesh.revision();
  data.givenStamp = ++lastStamp;
}

const std::vector<Vec3>* smoothNormals(const TriangleMesh& mesh) {
  const MeshDrawData* data = heldNormals(mesh);
  return data ? &data->givenNormals : nullptr;
}

std::uint64_t smoothNormalsStamp(const TriangleMesh& mesh) {
  const MeshDrawData* data = heldNormals(mesh);
  return data ? data->givenStamp : 0;
}

std::uint64_t drawCacheBuilds(const TriangleMesh& mesh) {
  const MeshDrawData* data = meshData().find(&mesh);
  return data ? data->cache.buildCount() : 0;
}

void forgetUnusedDrawData(std::size_t drawer) {
  meshData().endFrame(drawer);
  objectBatches().endFrame(drawer);
  copyBatches().endFrame(drawer);
}
