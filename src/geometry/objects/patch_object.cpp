#include "geometry/objects/patch_object.h"

#include "geometry/base/model_bounds.h"
#include "geometry/base/parallel_each.h"
#include "geometry/editing/pointer_drag.h"
#include "geometry/view/view_transform.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBoxStart = 1000000.0f;

// Coordinate `axis` (0 x, 1 y, 2 z) of p.
float& axisOf(Vec3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }
float axisOf(const Vec3& p, int axis) { return axis == 0 ? p.x : axis == 1 ? p.y : p.z; }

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

template <typename Map>
bool PatchObject::remapWithinBounds(const Map& map, int axis) {
  // Every point where the map takes it, checked before any is moved: a step that would carry
  // one beyond the model's range, or shrink the object along `axis` below its smallest
  // extent, is refused whole.
  Vec3 lo;
  Vec3 hi;
  const bool any = controlPointBox(lo, hi);
  Vec3 newLo;
  Vec3 newHi;
  bool first = true;
  bool fits = true;
  for (const Vec3& p : points) {
    const Vec3 q = map(p);
    if (!withinModelRange(q)) {
      fits = false;
      break;
    }
    if (first) newLo = newHi = q;
    first = false;
    includeInBox(q, newLo, newHi);
  }
  if (fits && any && axis >= 0) {
    const float before = axisOf(hi, axis) - axisOf(lo, axis);
    const float after = axisOf(newHi, axis) - axisOf(newLo, axis);
    fits = !(after < before && after < kMinObjectExtent);
  }
  heldAtBound = !fits;
  if (fits) remapPoints(map);
  return fits;
}

void PatchObject::translate(float dx, float dy, float dz) {
  const Vec3 d(dx, dy, dz);
  center += d;
  remapPoints([&d](const Vec3& p) { return p + d; });
}

bool PatchObject::scaleBy(float sx, float sy, float sz) {
  if (sx == 0.0f || sy == 0.0f || sz == 0.0f) return false;
  // About the center: move it to the origin, scale, move back. Done in one pass with
  // the same float steps as three separate ones. The axis checked for shrinking is the one
  // scaled alone (a gesture scales along one axis at a time).
  const Vec3 c = center;
  const int axis = sy == 1.0f && sz == 1.0f ? 0 : sx == 1.0f && sz == 1.0f ? 1 : sx == 1.0f && sy == 1.0f ? 2 : -1;
  const bool done = remapWithinBounds(
      [&c, sx, sy, sz](const Vec3& p) {
        const Vec3 q = p + (-c);
        return Vec3(sx * q.x, sy * q.y, sz * q.z) + c;
      },
      axis);
  return done;
}

bool PatchObject::rotateX(float angle) {
  const double a = dragRadians(angle);
  const double cosA = std::cos(a);
  const double sinA = std::sin(a);
  const Vec3 c = center;
  const bool done = remapWithinBounds(
      [&c, cosA, sinA](const Vec3& p) {
        const Vec3 q = p + (-c);
        const Vec3 r(q.x, static_cast<float>(q.y * cosA + q.z * sinA),
                     static_cast<float>(q.z * cosA - q.y * sinA));
        return r + c;
      },
      -1);
  return done;
}

bool PatchObject::rotateY(float angle) {
  const double a = dragRadians(angle);
  const double cosA = std::cos(a);
  const double sinA = std::sin(a);
  const Vec3 c = center;
  const bool done = remapWithinBounds(
      [&c, cosA, sinA](const Vec3& p) {
        const Vec3 q = p + (-c);
        const Vec3 r(static_cast<float>(q.x * cosA - q.z * sinA), q.y,
                     static_cast<float>(q.x * sinA + q.z * cosA));
        return r + c;
      },
      -1);
  return done;
}

// ---- Pointer drags ---------------------------------------------------------------------

namespace {

// Starts `channel` at the press (px, py), y from the top, with the two coordinates of the
// center it moves as they are now; the grab is still to be found.
template <typename Channel>
void beginChannel(Channel& channel, float px, float py, int height, float first, float second) {
  channel.startPointer[0] = static_cast<int>(px);
  channel.startPointer[1] = static_cast<int>(height - py);
  channel.startCenter[0] = first;
  channel.startCenter[1] = second;
  channel.active = true;
  channel.grabbed = false;
}

}  // namespace

void PatchObject::beginDragXZ(float px, float py, int width, int height) {
  beginChannel(xzChannel, px, py, height, center.x, center.z);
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
  beginChannel(yChannel, px, py, height, center.x, center.y);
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

void PatchObject::moveCenterTo(const Vec3& wanted) {
  // Never let a drag give a point or the center a non-finite value, nor carry the object
  // beyond the model's range: the center stops where the object's box meets the bound.
  const Vec3 c = center;
  if (!isFinite(wanted)) return;
  Vec3 target = clampToModelRange(wanted);
  Vec3 lo = c;
  Vec3 hi = c;
  controlPointBox(lo, hi);
  for (int axis = 0; axis < 3; ++axis) {
    // The center's range on this axis: the box's low side at -R, its high side at +R.
    const double below = static_cast<double>(axisOf(c, axis)) - std::min(axisOf(lo, axis), axisOf(c, axis));
    const double above = static_cast<double>(std::max(axisOf(hi, axis), axisOf(c, axis))) - axisOf(c, axis);
    const double least = -static_cast<double>(kModelRange) + below;
    const double most = static_cast<double>(kModelRange) - above;
    const double t = axisOf(target, axis);
    if (least <= most) axisOf(target, axis) = static_cast<float>(std::clamp(t, least, most));
  }
  // Rounding may still leave a point a few ulps beyond: step the target back towards the
  // center until every point fits, or leave the object where it is.
  for (int attempt = 0; attempt < 8; ++attempt) {
    bool fits = withinModelRange(target);
    for (const Vec3& p : points) {
      if (!fits) break;
      fits = withinModelRange((p + (-c)) + target);
    }
    if (fits) {
      heldAtBound = !(target == wanted);
      translate(-c.x, -c.y, -c.z);
      translate(target.x, target.y, target.z);
      return;
    }
    for (int axis = 0; axis < 3; ++axis)
      axisOf(target, axis) = std::nextafter(axisOf(target, axis), axisOf(c, axis));
  }
  heldAtBound = true;
}
