#pragma once

#include "geometry/view/camera.h"
#include "geometry/view/camera_flight.h"
#include "geometry/meshes/triangle_mesh.h"
#include "geometry/base/vec3.h"
#include "geometry/view/view_transform.h"

#include <optional>
#include <vector>

// Orbit, pan and zoom of the camera about the work, as free functions: each takes the camera
// as it is and gives the pose it moves to. Every one keeps a chosen world point where the
// pointer shows it: an orbit keeps its pivot at the same window point, a pan carries the
// grabbed spot along under the pointer, a zoom moves the eye along the ray through the target.

// The largest pitch magnitude a camera takes: the float just below 89.8 degrees (the float
// nearest to 89.8 lies above it and is refused by the camera).
float pitchLimit();

// The camera turned by `yawDegrees` and `pitchDegrees` about `pivot` and carried round it,
// as if the whole view were turned rigidly about the pivot: the pivot stays at the same
// window point. The pitch is held within pitchLimit() (the turn stops there); the yaw is
// kept in (-180, 180].
CameraPose orbitAbout(const Camera& camera, const Vec3& pivot, float yawDegrees,
                      float pitchDegrees);

// The camera slid parallel to its view plane so that `grab`, a world point, lies on `ray`
// (a pointer ray of the camera as it is): the grabbed spot follows the pointer. Empty when
// the ray does not reach the plane through `grab` facing the view.
std::optional<Vec3> panToRay(const Camera& camera, const Vec3& grab, const Ray& ray);

// The eye after `steps` wheel steps towards `target` (positive steps) or away from it
// (negative): each step in covers `share` (0 < share < 1) of the distance, so the eye never
// reaches or passes the target; a step out undoes a step in. Steps in stop once the eye is
// within `closest` of the target.
Vec3 zoomTowards(const Vec3& eye, const Vec3& target, int steps, float share, float closest);

// How far one 16 ms tick of a held arrow key flies when the work spans `points`: their box's
// diagonal crossed in kFlySecondsAcross seconds (the diagonal taken as at least kFlyLeastSize;
// an empty scene as kFlyEmptySize, about the size of the start scene).
inline constexpr float kFlySecondsAcross = 3.0f;
inline constexpr float kFlyLeastSize = 1.0f;
inline constexpr float kFlyEmptySize = 60.0f;
float flyStepPerTick(const std::vector<Vec3>& points);

// The nearest point where `ray` meets a triangle of `meshes` in front of its origin, or none.
std::optional<Vec3> nearestMeshHit(const Ray& ray, const std::vector<const TriangleMesh*>& meshes);

// The point of `ray` as far along the view direction `forward` (unit) as `point` is from the
// ray's origin: where a spot at that depth under the pointer lies. Empty when `point` is not
// in front of the origin or the ray runs across the view.
std::optional<Vec3> pointAtDepthOf(const Ray& ray, const Vec3& forward, const Vec3& point);
