/*
 * Decides before a draw whether the combined arrays still match the listed meshes and, if not,
 * whether to remake them at once or on a worker. `prepare` first takes a running build, then
 * compares the meshes with the stored notes. `sources` describes the arrays in `combined`,
 * `building` those a worker was started on.
 */
#include "render/mesh_batch.h"

#include "render/mesh_draw_data.h"

bool MeshBatch::Source::operator==(const Source& other) const {
  return mesh == other.mesh && revision == other.revision && vertexCount == other.vertexCount &&
         faceCount == other.faceCount && given == other.given && givenStamp == other.givenStamp;
}

MeshBatch::Source MeshBatch::sourceOf(const TriangleMesh& mesh, bool smooth) {
  Source source{&mesh, mesh.revision(), mesh.vertices.size(), mesh.faces.size(), nullptr, 0};
  // Flat shading keeps null and 0 here, so a change of given normals alone does not make a flat
  // batch stale.
  if (smooth) {
    source.given = smoothNormals(mesh);
    source.givenStamp = smoothNormalsStamp(mesh);
  }
  return source;
}

bool MeshBatch::isCurrent(bool smooth) const {
  if (!built || builtSmooth != smooth || sources.size() != meshes.size()) return false;
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    if (!(sourceOf(*meshes[i], smooth) == sources[i])) return false;
  }
  return true;
}

void MeshBatch::noteMeshes(bool smooth, std::vector<Source>& into) {
  into.clear();
  parts.clear();
  for (const TriangleMesh* mesh : meshes) {
    into.push_back(sourceOf(*mesh, smooth));
    parts.push_back(MeshDrawCache::Part{&mesh->vertices, &mesh->faces, into.back().given});
  }
}

void MeshBatch::rebuild(bool smooth) {
  noteMeshes(smooth, sources);
  combined.buildParts(parts, smooth);
  built = true;
  builtSmooth = smooth;
}

bool MeshBatch::mayBuildInBackground(bool smooth) const {
  if (!backgroundBatchBuildsAllowed() || !built || builtSmooth != smooth ||
      sources.size() != meshes.size()) {
    return false;
  }
  std::size_t faces = 0;
  for (std::size_t i = 0; i < meshes.size(); ++i) {
    // Only the address is compared: a changed revision is what the background build is for.
    if (sources[i].mesh != meshes[i]) return false;
    faces += meshes[i]->faces.size();
  }
  return faces >= kBackgroundBuildFaces;
}

void MeshBatch::startBackgroundBuild(bool smooth) {
  noteMeshes(smooth, building);
  MeshDrawCache storage;  // the arrays the last background build left, reused
  if (background) storage.swapArrays(background->arrays());
  background = std::make_shared<BackgroundBatchBuild>(parts, smooth, std::move(storage));
  buildingSmooth = smooth;
  backgroundRunning = true;
  BackgroundBatchBuild::start(background);
}

void MeshBatch::takeBackgroundBuild() {
  background->finish();
  combined.swapArrays(background->arrays());
  // The notes move with the arrays; otherwise `isCurrent` would judge the new arrays by what the
  // old ones were made from.
  sources.swap(building);
  built = true;
  builtSmooth = buildingSmooth;
  backgroundRunning = false;
}

void MeshBatch::prepare(bool smooth) {
  // Taken before the check because the meshes may have changed again since the build started; then
  // another build follows.
  if (backgroundRunning) takeBackgroundBuild();
  if (isCurrent(smooth)) {
    background.reset();
    return;
  }
  if (mayBuildInBackground(smooth)) {
    startBackgroundBuild(smooth);
    return;
  }
  background.reset();
  rebuild(smooth);
}
