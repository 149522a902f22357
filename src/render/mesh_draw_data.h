#pragma once

#include "geometry/objects/morphed_copy.h"
#include "geometry/objects/patch_object.h"
#include "geometry/meshes/triangle_mesh.h"
#include "geometry/base/vec3.h"
#include "render/mesh_batch.h"
#include "render/mesh_draw_cache.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// What drawing keeps for one mesh between frames: the arrays its draws send and the normals
// its owner handed it for smooth shading. Kept by render (render/draw_data_store.h), keyed by
// the mesh, so that the mesh itself holds only geometry; drawing on the one GLUT thread.
struct MeshDrawData {
  MeshDrawCache cache;               // the arrays draw sends, for some revision
  std::vector<Vec3> givenNormals;    // from setSmoothNormals
  std::uint64_t givenRevision = 0;   // the mesh revision they were given for
  std::uint64_t givenStamp = 0;      // names the call that gave them, 0 before the first
};

// The drawing data of `mesh`, made empty at its first draw.
MeshDrawData& drawDataOf(const TriangleMesh& mesh);
// The batch the patches of `object` (or of the morphed copy) are drawn from as one.
MeshBatch& drawBatchOf(const PatchObject& object);
MeshBatch& drawBatchOf(const MorphedCopy& copy);

// Hands `mesh` normals for smooth shading, one per vertex, worked out by its owner (for
// example blended with neighbouring meshes across their seams). They hold for the mesh's
// current revision only: after any change its draws work out normals from the mesh alone.
void setSmoothNormals(const TriangleMesh& mesh, std::vector<Vec3> normals);
// The normals given by setSmoothNormals while they hold (same revision, one per vertex),
// otherwise nullptr.
const std::vector<Vec3>* smoothNormals(const TriangleMesh& mesh);
// The number naming the normals smoothNormals gives now (0 when it gives none): it changes
// with every setSmoothNormals.
std::uint64_t smoothNormalsStamp(const TriangleMesh& mesh);
// Times the draw arrays of `mesh` were built: a draw after a change of the mesh builds them, a
// draw under another display does not.
std::uint64_t drawCacheBuilds(const TriangleMesh& mesh);

// Called once a frame, after drawing it, with the number of what drew it (the scene shown):
// drops the drawing data of that drawer that none of its last few frames used (what
// destroyed meshes and objects left behind). What other drawers used last is kept.
void forgetUnusedDrawData(std::size_t drawer);
