#pragma once

#include "geometry/editing/control_point.h"

// Draws the sphere of a control point (radius 1, highlighted while selected). Changes nothing.
void drawControlPoint(const ControlPoint& point);
// Names every point by its list position and draws it (a selection pass over the points).
void drawForPick(const ControlPointList& points);
