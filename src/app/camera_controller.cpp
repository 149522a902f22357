#include "app/camera_controller.h"

#include "geometry/view/camera_navigation.h"
#include "geometry/view/view_transform.h"
#include "platform/window_system.h"

#include <GL/freeglut.h>

#include <algorithm>
#include <vector>

namespace {

constexpr float kOrbitDegreesPerPixel = 0.4f;
constexpr float kZoomShare = 0.2f;      // of the distance to the target, per wheel step
constexpr float kZoomClosest = 2.0f;    // steps in stop this close to the target (near plane 1)
constexpr int kWheelUp = 3;             // GLUT's buttons for the wheel
constexpr int kWheelDown = 4;

}  // namespace

std::optional<Vec3> pointUnderPointer(const Camera& camera, const Scene& scene, int x, int y) {
  const int width = windowWidth();
  const int height = windowHeight();
  if (width <= 0 || height <= 0) return std::nullopt;
  const Ray ray = pointerRay(viewTransform(camera, width, height), x, height - y);
  return nearestMeshHit(ray, scene.exportMeshes());
}

Vec3 sceneCentre(const Scene& scene) {
  const std::vector<Vec3> points = scene.framingPoints();
  if (points.empty()) return Vec3(0.0f, 0.0f, 0.0f);
  Vec3 lo = points.front();
  Vec3 hi = points.front();
  for (const Vec3& p : points) {
    lo = Vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
    hi = Vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
  }
  return (lo + hi) * 0.5f;
}

void CameraController::steer() {
  // Turn by the motion gathered since the last tick and recentre the pointer.
  if (rotating_) {
    camera_.addYaw(static_cast<float>(accumDX_ / 5.0));
    camera_.addPitch(static_cast<float>(-accumDY_ / 5.0));
    accumDX_ = 0;
    accumDY_ = 0;
    anchorX_ = windowWidth() / 2;
    anchorY_ = windowHeight() / 2;
    warpPointer(anchorX_, anchorY_);
  }

  // Fly one step per tick while an arrow key is held, or once after a tap.
  const int ahead = forward_ != 0 ? forward_ : tapForward_;
  const int aside = strafe_ != 0 ? strafe_ : tapStrafe_;
  tapForward_ = 0;
  tapStrafe_ = 0;
  if (ahead != 0) camera_.move(static_cast<float>(ahead) * flyStep_);
  if (aside != 0) camera_.strafe(static_cast<float>(aside) * flyStep_);
}

void CameraController::pressRight(int x, int y) {
  savedPointerX_ = x;
  savedPointerY_ = y;
  anchorX_ = windowWidth() / 2;
  anchorY_ = windowHeight() / 2;
  // Motion gathered by a drag still in progress must not jerk the camera.
  accumDX_ = 0;
  accumDY_ = 0;
  warpPointer(anchorX_, anchorY_);
  setCursor(GLUT_CURSOR_NONE);
  rotating_ = true;
}

void CameraController::releaseRight() {
  rotating_ = false;
  accumDX_ = 0;
  accumDY_ = 0;
  warpPointer(savedPointerX_, savedPointerY_);
  setCursor(GLUT_CURSOR_INHERIT);
}

void CameraController::releaseLeft(int x, int y) {
  anchorX_ = x;
  anchorY_ = y;
  accumDX_ = 0;
  accumDY_ = 0;
}

void CameraController::motion(int x, int y) {
  accumDX_ += x - anchorX_;
  accumDY_ += y - anchorY_;
}

bool CameraController::pressArrow(int key) {
  switch (key) {
    case GLUT_KEY_UP: forward_ = tapForward_ = 1; return true;
    case GLUT_KEY_DOWN: forward_ = tapForward_ = -1; return true;
    case GLUT_KEY_RIGHT: strafe_ = tapStrafe_ = 1; return true;
    case GLUT_KEY_LEFT: strafe_ = tapStrafe_ = -1; return true;
    default: return false;
  }
}

void CameraController::releaseArrow(int key) {
  switch (key) {
    case GLUT_KEY_UP:
    case GLUT_KEY_DOWN: forward_ = 0; break;
    case GLUT_KEY_LEFT:
    case GLUT_KEY_RIGHT: strafe_ = 0; break;
    default: break;
  }
}

bool CameraController::navigateMouse(int button, int state, int x, int y, SceneList& scenes, const Scene& active) {
  if (button == kWheelUp || button == kWheelDown) {
    if (state != GLUT_DOWN) return true;
    // The wheel also works inside an open editor (not while its flight runs).
    const bool inEditor = active.editorPose().has_value();
    if (active.cameraFlying() || (camera_.locked && !inEditor)) return true;
    // A step on from where the last one left the eye, with the pointer still there, goes on
    // with the same zoom; anything else starts a new one at the point under the pointer.
    WheelZoom& zoom = wheelZoom_;
    const bool goesOn = zoom.active && zoom.pointerX == x && zoom.pointerY == y &&
                        zoom.placed.x == camera_.position.x && zoom.placed.y == camera_.position.y &&
                        zoom.placed.z == camera_.position.z;
    if (!goesOn) {
      const int width = windowWidth();
      const int height = windowHeight();
      std::optional<Vec3> target = pointUnderPointer(camera_, active, x, y);
      if (!target) {
        const Ray ray = pointerRay(viewTransform(camera_, width, height), x, height - y);
        target = pointAtDepthOf(ray, camera_.direction(), sceneCentre(active));
      }
      if (!target) return true;
      zoom = WheelZoom{true, camera_.position, *target, camera_.position, x, y, 0};
    }
    zoom.steps += button == kWheelUp ? 1 : -1;
    // Computed from the start each time: the steps out retrace the steps in exactly.
    camera_.position = zoomTowards(zoom.start, zoom.target, zoom.steps, kZoomShare, kZoomClosest);
    zoom.placed = camera_.position;
    return true;
  }
  if (button != GLUT_MIDDLE_BUTTON) return false;

  if (state == GLUT_UP) {
    if (navigation_ == Navigation::Orbit) {
      warpPointer(navigationPressX_, navigationPressY_);
      setCursor(GLUT_CURSOR_INHERIT);
    }
    navigation_ = Navigation::None;
    return true;
  }
  if (state != GLUT_DOWN || camera_.locked || navigation_ != Navigation::None) return true;

  // A flight back from an editor would fight the navigation: it ends here.
  for (SceneEntry& entry : scenes) entry.scene->stopCameraFlight();
  navigationPressX_ = x;
  navigationPressY_ = y;
  const std::optional<Vec3> under = pointUnderPointer(camera_, active, x, y);
  if ((keyModifiers() & GLUT_ACTIVE_SHIFT) != 0) {
    // Pan: the spot under the pointer, or the point at the scene's depth there.
    const int height = windowHeight();
    const Ray ray = pointerRay(viewTransform(camera_, windowWidth(), height), x, height - y);
    const std::optional<Vec3> grab =
        under ? under : pointAtDepthOf(ray, camera_.direction(), sceneCentre(active));
    if (!grab) return true;
    navigationPoint_ = *grab;
    navigation_ = Navigation::Pan;
    return true;
  }
  navigationPoint_ = under ? *under : sceneCentre(active);
  navigation_ = Navigation::Orbit;
  setCursor(GLUT_CURSOR_NONE);
  return true;
}

bool CameraController::navigateMotion(int x, int y) {
  if (navigation_ == Navigation::None) return false;
  if (camera_.locked) return true;
  if (navigation_ == Navigation::Orbit) {
    // The pointer is held at the press, so the pivot stays under it: each motion turns by
    // its offset from there and puts the pointer back (the warp's own event has no offset).
    const int dx = x - navigationPressX_;
    const int dy = y - navigationPressY_;
    if (dx == 0 && dy == 0) return true;
    placeCamera(camera_, orbitAbout(camera_, navigationPoint_, dx * kOrbitDegreesPerPixel,
                                    -dy * kOrbitDegreesPerPixel));
    warpPointer(navigationPressX_, navigationPressY_);
    return true;
  }
  const int height = windowHeight();
  const Ray ray = pointerRay(viewTransform(camera_, windowWidth(), height), x, height - y);
  if (const std::optional<Vec3> eye = panToRay(camera_, navigationPoint_, ray)) camera_.position = *eye;
  return true;
}
