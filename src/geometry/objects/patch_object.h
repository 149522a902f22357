#pragma once

#include "geometry/surfaces/bezier_patch.h"
#include "geometry/view/camera.h"
#include "geometry/editing/drag_channel.h"
#include "geometry/meshes/mesh_face.h"
#include "geometry/meshes/mesh_vertex.h"
#include "geometry/meshes/triangle_mesh.h"
#include "geometry/base/vec3.h"

#include <array>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// A caller-owned copy of one triangle of a PatchObject's mesh view: corner copies whose
// indices are global over the drawn list, with the face's normal and whether its object is
// highlighted. How the face is shown is the scene's, not the object's.
struct FaceCopy {
  std::array<MeshVertex, 3> corners;
  Vec3 normal;
  bool selected = false;
};

// A solid made of bicubic Bezier patches over shared points (loadPatchObject reads one from
// a patch file) or built in code.
// Owns its patches and their control points, its center and bounds, its highlight and two
// pointer drags. A morphed copy of it (MorphedCopy) is kept by whoever morphs it.
//
// Control points: the object keeps every point once, in one store its patches refer into.
// Patches that name one point share it until the first transformation, which gives every
// patch 16 points of its own; the store then holds exactly those, so memory stays flat
// however many transformations run. How the object is shown (faces, edges, control nets) is
// not kept here: whoever draws it hands the drawing code a SurfaceDisplay.
class PatchObject {
 public:
  std::deque<std::unique_ptr<BezierPatch>> patches;
  Vec3 center;
  Camera& camera;
  DragChannelXZ xzChannel;
  DragChannelY yChannel;
  bool highlighted = false;
  Vec3 boundsMin{1000000.0f, 1000000.0f, 1000000.0f};
  Vec3 boundsMax{-1000000.0f, -1000000.0f, -1000000.0f};
  std::string name;  // what the object is: its patch file's name without extension, "Cube", or empty
  bool heldAtBound = false;  // the last scaling, turn or drag step was held at a bound of the model

  // Patches over shared points: per patch 16 indices into `points` (control point order);
  // patches naming one index share that point. Any index outside `points` gives no patches.
  PatchObject(const std::vector<Vec3>& points, const std::vector<std::array<int, 16>>& patchIndices,
              Camera& camera);
  // An object without patches.
  explicit PatchObject(Camera& camera);
  // One patch of the 16 points (control point order 0..15), then center and bounds.
  PatchObject(const std::array<Vec3, 16>& points, Camera& camera);
  PatchObject(const PatchObject&) = delete;
  PatchObject& operator=(const PatchObject&) = delete;

  // Appends a patch of 16 new points (control point order); updates nothing else.
  void addPatch(const std::array<Vec3, 16>& points);
  // center = midpoint of the box around all control points of patches; (0, 0, 0) when empty.
  void computeCenter();
  // boundsMin / boundsMax = box around all control points of patches (start values when empty).
  void computeBounds();
  // Tessellates every entry of patches again, then computeBounds.
  void retessellate();
  // Sets the sample count along u (respectively v) of every entry of patches (n >= 2) and
  // tessellates it.
  void setUSamples(int n);
  void setVSamples(int n);
  // Sets both sample counts of every entry of patches (each at least 2) and tessellates each
  // patch once.
  void setSamples(int u, int v);
  // Store the highlight, which the next draw shows.
  void setHighlighted(bool highlighted_) { highlighted = highlighted_; }

  // Vertices (respectively triangles) summed over the patches.
  int vertexCount() const;
  int faceCount() const;
  // Copy of vertex k of the patches with its index made global; empty unless 0 <= k < vertexCount().
  std::optional<MeshVertex> vertexAt(int k) const;
  // Copy of face k of the patches with global corner indices and the object's highlight;
  // empty unless 0 <= k < faceCount().
  std::optional<FaceCopy> faceAt(int k) const;
  // The meshes of the patches in order.
  std::vector<const TriangleMesh*> drawnMeshes() const;
  // Number of distinct control points the object keeps.
  int livePointCount() const { return static_cast<int>(points.size()); }
  // Every control point once; the patches' control points refer into it.
  const std::deque<Vec3>& controlPointStore() const { return points; }

  // Moves center and every control point of patches by (dx, dy, dz); no re-tessellation.
  void translate(float dx, float dy, float dz);
  // Scales the control points of patches about center per axis; nothing if any factor is 0.
  // A scaling that would carry a point beyond the model's range, or shrink the object along
  // the one axis scaled below kMinObjectExtent, is refused (heldAtBound). False when refused.
  bool scaleBy(float sx, float sy, float sz);
  // Rotates the control points of patches about the line through center parallel to x
  // (respectively y); angle in degrees. A turn that would carry a point beyond the model's
  // range is refused (heldAtBound). False when refused.
  bool rotateX(float angle);
  bool rotateY(float angle);
  // Moves the object so that center lands on `target`, as near as the model's range lets
  // the whole object go (heldAtBound when it stopped short); nothing for a non-finite target.
  void moveCenterTo(const Vec3& target);
  // Starts a drag in the horizontal plane through center and grabs the spot under the
  // pointer now; window pixels, y from the top, in a window of width x height. Refused
  // (nothing grabbed) while the pointer ray cannot reach that plane.
  void beginDragXZ(float px, float py, int width, int height);
  // Moves the object now so the grabbed spot lies under the pointer (y from the top); no
  // re-tessellation.
  void dragXZ(int x, int y, int width, int height);
  // Starts a vertical drag and grabs the height under the pointer now, on the upright plane
  // through center that faces the camera; window pixels, y from the top. Refused while the
  // pointer ray runs parallel to that plane.
  void beginDragY(float px, float py, int width, int height);
  // Moves the object up or down now so that the grabbed height follows the pointer (y from
  // the top, held inside the window); no re-tessellation.
  void dragY(int x, int y, int width, int height);
  // Ends both drags: later steps do nothing until the next begin.
  void endDrags();

 private:
  // Every control point of the patches once (a deque, so appending keeps them in place);
  // changed only by the operations above.
  std::deque<Vec3> points;
  // True while some point serves more than one control point of the patches.
  bool pointsShared = false;

  // The box around all control points of patches; false (and no output) when there are none.
  bool controlPointBox(Vec3& lo, Vec3& hi) const;
  // Sets up the highlight, channels and bounds, then computeBounds.
  void initialise();
  // Tessellates every patch at its own sample counts; a large object a few patches at a time.
  void tessellatePatches();
  // Gives every control point of every patch a point of its own, when some are shared.
  void unsharePoints();
  // Replaces every control point p of patches by map(p), after unsharePoints.
  template <typename Map>
  void remapPoints(const Map& map);
  // remapPoints unless some point would leave the model's range or the object would shrink
  // along `axis` (0..2; -1 none) below kMinObjectExtent; sets heldAtBound. False when refused.
  template <typename Map>
  bool remapWithinBounds(const Map& map, int axis);
  // The grab of the horizontal drag from its start pointer, if the ray reaches the plane.
  bool tryGrabXZ(int width, int height);
  // The grab of the vertical drag from its start pointer, if the ray reaches the plane.
  bool tryGrabY(int width, int height);
};
