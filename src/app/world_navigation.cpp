#include "app/world.h"

#include "geometry/camera_navigation.h"
#include "geometry/view_transform.h"
#include "platform/window_system.h"

#include <GL/freeglut.h>

#include <algorithm>

// Orbit, pan and zoom of the camera about the work, on the middle button and the wheel.

namespace {

constexpr float kOrbitDegreesPerPixel = 0.4f;
constexpr float kZoomShare = 0.2f;      // of the distance to the target, per wheel step
constexpr float kZoomClosest = 2.0f;    // steps in stop this close to the target (near plane 1)
constexpr int kWheelUp = 3;             // GLUT's buttons for the wheel
constexpr int kWheelDown = 4;

}  // namespace

std::optional<Vec3> World::pointUnderPointer(int x, int y) const {
  const int width = windowWidth();
  const int height = windowHeight();
  if (width <= 0 || height <= 0) return std::nullopt;
  const Ray ray = pointerRay(viewTransform(camera, width, height), x, height - y);
  return nearestMeshHit(ray, activeScene().exportMeshes());
}

Vec3 World::sceneCentre() const {
  const std::vector<Vec3> points = activeScene().framingPoints();
  if (points.empty()) return Vec3(0.0f, 0.0f, 0.0f);
  Vec3 lo = points.front();
  Vec3 hi = points.front();
  for (const Vec3& p : points) {
    lo = Vec3(std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z));
    hi = Vec3(std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z));
  }
  return (lo + hi) * 0.5f;
}

bool World::navigateMouse(int button, int state, int x, int y) {
  if (button == kWheelUp || button == kWheelDown) {
    if (state != GLUT_DOWN) return true;
    // The wheel also works inside an open editor (not while its flight runs).
    Scene& scene = activeScene();
    const bool inEditor = scene.editorPose().has_value();
    if (scene.cameraFlying() || (camera.locked && !inEditor)) return true;
    // A step on from where the last one left the eye, with the pointer still there, goes on
    // with the same zoom; anything else starts a new one at the point under the pointer.
    WheelZoom& zoom = wheelZoom;
    const bool goesOn = zoom.active && zoom.pointerX == x && zoom.pointerY == y &&
                        zoom.placed.x == camera.position.x && zoom.placed.y == camera.position.y &&
                        zoom.placed.z == camera.position.z;
    if (!goesOn) {
      const int width = windowWidth();
      const int height = windowHeight();
      std::optional<Vec3> target = pointUnderPointer(x, y);
      if (!target) {
        const Ray ray = pointerRay(viewTransform(camera, width, height), x, height - y);
        target = pointAtDepthOf(ray, camera.direction(), sceneCentre());
      }
      if (!target) return true;
      zoom = WheelZoom{true, camera.position, *target, camera.position, x, y, 0};
    }
    zoom.steps += button == kWheelUp ? 1 : -1;
    // Computed from the start each time: the steps out retrace the steps in exactly.
    camera.position = zoomTowards(zoom.start, zoom.target, zoom.steps, kZoomShare, kZoomClosest);
    zoom.placed = camera.position;
    return true;
  }
  if (button != GLUT_MIDDLE_BUTTON) return false;

  if (state == GLUT_UP) {
    if (navigation == Navigation::Orbit) {
      warpPointer(navigationPressX, navigationPressY);
      setCursor(GLUT_CURSOR_INHERIT);
    }
    navigation = Navigation::None;
    return true;
  }
  if (state != GLUT_DOWN || camera.locked || navigation != Navigation::None) return true;

  // A flight back from an editor would fight the navigation: it ends here.
  for (SceneEntry& entry : scenes) entry.scene->stopCameraFlight();
  navigationPressX = x;
  navigationPressY = y;
  const std::optional<Vec3> under = pointUnderPointer(x, y);
  if ((keyModifiers() & GLUT_ACTIVE_SHIFT) != 0) {
    // Pan: the spot under the pointer, or the point at the scene's depth there.
    const int height = windowHeight();
    const Ray ray = pointerRay(viewTransform(camera, windowWidth(), height), x, height - y);
    const std::optional<Vec3> grab =
        under ? under : pointAtDepthOf(ray, camera.direction(), sceneCentre());
    if (!grab) return true;
    navigationPoint = *grab;
    navigation = Navigation::Pan;
    return true;
  }
  navigationPoint = under ? *under : sceneCentre();
  navigation = Navigation::Orbit;
  setCursor(GLUT_CURSOR_NONE);
  return true;
}

bool World::navigateMotion(int x, int y) {
  if (navigation == Navigation::None) return false;
  if (camera.locked) return true;
  if (navigation == Navigation::Orbit) {
    // The pointer is held at the press, so the pivot stays under it: each motion turns by
    // its offset from there and puts the pointer back (the warp's own event has no offset).
    const int dx = x - navigationPressX;
    const int dy = y - navigationPressY;
    if (dx == 0 && dy == 0) return true;
    placeCamera(camera, orbitAbout(camera, navigationPoint, dx * kOrbitDegreesPerPixel,
                                   -dy * kOrbitDegreesPerPixel));
    warpPointer(navigationPressX, navigationPressY);
    return true;
  }
  const int height = windowHeight();
  const Ray ray = pointerRay(viewTransform(camera, windowWidth(), height), x, height - y);
  if (const std::optional<Vec3> eye = panToRay(camera, navigationPoint, ray)) camera.position = *eye;
  return true;
}
