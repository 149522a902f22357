#pragma once

#include "geometry/curves/joint_rule.h"
#include "geometry/editing/snapping.h"
#include "geometry/objects/object_list.h"
#include "geometry/objects/patch_point_drag.h"
#include "geometry/view/camera.h"

#include <optional>
#include <string>
#include <vector>

// A control point of one of the scene's objects.
struct PatchPointPick {
  PatchObject* object = nullptr;
  PatchPointRef ref;
};

// The control point under window pixel (x, y), GLUT coordinates (y from the top), in a
// window of width x height: of the points whose projection lies within kPatchPointPickPixels
// of the pointer (or whose net sphere the pointer ray meets), the one nearest to the eye
// (earlier objects and patches win ties); none when there is none. Plain maths, no GL.
inline constexpr double kPatchPointPickPixels = 6.0;
std::optional<PatchPointPick> pickPatchPoint(const ObjectList& objects, const Camera& camera, int x,
                                             int y, int width, int height);

// One press-drag-release of control points of a patch object (point editing, P). The press
// grabs the point under the pointer and the points that move with it; each motion moves
// them at once:
//
//   state    | event   | action                                               | next
//   ---------+---------+------------------------------------------------------+---------
//   idle     | press   | begin the drag of the points; grab the spot under    | held
//            |         | the pointer on the plane through the held point that |
//            |         | faces the camera (Ctrl: its height on the upright    |
//            |         | plane facing the camera)                              |
//   held     | motion  | the held point goes to the spot under the pointer    | held
//            |         | (snapped to the grid while snapping was on at the    |
//            |         | press); every other point by the same step           |
//   held     | release | end the drag                                         | idle
//
// A grab the ray cannot make (the plane seen edge-on) is tried again at each motion.
class PatchPointGesture {
 public:
  PatchObject* object = nullptr;  // the object whose points are held; none while idle
  Vec3 start;                     // the held point at the press
  bool vertical = false;          // Ctrl at the press: along the vertical only
  float gridStep = 0.0f;          // > 0: the held point snaps to its multiples
  bool stoppedAtBound = false;    // the last step was held at the model's range

  // Holds the points `moved` of `object` (`held` among them, the one under the pointer) for
  // a drag from the press at (x, y), GLUT coordinates, in a window of width x height.
  void press(PatchObject& object, const std::vector<PatchPointRef>& moved, const PatchPointRef& held,
             const Camera& camera, int x, int y, int width, int height, bool vertical,
             const Snapping* snapping, JointRule rule);
  // Pointer motion to (x, y): moves the held points. True when they moved.
  bool motion(int x, int y, int width, int height);
  // The button came up: ends the drag. True when some point ended elsewhere than it began.
  bool release();
  bool holding() const { return object != nullptr; }
  // Where the held point is now.
  Vec3 heldPoint() const { return start + step_; }
  // The readout beside the pointer: "(x, y, z)" of the held point, " on a grid of S" while
  // it snaps and ", stopped at the bound" while the model's range holds it.
  std::string readout() const;

 private:
  const Camera* camera_ = nullptr;
  PatchPointDrag drag_;
  int press_[2] = {0, 0};  // GLUT coordinates
  bool grabbed_ = false;
  Vec3 grab_;               // the spot under the pointer at the press (its y: the height)
  Vec3 step_;               // the step taken so far
  // Grabs the spot under the press pointer; false when the ray cannot reach the plane.
  bool tryGrab(int width, int height);
  // The spot under (x, y) on the drag's plane (vertical: x, z of the held point, the height).
  std::optional<Vec3> spotUnder(int x, int y, int width, int height) const;
};
