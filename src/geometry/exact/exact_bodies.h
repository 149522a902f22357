#pragma once

#include "geometry/surfaces/bezier_patch.h"
#include "geometry/curves/composite_curve.h"
#include "geometry/exact/exact_surfaces.h"
#include "geometry/base/vec3.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

// The workbench's surfaces as exact bodies: the control points they are drawn from, unchanged.

// The patch of a BezierPatch's control grid, or none when it misses a control point.
std::optional<BicubicBezier> bicubicOf(const BezierPatch& patch);
// The patch of 16 points in control point order (point k is row k / 4, column k % 4).
BicubicBezier bicubicOf(const std::array<Vec3, 16>& points);

// The names of bodies of the given kinds, in order: "Cube" becomes "Cube 1", "Cube 2", ... in
// order of appearance; an empty kind (an object of unknown origin) "Object 1", "Object 2", ...;
// any other kind (a patch file's name) stays as it is the first time and gets " 2", " 3", ...
// when it comes again, so that every body's name is its own.
std::vector<std::string> bodyNames(const std::vector<std::string>& kinds);

// The name a body read from `fileName` takes: the file's name without its directory and
// without its last extension ("data/new_teapot.bcbpf" gives "new_teapot").
std::string bodyNameOfFile(const std::string& fileName);

// The profile `curve` turned about the workbench's axis through `axisStart` towards `axisEnd`
// (as rotateAboutAxis turns points: the axis runs along axisAngle in the xy plane) by
// `degrees` (0..360). Segments keep their order and control points.
RevolvedProfile revolvedProfileOf(const CompositeCurve& curve, const Vec3& axisStart,
                                  const Vec3& axisEnd, double degrees);
