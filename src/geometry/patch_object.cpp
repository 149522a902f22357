#include "geometry/patch_object.h"

#include "geometry/parallel_each.h"
#include "geometry/pointer_drag.h"
#include "geometry/view_transform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBoxStart = 1000000.0f;

// Grows [lo, hi] per axis to include p.
void includeInBox(const Vec3& p, Vec3& lo, Vec3& hi) {
  lo.x = std::min(lo.x, p.x);
  lo.y = std::min(lo.y, p.y);
  lo.z = std::min(lo.z, p.z);
  hi.x = std::max(hi.x, p.x);
  hi.y = std::max(hi.y, p.y);
  hi.z = std::max(hi.z, p.z);
}

// The spot of the horizontal plane y = planeY under window pixel (xp, yb), yb from the
// bottom, with the camera's matrices in a window of width x height pixels; empty when the
// pointer ray cannot reach the plane.
std::optional<Vec3> horizontalPlaneUnderPointer(const Camera& camera, float planeY, int xp, int yb,
                                                int width, int height) {
  const ViewTransform transform = viewTransform(camera, width, height);
  const std::optional<DVec3> hit = intersectAxisPlane(pointerRay(transform, xp, yb), 1, planeY);
  if (!hit) return std::nullopt;
  const Vec3 q(static_cast<float>(hit->x), planeY, static_cast<float>(hit->z));
  if (!isFinite(q)) return std::nullopt;
  return q;
}

}  // namespace

// ---- Construction ----------------------------------------------------------------------

PatchObject::PatchObject(const std::vector<Vec3>& filePoints,
                         const std::vector<std::array<int, 16>>& patchIndices, Camera& camera_)
    : camera(camera_) {
  bool indicesValid = true;
  for (const auto& indices : patchIndices)
    for (const int index : indices)
      indicesValid = indicesValid && index >= 0 && static_cast<std::size_t>(index) < filePoints.size();
  // The store keeps the points the patches name, each once and in the order first named;
  // patches naming one index share that point. Points no patch names are left out.
  std::vector<Vec3*> stored(filePoints.size(), nullptr);
  for (const auto& indices : indicesValid ? patchIndices : std::vector<std::array<int, 16>>{}) {
    std::array<Vec3*, 16> grid{};
    for (int k = 0; k < 16; ++k) {
      Vec3*& point = stored[static_cast<std::size_t>(indices[k])];
      if (point) {
        pointsShared = true;
      } else {
        point = &points.emplace_back(filePoints[static_cast<std::size_t>(indices[k])]);
      }
      grid[k] = point;
    }
    patches.push_back(std::make_unique<BezierPatch>(grid));
  }
  computeCenter();
  initialise();
}

PatchObject::PatchObject(Camera& camera_) : camera(camera_) {
  computeCenter();
  initialise();
}

PatchObject::PatchObject(const std::array<Vec3, 16>& patchPoints, Camera& camera_)
    : camera(camera_) {
  addPatch(patchPoints);
  computeCenter();
  initialise();
}

void PatchObject::initialise() {
  showControlPoints = false;
  showFaces = true;
  showEdges = false;
  xzChannel = DragChannelXZ{};
  yChannel = DragChannelY{};
  highlighted = false;
  boundsMin = Vec3(kBoxStart, kBoxStart, kBoxStart);
  boundsMax = Vec3(-kBoxStart, -kBoxStart, -kBoxStart);
  computeBounds();
}

void PatchObject::addPatch(const std::array<Vec3, 16>& patchPoints) {
  std::array<Vec3*, 16> grid{};
  for (int k = 0; k < 16; ++k) grid[k] = &points.emplace_back(patchPoints[k]);
  patches.push_back(std::make_unique<BezierPatch>(grid));
}

// ---- Bookkeeping -----------------------------------------------------------------------

void PatchObject::computeCenter() {
  Vec3 lo, hi;
  if (!controlPointBox(lo, hi)) {
    center = Vec3();
    return;
  }
  center = lo + (hi - lo) * 0.5f;
  // A box wider than the float range overflows hi - lo; halving first cannot.
  if (!isFinite(center)) center = lo * 0.5f + hi * 0.5f;
}

void PatchObject::computeBounds() {
  if (!controlPointBox(boundsMin, boundsMax)) {
    boundsMin = Vec3(kBoxStart, kBoxStart, kBoxStart);
    boundsMax = Vec3(-kBoxStart, -kBoxStart, -kBoxStart);
  }
}

bool PatchObject::controlPointBox(Vec3& lo, Vec3& hi) const {
  if (points.empty()) return false;
  // Seeded with a real point rather than a fixed +-1000000 box, so that an object lying
  // wholly beyond that range still gets its true box.
  lo = hi = points.front();
  for (const Vec3& p : points) includeInBox(p, lo, hi);
  return true;
}

void PatchObject::tessellatePatches() {
  // Each patch writes only its own mesh and reads the object's control points; below some
  // thousands of samples in all, starting threads would cost more than they save.
  std::size_t samples = 0;
  for (const auto& patch : patches) {
    samples += static_cast<std::size_t>(std::max(patch->uSamples, 2)) *
               static_cast<std::size_t>(std::max(patch->vSamples, 2));
  }
  constexpr std::size_t kParallelSamples = 8192;
  if (samples < kParallelSamples) {
    for (auto& patch : patches) patch->tessellate();
    return;
  }
  parallelEach(patches.size(), [this](std::size_t p) { patches[p]->tessellate(); });
}

void PatchObject::retessellate() {
  tessellatePatches();
  computeBounds();
}

void PatchObject::setUSamples(int n) {
  for (auto& patch : patches) patch->uSamples = std::max(n, 2);
  tessellatePatches();
}

void PatchObject::setVSamples(int n) {
  for (auto& patch : patches) patch->vSamples = std::max(n, 2);
  tessellatePatches();
}

void PatchObject::setSamples(int u, int v) {
  for (auto& patch : patches) {
    patch->uSamples = std::max(u, 2);
    patch->vSamples = std::max(v, 2);
  }
  tessellatePatches();
}

SurfaceDisplay PatchObject::display() const {
  SurfaceDisplay shown;
  shown.showFaces = showFaces;
  shown.showEdges = showEdges;
  shown.showControlPoints = showControlPoints;
  shown.selected = highlighted;
  return shown;
}

// ---- Drawing and the mesh view ---------------------------------------------------------

int PatchObject::vertexCount() const {
  int count = 0;
  for (const auto& patch : patches) count += patch->mesh.vertexCount();
  return count;
}

int PatchObject::faceCount() const {
  int count = 0;
  for (const auto& patch : patches) count += patch->mesh.faceCount();
  return count;
}

std::optional<MeshVertex> PatchObject::vertexAt(int k) const {
  if (k < 0) return std::nullopt;
  int offset = 0;
  for (const auto& patch : patches) {
    const int n = patch->mesh.vertexCount();
    if (k < offset + n) {
      MeshVertex copy = patch->mesh.vertices[k - offset];
      copy.index += offset;
      return copy;
    }
    offset += n;
  }
  return std::nullopt;
}

std::optional<FaceCopy> PatchObject::faceAt(int k) const {
  if (k < 0) return std::nullopt;
  int vertexOffset = 0;
  int faceOffset = 0;
  for (const auto& patch : patches) {
    const int n = patch->mesh.faceCount();
    if (k < faceOffset + n) {
      const MeshFace& face = patch->mesh.faces[k - faceOffset];
      FaceCopy copy;
      for (int c = 0; c < 3; ++c) {
        copy.corners[c] = *face.corners[c];
        copy.corners[c].index += vertexOffset;
      }
      copy.normal = face.normal;
      copy.showEdges = showEdges;
      copy.showFace = showFaces;
      copy.selected = highlighted;
      return copy;
    }
    faceOffset += n;
    vertexOffset += patch->mesh.vertexCount();
  }
  return std::nullopt;
}

std::vector<const TriangleMesh*> PatchObject::drawnMeshes() const {
  std::vector<const TriangleMesh*> meshes;
  for (const auto& patch : patches) meshes.push_back(&patch->mesh);
  return meshes;
}

// ---- Affine transformations ------------------------------------------------------------

void PatchObject::unsharePoints() {
  if (!pointsShared) return;
  // A fresh store of 16 points per patch, in patch and control point order; the shared
  // points go with the old one.
  std::deque<Vec3> own;
  for (auto& patch : patches) {
    for (int k = 0; k < 16; ++k) {
      Vec3* point = patch->controlPoint(k / 4, k % 4);
      patch->setControlPoint(k / 4, k % 4, &own.emplace_back(*point));
    }
  }
  points.swap(own);
  pointsShared = false;
}

template <typename Map>
void PatchObject::remapPoints(const Map& map) {
  unsharePoints();
  for (Vec3& p : points) p = map(p);
}

void PatchObject::translate(float dx, float dy, float dz) {
  const Vec3 d(dx, dy, dz);
  center += d;
  remapPoints([&d](const Vec3& p) { return p + d; });
}

void PatchObject::scaleBy(float sx, float sy, float sz) {
  if (sx == 0.0f || sy == 0.0f || sz == 0.0f) return;
  // About the center: move it to the origin, scale, move back. Done in one pass with
  // the same float steps as three separate ones.
  const Vec3 c = center;
  center = (center + (-c)) + c;
  remapPoints([&c, sx, sy, sz](const Vec3& p) {
    const Vec3 q = p + (-c);
    return Vec3(sx * q.x, sy * q.y, sz * q.z) + c;
  });
}

void PatchObject::rotateX(float angle) {
  const double a = dragRadians(angle);
  const double cosA = std::cos(a);
  const double sinA = std::sin(a);
  const Vec3 c = center;
  center = (center + (-c)) + c;
  remapPoints([&c, cosA, sinA](const Vec3& p) {
    const Vec3 q = p + (-c);
    const Vec3 r(q.x, static_cast<float>(q.y * cosA + q.z * sinA),
                 static_cast<float>(q.z * cosA - q.y * sinA));
    return r + c;
  });
}

void PatchObject::rotateY(float angle) {
  const double a = dragRadians(angle);
  const double cosA = std::cos(a);
  const double sinA = std::sin(a);
  const Vec3 c = center;
  center = (center + (-c)) + c;
  remapPoints([&c, cosA, sinA](const Vec3& p) {
    const Vec3 q = p + (-c);
    const Vec3 r(static_cast<float>(q.x * cosA - q.z * sinA), q.y,
                 static_cast<float>(q.x * sinA + q.z * cosA));
    return r + c;
  });
}

// ---- Pointer drags ---------------------------------------------------------------------

void PatchObject::beginDragXZ(float px, float py, int width, int height) {
  xzChannel.startPointer[0] = static_cast<int>(px);
  xzChannel.startPointer[1] = static_cast<int>(height - py);
  xzChannel.startCenter[0] = center.x;
  xzChannel.startCenter[1] = center.z;
  xzChannel.active = true;
  xzChannel.grabbed = false;
  tryGrabXZ(width, height);
}

bool PatchObject::tryGrabXZ(int width, int height) {
  if (xzChannel.grabbed) return true;
  const auto q = horizontalPlaneUnderPointer(camera, center.y, xzChannel.startPointer[0],
                                             xzChannel.startPointer[1], width, height);
  if (!q) return false;
  xzChannel.grab[0] = q->x;
  xzChannel.grab[1] = q->z;
  xzChannel.grabbed = true;
  return true;
}

void PatchObject::dragXZ(int x, int y, int width, int height) {
  if (!xzChannel.active || !tryGrabXZ(width, height)) return;
  const auto q = horizontalPlaneUnderPointer(camera, center.y, x, height - y, width, height);
  if (!q) return;  // the ray misses the plane: this step moves nothing
  const float newX = q->x - xzChannel.grab[0] + xzChannel.startCenter[0];
  const float newZ = q->z - xzChannel.grab[1] + xzChannel.startCenter[1];
  moveCenterTo(Vec3(newX, center.y, newZ));
}

void PatchObject::beginDragY(float px, float py, int width, int height) {
  yChannel.startPointer[0] = static_cast<int>(px);
  yChannel.startPointer[1] = static_cast<int>(height - py);
  yChannel.startCenter[0] = center.x;
  yChannel.startCenter[1] = center.y;
  yChannel.active = true;
  yChannel.grabbed = false;
  tryGrabY(width, height);
}

bool PatchObject::tryGrabY(int width, int height) {
  if (yChannel.grabbed) return true;
  const std::optional<float> h = heightOnFacingPlane(viewTransform(camera, width, height), camera.yaw,
                                                     center, yChannel.startPointer[0],
                                                     yChannel.startPointer[1]);
  if (!h) return false;
  yChannel.grab = *h;
  yChannel.grabbed = true;
  return true;
}

void PatchObject::dragY(int x, int y, int width, int height) {
  if (!yChannel.active || !tryGrabY(width, height)) return;
  const std::optional<float> h =
      heightOnFacingPlane(viewTransform(camera, width, height), camera.yaw, center, x, height - y);
  if (!h) return;  // the ray runs parallel to the plane: this step moves nothing
  const float newY = *h - yChannel.grab + yChannel.startCenter[1];
  moveCenterTo(Vec3(center.x, newY, center.z));
}

void PatchObject::endDrags() {
  xzChannel = DragChannelXZ{};
  yChannel = DragChannelY{};
}

void PatchObject::moveCenterTo(const Vec3& target) {
  // Never let a drag give a point or the center a non-finite value.
  const Vec3 c = center;
  if (!isFinite(target)) return;
  for (const Vec3& p : points) {
    if (!isFinite((p + (-c)) + target)) return;
  }
  translate(-c.x, -c.y, -c.z);
  translate(target.x, target.y, target.z);
}
