#pragma once

#include "geometry/editing/control_point.h"
#include "geometry/base/vec3.h"

#include <cstddef>

// The thin lines that guide the eye in 3-D: the world axes, the control polygons, the axis of
// revolution and the morph's lattice. Each is drawn one pixel wide.

// The world axes from the origin, `length` units along each: x red, y green, z blue.
void drawWorldAxes(float length);
// The control polygon through the first `count` points of `points` (all of them when `count`
// is larger), dark red. Open, it is drawn as the current lighting leaves it; closed, unlit and
// joined back to its first point, lighting enabled after it.
void drawControlPolygon(const ControlPointList& points, std::size_t count, bool closed);
// A light grey line strip through the four points in order (the axis of revolution with its
// extensions beyond both ends), drawn as the current lighting leaves it.
void drawAxisLine(const Vec3& beyondStart, const Vec3& start, const Vec3& end,
                  const Vec3& beyondEnd);
// The edges of a lattice: segment k joins the corners edges[k][0] and edges[k][1] of
// `corners`; unlit translucent white so that it shows alike from every side, lighting enabled
// after it.
void drawLattice(const ControlPointList& corners, const int (*edges)[2], std::size_t edgeCount);
