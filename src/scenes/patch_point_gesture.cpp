/*
 * Picks the patch control point under the pointer and drags held points after it. A press records
 * where the held point is and hands the moved points to the drag; each motion turns the pointer
 * into a spot on a plane and passes on the whole step since the press, not the step since the last
 * event. A release returns everything to idle, where motions do nothing.
 */
#include "scenes/patch_point_gesture.h"

#include "geometry/editing/pointer_drag.h"
#include "geometry/view/camera_navigation.h"
#include "geometry/view/view_transform.h"
#include "scenes/drag_readout.h"
#include "ui/overlay_text.h"

std::optional<PatchPointPick> pickPatchPoint(const ObjectList& objects, const Camera& camera, int x,
                                             int y, int width, int height) {
  if (width <= 0 || height <= 0) return std::nullopt;
  const ViewTransform transform = viewTransform(camera, width, height);
  const double px = x;
  // Flips GLUT's y to count from the bottom: in a window 600 high, y = 100 becomes 500.
  const double py = height - y;
  std::optional<PatchPointPick> best;
  double bestDepth = 0.0;
  for (const auto& object : objects) {
    for (std::size_t p = 0; p < object->patches.size(); ++p) {
      const BezierPatch& patch = *object->patches[p];
      for (int k = 0; k < 16; ++k) {
        const Vec3* point = patch.controlPoint(k / 4, k % 4);
        if (!point) continue;
        const std::optional<DVec3> at = projectToWindow(transform, {point->x, point->y, point->z});
        if (!at || at->z < 0.0 || at->z > 1.0) continue;
        const double dx = at->x - px;
        const double dy = at->y - py;
        // Squared distances: an offset of (4, 4) gives 32, within 36, while (5, 4) gives 41 and is
        // passed over.
        if (dx * dx + dy * dy > kPatchPointPickPixels * kPatchPointPickPixels) continue;
        // Inside the radius depth decides, not closeness to the pointer; the strict comparison
        // keeps the earlier point on a tie.
        if (!best || at->z < bestDepth) {
          best = PatchPointPick{object.get(), {static_cast<int>(p), k}};
          bestDepth = at->z;
        }
      }
    }
  }
  return best;
}

void PatchPointGesture::press(PatchObject& heldObject, const std::vector<PatchPointRef>& moved,
                              const PatchPointRef& held, const Camera& camera, int x, int y, int width,
                              int height, bool vertically, const Snapping* snapping, JointRule rule) {
  // Clears an earlier grab first, since tryGrab would otherwise keep its old spot.
  release();
  const Vec3* point = patchPoint(heldObject, held);
  if (!point) return;
  object = &heldObject;
  // Kept by address: the camera must outlive the drag.
  camera_ = &camera;
  start = *point;
  vertical = vertically;
  press_[0] = x;
  press_[1] = y;
  step_ = Vec3();
  gridStep = 0.0f;
  if (snapping && snapping->on) {
    const float depth = dot(start - camera.position, camera.direction());
    gridStep = gridStepFor(depth, camera.fov, height);
  }
  drag_.begin(heldObject, moved, rule);
  // A failure is ignored here because motion tries again from the same press position.
  tryGrab(width, height);
}

std::optional<Vec3> PatchPointGesture::spotUnder(int x, int y, int width, int height) const {
  const ViewTransform transform = viewTransform(*camera_, width, height);
  if (vertical) {
    const std::optional<float> h = heightOnFacingPlane(transform, camera_->yaw, start, x, height - y);
    if (!h) return std::nullopt;
    return Vec3(start.x, *h, start.z);
  }
  // The plane through the held point that faces the camera.
  return pointAtDepthOf(pointerRay(transform, x, height - y), camera_->direction(), start);
}

bool PatchPointGesture::tryGrab(int width, int height) {
  if (grabbed_) return true;
  const std::optional<Vec3> spot = spotUnder(press_[0], press_[1], width, height);
  if (!spot) return false;
  grab_ = *spot;
  grabbed_ = true;
  return true;
}

bool PatchPointGesture::motion(int x, int y, int width, int height) {
  if (!object || !tryGrab(width, height)) return false;
  const std::optional<Vec3> spot = spotUnder(x, y, width, height);
  if (!spot) return false;  // the ray misses the plane: this step moves nothing
  // Adding the offset from the grabbed spot keeps the point from jumping to the pointer: start x
  // 2, grabbed at 2.1, pointer now at 2.6 gives 2.5.
  Vec3 to = start + (*spot - grab_);
  if (vertical) to = Vec3(start.x, to.y, start.z);
  if (gridStep > 0.0f) {
    to.y = snapToStep(to.y, gridStep);
    if (!vertical) {
      to.x = snapToStep(to.x, gridStep);
      to.z = snapToStep(to.z, gridStep);
    }
  }
  if (!isFinite(to)) return false;
  // Keeps the step moveBy returns, not the one asked for, so heldPoint and the readout follow it.
  step_ = drag_.moveBy(to - start);
  stoppedAtBound = drag_.heldAtBound();
  return true;
}

bool PatchPointGesture::release() {
  // Read before end() closes the drag.
  const bool changed = drag_.active() && drag_.moved();
  drag_.end();
  object = nullptr;
  camera_ = nullptr;
  grabbed_ = false;
  step_ = Vec3();
  gridStep = 0.0f;
  stoppedAtBound = false;
  return changed;
}

std::string PatchPointGesture::readout() const {
  if (!object) return {};
  std::string text = positionText(heldPoint());
  if (gridStep > 0.0f) text += " on a grid of " + formatNumber(gridStep);
  if (stoppedAtBound) text += ", stopped at the bound";
  return text;
}
