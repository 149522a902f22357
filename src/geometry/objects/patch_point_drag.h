#pragma once

#include "geometry/curves/joint_rule.h"
#include "geometry/objects/patch_object.h"
#include "geometry/base/vec3.h"

#include <functional>
#include <vector>

// One control point of a patch object: its patch (an index into the object's patches) and
// its place in the patch, 0..15 in control point order (row index / 4, column index % 4).
struct PatchPointRef {
  int patch = 0;
  int index = 0;
  bool operator==(const PatchPointRef& other) const { return patch == other.patch && index == other.index; }
};

// The distance within which two control points of `object` count as one point of its
// surface (a seam, a corner, a pole): 1e-4 of the diagonal of the box around its control
// points, length units; 0 for an object without points.
float coincidenceTolerance(const PatchObject& object);

// The control point `ref` names in `object`, or null when it names none.
Vec3* patchPoint(const PatchObject& object, const PatchPointRef& ref);

// Every distinct control point of `object` within `tolerance` of `at`, in patch order.
std::vector<Vec3*> coincidentPoints(const PatchObject& object, const Vec3& at, float tolerance);

// One row of control points across a seam of two patches of one object: the inner point of
// the first patch next to the seam, the seam point of each patch (coincident) and the inner
// point of the second patch. Aligned, the three stay on one line.
struct SeamRow {
  Vec3* before = nullptr;
  Vec3* seamFirst = nullptr;
  Vec3* seamSecond = nullptr;
  Vec3* after = nullptr;
};

// The rows across every seam of `object`: two patch edges of different patches whose four
// points meet within `tolerance` (the same way round or reversed), collapsed edges (poles)
// left out; four rows per seam. With `involving`, only the seams among whose sixteen points
// (the edges' and the inner ones beside them) it accepts one, in the same order: edges that
// hold none are paired with the others only, so that a few accepted points cost a pass over
// the edges rather than one over every pair of them.
std::vector<SeamRow> seamRows(const PatchObject& object, float tolerance,
                              const std::function<bool(const Vec3*)>& involving = nullptr);

// One drag of some control points of a patch object, each carried with every point that
// coincides with it so that the surface never tears, and the joint rule kept across the
// seams:
//
//   rule      | the dragged point is      | what else moves
//   ----------+---------------------------+---------------------------------------------------
//   free      | any                       | only the points coincident with it
//   not free  | on a seam                 | the rows' inner points on both sides, by the same step
//   aligned   | an inner point of a row   | the inner point across the seam, on the line from
//             |                           | the dragged one through the seam point, keeping the
//             |                           | ratio of the two distances at the begin (so a seam
//             |                           | whose rows share one ratio stays exactly G1)
//   mirrored  | an inner point of a row   | the inner point across becomes 2 seam - dragged
//
// Every rule the J key cycles to beyond these counts as aligned here. Every point a rule
// moves takes its coincident points along. Each step is worked out from the points as they
// were at the begin, so a step back to zero gives back every point exactly. The step is held
// so that no moved point leaves the model's range (geometry/base/model_bounds.h).
class PatchPointDrag {
 public:
  // Takes the points `grabbed` names in `object` (and the points coincident with them) as
  // they are now, and the rule. Nothing moves yet.
  void begin(PatchObject& object, const std::vector<PatchPointRef>& grabbed, JointRule rule);
  // Moves every grabbed point by `step` from where it was at the begin, the rule's points
  // with them, and tessellates the patches that changed (those only) and the object's
  // bounds. Returns the step taken (held at the model's range), or nothing before a begin.
  Vec3 moveBy(const Vec3& step);
  // Ends the drag; the points stay where the last step left them.
  void end();
  // True between begin and end.
  bool active() const { return object_ != nullptr; }
  // True when the last step was held at a bound of the model.
  bool heldAtBound() const { return heldAtBound_; }
  // True when some point is no longer where it was at the begin.
  bool moved() const;

 private:
  struct Moved {
    Vec3* point;
    Vec3 start;
  };
  // An inner point across a seam that the rule places, with the points coincident with it.
  struct Follower {
    Vec3* dragged;  // a grabbed point
    Vec3* seam;
    Vec3 otherStart;
    double ratio;  // |other - seam| / |dragged - seam| at the begin
    std::vector<Moved> copies;  // the other point and the points coincident with it
  };
  PatchObject* object_ = nullptr;
  std::vector<Moved> grabbed_;   // the grabbed points and their coincident ones
  std::vector<Moved> carried_;   // inner points a dragged seam point takes along
  std::vector<Follower> followers_;
  JointRule rule_ = JointRule::Free;
  std::vector<int> patches_;  // the patches whose points the drag may change
  bool heldAtBound_ = false;
};
