#pragma once

#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/composite_curve.h"
#include "geometry/curves/curvature_comb.h"

// Draws the samples of a segment as one unlit line strip in the current colour and width.
void drawPolyline(const BezierSegment& segment);
// Sets colour and width (orange 5 when highlighted, green 3 otherwise, 1 when thin) and
// draws every segment's polyline.
void drawCurve(const CompositeCurve& curve);

// Draws a curvature comb unlit, one pixel wide, from one vertex array: the quills in the
// overlay's button grey, the line through their tips in its text white. Lighting enabled
// after it.
void drawCurvatureComb(const CurvatureComb& comb);
