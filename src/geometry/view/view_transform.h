#pragma once

#include "geometry/base/dvec3.h"
#include "geometry/view/camera.h"
#include "geometry/base/vec3.h"

#include <optional>

// The camera's view and projection computed on the CPU, the same numbers GL builds with
// gluLookAt and gluPerspective. The frame, the selection pass and every pointer drag take
// their matrices from viewTransform, so a pointer event is settled where it arrives, with
// the matrices the next frame will draw with. Pure maths: no GL here.

// A 4 x 4 matrix in GL's column-major order: m[column * 4 + row].
struct Mat4 {
  double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
};

// a * b (b applied first).
Mat4 multiply(const Mat4& a, const Mat4& b);
// The perspective of gluPerspective: vertical field of view in degrees, aspect width / height,
// near and far distances (> 0).
Mat4 perspectiveMatrix(double fovDegrees, double aspect, double nearPlane, double farPlane);
// The look-at transform of gluLookAt: eye, target and up vector in world coordinates.
Mat4 lookAtMatrix(const DVec3& eye, const DVec3& target, const DVec3& up);

// A pointer ray: from the eye through a window pixel; unit direction.
struct Ray {
  DVec3 origin;
  DVec3 direction;
};

// The camera's matrices for a window of width x height pixels (viewport over the whole window).
struct ViewTransform {
  Mat4 view;        // world -> eye (Camera position, look target, up +y)
  Mat4 projection;  // eye -> clip (fov, window aspect, near and far planes of the Camera)
  int width = 0;    // viewport in pixels
  int height = 0;
};

// The view and projection of `camera` in a window of width x height pixels. The aspect is
// width / height as a float, the value the reshape stores in the camera; a window without
// height keeps the camera's own aspect.
ViewTransform viewTransform(const Camera& camera, int width, int height);

// Window position (x, y from the bottom, depth in [0, 1]) of a world point, as gluProject
// gives it; empty when the point is at the eye plane (w = 0).
std::optional<DVec3> projectToWindow(const ViewTransform& transform, const DVec3& world);
// World point at window position (x, y from the bottom, depth in [0, 1]), as gluUnProject
// gives it; empty when the matrices cannot be inverted.
std::optional<DVec3> unprojectFromWindow(const ViewTransform& transform, const DVec3& window);
// The ray from the eye through window pixel (x, y), y from the bottom (pixel coordinates
// used as they are, as gluUnProject takes them).
Ray pointerRay(const ViewTransform& transform, double x, double y);

// Where `ray` meets the plane on which coordinate `axis` (0 x, 1 y, 2 z) equals `value`:
// empty when the ray runs parallel to the plane or meets it only behind its origin, or the
// result is not finite. A plane through the eye (reached closer than 0.001) counts as missed.
std::optional<DVec3> intersectAxisPlane(const Ray& ray, int axis, double value);
