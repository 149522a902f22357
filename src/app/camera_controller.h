#pragma once

#include "app/scene_list.h"
#include "geometry/view/camera.h"
#include "geometry/base/vec3.h"
#include "scenes/scene.h"

#include <optional>

// How the pointer and the arrow keys steer the camera: turning with the right button, flying
// with the arrow keys, and orbit, pan and zoom on the middle button and the wheel. The world
// routes the events here first; the controller moves the camera it is handed and reads the
// active scene it is given with each event.
//
// Turning with the right button:
//   idle      --right down-->  rotating: pointer remembered, warped to the window centre,
//                              cursor hidden; motion adds its offset from the centre
//   rotating  --each tick-->   camera turned by the totals (5 px per degree), pointer warped
//                              back to the centre
//   rotating  --right up-->    idle: pointer put back where it was pressed, cursor shown
//
// Orbit, pan and zoom:
//   middle press          -> orbit about the point under the pointer (or the middle of the
//                            scene); Shift held: pan, the point under the pointer following it
//   motion while orbiting -> turned 0.4 degrees per pixel, the pointer put back at the press
//   motion while panning  -> the camera slides so the grabbed point stays under the pointer
//   wheel up / down       -> a fifth of the way towards the point under the pointer, or back
//   middle release        -> navigation ends, the pointer shown where it was pressed
// None of it moves a locked camera, except the wheel inside an open curve editor (its drags
// follow the pointer ray, so they stay exact); a running camera flight ends at the press.
class CameraController {
 public:
  // Middle-button navigation: none, an orbit about navigationPoint() (the pointer hidden and
  // held at the press), or a pan carrying it under the pointer.
  enum class Navigation { None, Orbit, Pan };
  // The wheel's zoom, kept while the pointer and the camera stay as the last step left them:
  // the eye it started from, the point it zooms at and the steps taken (in minus out). Steps in
  // that could not move (the eye at its closest) still count, so that as many steps out come
  // back exactly where the zoom began.
  struct WheelZoom {
    bool active = false;
    Vec3 start;   // the eye before the first step
    Vec3 target;  // the point the steps move towards
    Vec3 placed;  // the eye the last step left
    int pointerX = 0;
    int pointerY = 0;
    int steps = 0;
  };

  explicit CameraController(Camera& camera) : camera_(camera) {}

  // Each tick: turns the camera by the right-button motion gathered since the last tick
  // (5 px per degree) and recentres the pointer, then flies flyStep() along the held (or
  // just tapped) arrow keys.
  void steer();
  // Right button down at (x, y), GLUT coordinates, and up: the turn starts and ends.
  void pressRight(int x, int y);
  void releaseRight();
  // Left button up at (x, y): motion is counted from there.
  void releaseLeft(int x, int y);
  // Pointer motion with a button held: its offset from the anchor is gathered for the tick.
  void motion(int x, int y);
  // Arrow key pressed (GLUT_KEY_*): sets the forward or strafe direction; the next tick flies
  // one step even when the key is released before it. False for any other key.
  bool pressArrow(int key);
  // Arrow key released (GLUT_KEY_*): clears the matching direction.
  void releaseArrow(int key);
  // The units flown per tick (set from the active scene's size at each arrow press).
  void setFlyStep(float step) { flyStep_ = step; }

  // Mouse button event (GLUT button and state, GLUT coordinates); true when it was the middle
  // button or the wheel, which go no further. `active` is the active scene of `scenes`.
  bool navigateMouse(int button, int state, int x, int y, SceneList& scenes, const Scene& active);
  // Pointer motion with a button held; true while a navigation takes the motion.
  bool navigateMotion(int x, int y);

  // What the controller holds, for the world and its tests.
  bool rotating() const { return rotating_; }
  int anchorX() const { return anchorX_; }
  int anchorY() const { return anchorY_; }
  int accumDX() const { return accumDX_; }
  int accumDY() const { return accumDY_; }
  int forward() const { return forward_; }
  int strafe() const { return strafe_; }
  float flyStep() const { return flyStep_; }
  Navigation navigation() const { return navigation_; }
  const Vec3& navigationPoint() const { return navigationPoint_; }
  const WheelZoom& wheelZoom() const { return wheelZoom_; }

 private:
  Camera& camera_;
  bool rotating_ = false;
  int savedPointerX_ = 0;  // pointer at right-button press, GLUT coordinates
  int savedPointerY_ = 0;
  int anchorX_ = 0;        // point from which motion is counted, GLUT coordinates
  int anchorY_ = 0;
  int forward_ = 0;        // -1, 0, +1: arrow keys up/down
  int strafe_ = 0;         // -1, 0, +1: arrow keys left/right
  // A press released before the next tick still flies that tick's step.
  int tapForward_ = 0;
  int tapStrafe_ = 0;
  float flyStep_ = 2.0f;   // units per tick
  int accumDX_ = 0;        // motion since the last tick, pixels
  int accumDY_ = 0;
  Navigation navigation_ = Navigation::None;
  Vec3 navigationPoint_;
  int navigationPressX_ = 0;  // GLUT coordinates of the middle press
  int navigationPressY_ = 0;
  WheelZoom wheelZoom_;
};

// The nearest point of `scene`'s surfaces under the pointer (GLUT coordinates), as `camera`
// shows them in the current window.
std::optional<Vec3> pointUnderPointer(const Camera& camera, const Scene& scene, int x, int y);
// The middle of what `scene` shows: the centre of its framing points' box.
Vec3 sceneCentre(const Scene& scene);
