#pragma once

#include "render/mesh_batch.h"
#include "render/mesh_draw_cache.h"
#include "geometry/meshes/mesh_face.h"
#include "geometry/objects/surface_display.h"
#include "geometry/meshes/triangle_mesh.h"

// Draws one face as `display` says, the plain reference drawing: edge loop (unlit) when it
// shows edges, then when it shows faces the front side blue and the back side orange-brown,
// each by its own culling pass, pushed back by a polygon offset when the edge loop is drawn;
// lighter when selected. Leaves lighting enabled.
void drawMeshFace(const MeshFace& face, const SurfaceDisplay& display);

// Draws every complete face of the mesh as `display` says: the same picture as drawing every
// face with drawMeshFace under that display, sent in batched passes (edges, front sides, back
// sides) from vertex arrays rebuilt only after a change of the mesh. The arrays hold every
// face, so a change of display sends the same arrays differently and rebuilds nothing. A mesh
// wholly outside the clip volume (the view, or in a selection pass the pick volume) sends
// nothing, since it could neither show nor be hit. Shades smoothly while a MeshShading(true)
// is alive. Leaves lighting on and culling off.
void drawMesh(const TriangleMesh& mesh, const SurfaceDisplay& display);
// Draws the meshes listed in `batch.meshes` as `display` says, as drawMesh(mesh, display) of
// each in turn would, but each pass in one draw for all of them (the batch builds one set of
// arrays from all of them once per change of any). A mesh that lies wholly outside the clip
// volume sends nothing, as drawMesh of it would not: its faces and edges are left out of the
// lists the passes send (sorted again only when the view or the meshes in it change). Under a
// live ReferenceMeshDrawing or PerMeshDrawing(true), draws each mesh on its own instead.
void drawMeshBatch(MeshBatch& batch, const SurfaceDisplay& display);

// Sends a built cache: the front sides and the back sides of the filled faces in two culled
// passes, each with only the faces that show that side from the eye where the matrices allow
// telling, then each shared edge once (under a live ReferenceMeshDrawing, the three passes of
// drawMeshDrawCacheThreePasses instead); the picture of the three passes except where an edge
// and a face reach exactly the same depth. Leaves the state leaveMeshDrawCacheState sets.
// What the display's flags show, in their colours.
void drawMeshDrawCache(const MeshDrawCache& cache, const SurfaceDisplay& display);
// Sends a built cache in the three passes of the face-by-face picture: all edge loops, all
// front sides with back faces culled, all back sides with front faces culled and reversed
// normals, each in face order.
void drawMeshDrawCacheThreePasses(const MeshDrawCache& cache, const SurfaceDisplay& display);
// Sets the state the passes leave behind without drawing anything: lighting on; after
// filled faces culling off, the cull face GL_FRONT, the colour of the last back side and
// its normal; after edges only, the colour of the last edge loop. Nothing for a mesh
// without complete faces.
void leaveMeshDrawCacheState(const MeshDrawCache& cache, const SurfaceDisplay& display);
// True when the box around every vertex of the cache lies wholly outside the clip volume of
// the current projection and modelview matrices (boxOutsideClipVolume), so that nothing drawn
// could reach the window or give a selection hit. False when unsure.
bool meshDrawCacheOutsideClipVolume(const MeshDrawCache& cache);
