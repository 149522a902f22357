#pragma once

#include "geometry/curves/cubic_curvature.h"
#include "geometry/base/vec3.h"

#include <vector>

// The quills a comb starts with per segment, and the bounds of the scale step that , and .
// move: the quills are 2^step times kCombBaseScale units long per unit of curvature.
inline constexpr int kCombQuillsPerSegment = 40;
inline constexpr double kCombBaseScale = 100.0;
inline constexpr int kMinCombScaleStep = -10;
inline constexpr int kMaxCombScaleStep = 10;

// The quill length per unit of curvature at a scale step (clamped to its bounds): units^2.
double combScale(int step);

// A curvature comb as line pieces, two points each: for every sample of every segment a quill
// from the curve out along minus the curvature vector (away from the centre of curvature, in
// the osculating plane), `scale` times the curvature long, and the pieces joining the quills'
// tips along the curve (across each joint too, so that a jump of curvature shows as a step).
struct CurvatureComb {
  std::vector<Vec3> lines;  // pairs: quills first, then the tip line
  int quills = 0;           // how many quills the comb has (straight samples give zero-length ones)
};

// The comb of a chain of cubic segments, each sampled at `quillsPerSegment` + 1 evenly spaced
// t (at least 1 interval); `scale` is the quill length per unit of curvature. Tips are held
// within the model's range.
CurvatureComb buildCurvatureComb(const std::vector<CubicPoints>& segments, double scale,
                                 int quillsPerSegment = kCombQuillsPerSegment);
