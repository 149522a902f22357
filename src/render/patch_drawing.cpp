#include "render/patch_drawing.h"

#include "render/clip_volume.h"
#include "render/mesh_draw_data.h"
#include "render/mesh_drawing.h"
#include "render/per_mesh_drawing.h"
#include "render/reference_mesh_drawing.h"
#include "render/sphere_cache.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

constexpr double kNetSphereRadius = 0.3;  // control points of the net

// True when the box around the control points, grown by the sphere radius, lies wholly
// outside the clip volume. The patch has all 16 points.
bool netOutsideClipVolume(const BezierPatch& patch) {
  Vec3 lo = *patch.controlGrid[0][0], hi = lo;
  for (const auto& row : patch.controlGrid)
    for (const Vec3* p : row) {
      lo = Vec3(std::min(lo.x, p->x), std::min(lo.y, p->y), std::min(lo.z, p->z));
      hi = Vec3(std::max(hi.x, p->x), std::max(hi.y, p->y), std::max(hi.z, p->z));
    }
  const float r = static_cast<float>(kNetSphereRadius);
  const Vec3 sphere(r, r, r);
  return boxOutsideClipVolume(lo - sphere, hi + sphere);
}

}  // namespace

void drawPatch(const BezierPatch& patch, const SurfaceDisplay& display) {
  drawMesh(patch.mesh, display);
  drawPatchNet(patch, display);
}

void drawPatchNet(const BezierPatch& patch, const SurfaceDisplay& display) {
  const auto& controlGrid = patch.controlGrid;
  if (!display.showControlPoints || !patch.hasAllControlPoints()) return;

  // A net that lies wholly outside the clip volume (the view, or a selection pass's pick
  // volume) can neither show nor be hit: send nothing, leaving the colour the net would
  // have left.
  if (netOutsideClipVolume(patch)) {
    glColor4f(1.0f, 1.0f, 1.0f, 0.4f);
    return;
  }

  // Control points.
  glColor4f(0.8f, 0.2f, 0.8f, 0.5f);
  for (const auto& row : controlGrid)
    for (const Vec3* p : row) {
      glPushMatrix();
      glTranslatef(p->x, p->y, p->z);
      drawSolidSphere(kNetSphereRadius, 8, 8);
      glPopMatrix();
    }

  // The 24 net edges, each once: a serpentine through the rows (12 row edges and the three
  // column edges at its turns), then the remaining column edges.
  auto at = [&controlGrid](int r, int c) {
    const Vec3* p = controlGrid[r][c];
    glVertex3f(p->x, p->y, p->z);
  };
  glColor4f(1.0f, 1.0f, 1.0f, 0.4f);
  glBegin(GL_LINE_STRIP);
  for (int c = 0; c <= 3; ++c) at(0, c);
  for (int c = 3; c >= 0; --c) at(1, c);
  for (int c = 0; c <= 3; ++c) at(2, c);
  for (int c = 3; c >= 0; --c) at(3, c);
  glEnd();
  glBegin(GL_LINES);
  at(0, 0); at(1, 0);
  at(2, 0); at(3, 0);
  glEnd();
  for (int c = 1; c <= 2; ++c) {
    glBegin(GL_LINE_STRIP);
    for (int r = 0; r <= 3; ++r) at(r, c);
    glEnd();
  }
  glBegin(GL_LINES);
  at(1, 3); at(2, 3);
  glEnd();
}

namespace {

// The patches of `patches` (each reached through `patchOf`) as one batch: all their meshes,
// each pass in one draw. With their control nets shown, or under PerMeshDrawing, one patch
// after another, each net right after its mesh: a translucent net blends over what was drawn
// before it, so drawing the nets after all meshes would change the picture wherever a net
// lies over a patch drawn after its own.
template <typename Patches, typename PatchOf>
void drawPatches(const Patches& patches, const PatchOf& patchOf, MeshBatch& batch,
                 const SurfaceDisplay& display) {
  if (display.showControlPoints || PerMeshDrawing::active() || ReferenceMeshDrawing::active()) {
    for (const auto& entry : patches) drawPatch(patchOf(entry), display);
    return;
  }
  batch.meshes.clear();
  for (const auto& entry : patches) batch.meshes.push_back(&patchOf(entry).mesh);
  drawMeshBatch(batch, display);
}

}  // namespace

void drawPatchObject(const PatchObject& object, const SurfaceDisplay& display) {
  drawPatches(object.patches, [](const auto& patch) -> const BezierPatch& { return *patch; },
              drawBatchOf(object), display);
}

void drawMorphedCopy(const MorphedCopy& copy, const SurfaceDisplay& display) {
  drawPatches(copy.patches,
              [](const MorphedPatch& morphed) -> const BezierPatch& { return morphed.patch; },
              drawBatchOf(copy), display);
}

void drawSelectedNetPoints(const std::vector<Vec3>& points) {
  if (points.empty()) return;
  glColor4f(1.0f, 0.85f, 0.1f, 0.9f);
  for (const Vec3& p : points) {
    glPushMatrix();
    glTranslatef(p.x, p.y, p.z);
    drawSolidSphere(2.0 * kNetSphereRadius, 10, 10);
    glPopMatrix();
  }
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
