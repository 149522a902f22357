#include "geometry/exact/exact_bodies.h"

#include "geometry/surfaces/revolution_sweep.h"

#include <cmath>
#include <map>

namespace {

ExactPoint exactOf(const Vec3& p) { return {p.x, p.y, p.z}; }

}  // namespace

std::optional<BicubicBezier> bicubicOf(const BezierPatch& patch) {
  if (!patch.hasAllControlPoints()) return std::nullopt;
  BicubicBezier bicubic;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) bicubic.points[r][c] = exactOf(*patch.controlGrid[r][c]);
  return bicubic;
}

BicubicBezier bicubicOf(const std::array<Vec3, 16>& points) {
  BicubicBezier bicubic;
  for (int k = 0; k < 16; ++k) bicubic.points[k / 4][k % 4] = exactOf(points[k]);
  return bicubic;
}

std::vector<std::string> bodyNames(const std::vector<std::string>& kinds) {
  std::map<std::string, int> seen;
  std::vector<std::string> names;
  for (const std::string& kind : kinds) {
    const int n = ++seen[kind];
    if (kind.empty()) {
      names.push_back("Object " + std::to_string(n));
    } else if (kind == "Cube") {
      names.push_back("Cube " + std::to_string(n));
    } else {
      names.push_back(n == 1 ? kind : kind + " " + std::to_string(n));
    }
  }
  return names;
}

std::string bodyNameOfFile(const std::string& fileName) {
  const size_t slash = fileName.find_last_of('/');
  std::string name = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  const size_t dot = name.find_last_of('.');
  if (dot != std::string::npos && dot > 0) name.erase(dot);
  return name;
}

RevolvedProfile revolvedProfileOf(const CompositeCurve& curve, const Vec3& axisStart,
                                  const Vec3& axisEnd, double degrees) {
  RevolvedProfile profile;
  for (const auto& segment : curve.segments) {
    profile.segments.push_back({exactOf(segment->controlPoints[0]), exactOf(segment->controlPoints[1]),
                                exactOf(segment->controlPoints[2]), exactOf(segment->controlPoints[3])});
  }
  // The sweep turns a point by theta as: into axis space (the axis onto +x), rotateAboutX by
  // theta, back. rotateAboutX carries +z towards +y, the right-handed turn about -x: so the
  // profile turns right-handedly about the reversed axis direction. The direction is the
  // sweep's own (cosine and sine of axisAngle as the sweep takes them).
  const AxisFrame axis = axisFrame(axisStart, axisEnd);
  const double c = axis.fromAxis.c;
  const double s = axis.fromAxis.s;
  const double norm = std::sqrt(c * c + s * s);
  profile.axisPoint = exactOf(axisStart);
  profile.axisDirection = {-c / norm, -s / norm, 0.0};
  profile.angle = degrees;
  return profile;
}
