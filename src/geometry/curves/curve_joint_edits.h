#pragma once

#include "geometry/base/vec3.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

// Joints added to and taken from a chain of cubic Bezier segments held as its control points:
// 3 n + 1 points for n segments, segment i over points 3 i .. 3 i + 3, each joint shared by
// the segments on either side of it.

// The number of segments of a chain of `points` control points; 0 when the count is not
// 3 n + 1 for some n >= 1.
int chainSegments(std::size_t points);

// The chain with segment `segment` split at its parameter t in (0, 1) by de Casteljau (in
// double precision, each new point rounded once): the two new segments trace the old one
// exactly, the first over [0, t] of it and the second over [t, 1]. Empty when there is no
// such segment or t lies outside (0, 1).
std::vector<Vec3> splitChainSegment(const std::vector<Vec3>& points, int segment, double t);

// The chain with joint `joint` (1 .. n - 1, the end of segment joint - 1) taken out: the two
// segments around it become one cubic through their outer end points, leaving them in the
// directions of their outer end tangents, whose two inner points are fitted by least squares
// through samples of both segments. The joint's place along the new segment is taken from
// how it divides the span of its two neighbours, so that a joint split from one segment by
// splitChainSegment gives that segment back; `share`, when given, is that place (the share of
// the joint's parameter along the new segment, in (0, 1)). Empty when there is no such joint.
std::vector<Vec3> mergeChainJoint(const std::vector<Vec3>& points, int joint,
                                  std::optional<double> share = std::nullopt);

// A chain with the parameters of its inner joints (CompositeCurve::breaks): empty for equal
// shares, else one per inner joint, rising within (0, 1), each a single-precision value (so
// that a file holds it exactly).
struct CurveChain {
  std::vector<Vec3> points;
  std::vector<double> breaks;
};

// The parameters of every joint of the chain, 0 and 1 included.
std::vector<double> chainJointParameters(const CurveChain& chain);
// `joints` (0, the inner joints, 1) as a chain keeps them: each inner one rounded to single
// precision, and none at all when they all round to the equal shares' values.
std::vector<double> chainBreaks(const std::vector<double>& joints);
// True when `breaks` suit a chain of `segments`: empty, or segments - 1 values rising strictly
// within (0, 1).
bool validChainBreaks(const std::vector<double>& breaks, int segments);

// splitChainSegment with the shares kept: the new joint's parameter divides the segment's
// share at t (rounded to single precision first, the split then made exactly there), so the
// chain traces the same points at the same parameters. Empty points when nothing splits.
CurveChain insertChainJoint(const CurveChain& chain, int segment, double t);
// mergeChainJoint with the shares kept: the new segment takes both shares, the joint's place
// along it from them. Empty points when there is no such joint.
CurveChain removeChainJoint(const CurveChain& chain, int joint);

// A place on a chain: a segment and the parameter along it.
struct ChainPlace {
  int segment = 0;
  double t = 0.0;
};

// Where a point of the model shows in the window (x, y), if it shows.
using WindowProjection = std::function<std::optional<std::array<double, 2>>(const Vec3&)>;

// The place of the chain that shows nearest to the window position (x, y): every segment
// sampled at 64 intervals, the nearest sample then refined by halving the step around it.
// Empty when no point of the chain shows.
std::optional<ChainPlace> nearestChainPlace(const std::vector<Vec3>& points, double x, double y,
                                            const WindowProjection& project);
