/*
 * Splits and merges segments of a cubic chain, and finds the place on it nearest to a window
 * position. The geometry is worked out in double precision on four points at a time and rounded
 * when written back to the chain. Inserting or removing a joint first expands the breaks to a full
 * list of joint parameters, edits points and list together, and then packs the list again.
 * Requests that cannot be met come back as empty points, so callers test for that before using a
 * result.
 */
#include "geometry/curves/curve_joint_edits.h"

#include "geometry/base/dvec3.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace {

DVec3 between(const DVec3& a, const DVec3& b, double t) { return a + (b - a) * t; }

using Cubic = std::array<DVec3, 4>;

// The index is not checked here: callers first compare it with chainSegments, which also ensures
// that the four points exist.
Cubic cubicAt(const std::vector<Vec3>& points, int segment) {
  const std::size_t first = static_cast<std::size_t>(segment) * 3;
  return {toDVec3(points[first]), toDVec3(points[first + 1]), toDVec3(points[first + 2]),
          toDVec3(points[first + 3])};
}

DVec3 cubicPoint(const Cubic& p, double t) {
  const double s = 1.0 - t;
  return p[0] * (s * s * s) + p[1] * (3.0 * s * s * t) + (p[2] * (3.0 * s * t * t) + p[3] * (t * t * t));
}

// The unit direction in which the segment leaves `end` towards the first of `inner` that
// differs from it, else towards `far`; empty when all of them lie on `end`.
std::optional<DVec3> leavingDirection(const DVec3& end, const DVec3& near, const DVec3& next, const DVec3& far) {
  // Where the near point lies on the end, the derivative there vanishes and the curve leaves
  // towards the next distinct control point, so the order of the three matters.
  for (const DVec3& p : {near, next, far}) {
    const DVec3 d = p - end;
    const double size = length(d);
    if (size > 0.0) return d * (1.0 / size);
  }
  return std::nullopt;
}

}  // namespace

int chainSegments(std::size_t points) {
  // The size test comes first because points - 1 would wrap round for an empty chain. 7 points
  // give 2 segments, 8 give 0.
  if (points < 4 || (points - 1) % 3 != 0) return 0;
  return static_cast<int>((points - 1) / 3);
}

std::vector<Vec3> splitChainSegment(const std::vector<Vec3>& points, int segment, double t) {
  const int n = chainSegments(points.size());
  // Written as a negated range so that a NaN t is refused as well.
  if (segment < 0 || segment >= n || !(t > 0.0 && t < 1.0)) return {};
  const Cubic p = cubicAt(points, segment);
  const DVec3 a = between(p[0], p[1], t), b = between(p[1], p[2], t), c = between(p[2], p[3], t);
  const DVec3 d = between(a, b, t), e = between(b, c, t);
  const DVec3 joint = between(d, e, t);
  const std::ptrdiff_t first = 3 * static_cast<std::ptrdiff_t>(segment);
  // Five points replace the segment's two inner ones, its ends staying untouched. With 7 points
  // and segment 1, points 0 to 3 are copied, five added and point 6 appended: 10 points, 3
  // segments.
  std::vector<Vec3> out(points.begin(), points.begin() + first + 1);
  for (const DVec3& q : {a, d, joint, e, c}) out.push_back(toVec3(q));
  out.insert(out.end(), points.begin() + first + 3, points.end());
  return out;
}

std::vector<Vec3> mergeChainJoint(const std::vector<Vec3>& points, int joint, std::optional<double> share) {
  const int n = chainSegments(points.size());
  if (joint < 1 || joint >= n) return {};
  const Cubic left = cubicAt(points, joint - 1);
  const Cubic right = cubicAt(points, joint);
  const DVec3& start = left[0];
  const DVec3& end = right[3];

  // The joint's parameter on the merged segment: a split at w leaves the joint's neighbours
  // at w and 1 - w of their span from it.
  const double before = length(left[3] - left[2]);
  const double after = length(right[1] - right[0]);
  // A segment split at 0.25 has its joint's neighbours at 0.25 and 0.75 of their span, so w comes
  // out as 0.25 again. With both neighbours on the joint there is no span to divide, and the
  // middle is taken.
  double w = before + after > 0.0 ? before / (before + after) : 0.5;
  if (share && *share > 0.0 && *share < 1.0) w = *share;
  // One neighbour lying on the joint gives w = 0 or 1, which would squeeze all samples of one side
  // onto a single parameter.
  if (!(w > 0.0 && w < 1.0)) w = 0.5;

  // The end tangents' directions; an end whose segment has none there takes the chord's.
  const DVec3 chord = end - start;
  const double chordLength = length(chord);
  // When start and end coincide too, an arbitrary unit axis stands in, so that d0 and d1 have
  // length 1 as the sums below require.
  const DVec3 chordDirection = chordLength > 0.0 ? chord * (1.0 / chordLength) : DVec3{1.0, 0.0, 0.0};
  const DVec3 d0 = leavingDirection(start, left[1], left[2], left[3]).value_or(chordDirection);
  // Directions at the end point back into the segment, hence the reversed order of points and the
  // negated chord.
  const DVec3 d1 = leavingDirection(end, right[2], right[1], right[0]).value_or(chordDirection * (-1.0));

  // Least squares for the distances a, b of the inner points along d0 and d1:
  //   C(s) = (B0 + B1) start + (B2 + B3) end + a B1 d0 + b B2 d1.
  constexpr int kSamples = 32;  // per segment
  // Sums of the normal equations m11 a + m12 b = r1 and m12 a + m22 b = r2. As d0 and d1 are unit
  // vectors, only their mutual product d01 appears.
  double m11 = 0.0, m12 = 0.0, m22 = 0.0, r1 = 0.0, r2 = 0.0;
  const double d01 = dot(d0, d1);
  for (int side = 0; side < 2; ++side) {
    const Cubic& piece = side == 0 ? left : right;
    for (int i = 0; i <= kSamples; ++i) {
      const double local = static_cast<double>(i) / kSamples;
      // The left piece covers [0, w] of the merged segment and the right one [w, 1], so each
      // sample is compared with the merged curve at its own parameter.
      const double s = side == 0 ? w * local : w + (1.0 - w) * local;
      const double u = 1.0 - s;
      const double b0 = u * u * u, b1 = 3.0 * u * u * s, b2 = 3.0 * u * s * s, b3 = s * s * s;
      const DVec3 rest = cubicPoint(piece, local) - (start * (b0 + b1) + end * (b2 + b3));
      m11 += b1 * b1;
      m12 += b1 * b2 * d01;
      m22 += b2 * b2;
      r1 += b1 * dot(d0, rest);
      r2 += b2 * dot(d1, rest);
    }
  }
  const double determinant = m11 * m22 - m12 * m12;
  double a = chordLength / 3.0, b = chordLength / 3.0;
  // Cramer's rule, used only when the determinant is not negligible beside m11 * m22, a test that
  // does not depend on the curve's size. Otherwise both distances stay a third of the chord.
  if (std::fabs(determinant) > 1e-12 * m11 * m22) {
    a = (r1 * m22 - r2 * m12) / determinant;
    b = (m11 * r2 - m12 * r1) / determinant;
  }
  // The tangents keep their directions: an inner point is never put behind its end.
  a = std::max(a, 0.0);
  b = std::max(b, 0.0);

  const std::ptrdiff_t first = 3 * static_cast<std::ptrdiff_t>(joint - 1);
  std::vector<Vec3> out(points.begin(), points.begin() + first + 1);
  out.push_back(toVec3(start + d0 * a));
  out.push_back(toVec3(end + d1 * b));
  // Copying resumes at the right segment's end point: five points have given way to two, and the
  // chain is one segment shorter.
  out.insert(out.end(), points.begin() + first + 6, points.end());
  return out;
}

std::vector<double> chainJointParameters(const CurveChain& chain) {
  const int n = chainSegments(chain.points.size());
  std::vector<double> joints = {0.0};
  // Breaks count only when there are exactly n - 1 of them; with any other number the joints fall
  // back to k / n.
  for (int k = 1; k < n; ++k)
    joints.push_back(chain.breaks.size() + 1 == static_cast<std::size_t>(n) ? chain.breaks[static_cast<std::size_t>(k - 1)]
                                                                            : static_cast<double>(k) / n);
  joints.push_back(1.0);
  return joints;
}

std::vector<double> chainBreaks(const std::vector<double>& joints) {
  const int n = static_cast<int>(joints.size()) - 1;
  std::vector<double> breaks;
  bool equal = true;
  for (int k = 1; k < n; ++k) {
    const float at = static_cast<float>(joints[static_cast<std::size_t>(k)]);
    breaks.push_back(at);
    // Both sides are compared after rounding, since a stored 1/3 in single precision differs from
    // the double value. A single differing joint keeps the whole list.
    equal = equal && at == static_cast<float>(static_cast<double>(k) / n);
  }
  if (equal) breaks.clear();
  return breaks;
}

bool validChainBreaks(const std::vector<double>& breaks, int segments) {
  if (breaks.empty()) return true;
  if (static_cast<int>(breaks.size()) + 1 != segments) return false;
  double last = 0.0;
  for (const double b : breaks) {
    // Starting from 0 makes the first value positive by the same test that keeps the others
    // rising; NaN fails it too.
    if (!(b > last && b < 1.0)) return false;
    last = b;
  }
  return true;
}

CurveChain insertChainJoint(const CurveChain& chain, int segment, double t) {
  const int n = chainSegments(chain.points.size());
  if (segment < 0 || segment >= n || !(t > 0.0 && t < 1.0)) return {};
  std::vector<double> joints = chainJointParameters(chain);
  const double start = joints[static_cast<std::size_t>(segment)], end = joints[static_cast<std::size_t>(segment) + 1];
  const double at = static_cast<float>(start + t * (end - start));
  // In a very narrow share the rounding can land on a neighbouring joint, which would break the
  // strict rise.
  if (!(at > start && at < end)) return {};
  CurveChain out;
  // The split uses the rounded parameter, not t itself, so points and breaks agree. For two equal
  // segments, segment 0 at t = 0.5 gives at = 0.25, a split at 0.5 and breaks 0.25, 0.5.
  out.points = splitChainSegment(chain.points, segment, (at - start) / (end - start));
  if (out.points.empty()) return {};
  joints.insert(joints.begin() + segment + 1, at);
  out.breaks = chainBreaks(joints);
  return out;
}

CurveChain removeChainJoint(const CurveChain& chain, int joint) {
  const int n = chainSegments(chain.points.size());
  if (joint < 1 || joint >= n) return {};
  std::vector<double> joints = chainJointParameters(chain);
  const double start = joints[static_cast<std::size_t>(joint) - 1], end = joints[static_cast<std::size_t>(joint) + 1];
  CurveChain out;
  // Undoing that example, joint 1 lies at (0.25 - 0) / (0.5 - 0) = 0.5. The remaining joint at 0.5
  // is the equal share of two segments, so the breaks become empty again.
  out.points = mergeChainJoint(chain.points, joint, (joints[static_cast<std::size_t>(joint)] - start) / (end - start));
  if (out.points.empty()) return {};
  joints.erase(joints.begin() + joint);
  out.breaks = chainBreaks(joints);
  return out;
}

std::optional<ChainPlace> nearestChainPlace(const std::vector<Vec3>& points, double x, double y,
                                            const WindowProjection& project) {
  const int n = chainSegments(points.size());
  std::optional<ChainPlace> best;
  double bestDistance = 0.0;
  // Keeps the closest place so far by squared window distance. Points that do not show are
  // skipped, and on a tie the earlier place stays.
  auto consider = [&](int segment, double t) {
    const std::optional<std::array<double, 2>> at = project(toVec3(cubicPoint(cubicAt(points, segment), t)));
    if (!at) return;
    const double dx = (*at)[0] - x, dy = (*at)[1] - y;
    const double distance = dx * dx + dy * dy;
    if (best && !(distance < bestDistance)) return;
    best = ChainPlace{segment, t};
    bestDistance = distance;
  };
  constexpr int kSteps = 64;
  for (int segment = 0; segment < n; ++segment)
    for (int i = 0; i <= kSteps; ++i) consider(segment, static_cast<double>(i) / kSteps);
  if (!best) return best;
  double step = 0.5 / kSteps;
  for (int halving = 0; halving < 14; ++halving, step *= 0.5) {
    // A copy, because consider may move best; both trials have to be measured from the same place.
    // The search stays on this segment, its steps halving from 1/128.
    const ChainPlace around = *best;
    consider(around.segment, std::max(0.0, around.t - step));
    consider(around.segment, std::min(1.0, around.t + step));
  }
  return best;
}
