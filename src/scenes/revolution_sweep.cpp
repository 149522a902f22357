#include "scenes/revolution_sweep.h"

#include <cmath>
#include <vector>

namespace {
constexpr double kPi = 3.1415926;

float radiansOf(float degrees) {
  return static_cast<float>(static_cast<double>(degrees) * kPi / 180.0);
}
}  // namespace

Turn turnOf(float degrees) {
  const float r = radiansOf(degrees);
  return {std::cos(r), std::sin(r)};
}

Vec3 rotateAboutZ(const Vec3& p, const Turn& t) {
  return {p.x * t.c - p.y * t.s, p.y * t.c + p.x * t.s, p.z};
}

Vec3 rotateAboutZ(const Vec3& p, float degrees) { return rotateAboutZ(p, turnOf(degrees)); }

Vec3 rotateAboutX(const Vec3& p, const Turn& t) {
  return {p.x, p.y * t.c + p.z * t.s, p.z * t.c - p.y * t.s};
}

Vec3 rotateAboutX(const Vec3& p, float degrees) { return rotateAboutX(p, turnOf(degrees)); }

float axisAngle(const Vec3& a, const Vec3& b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  if (std::fabs(dx) < 0.0001f) return b.y > a.y ? 90.0f : -90.0f;
  float angle = static_cast<float>(std::atan(static_cast<double>(dy / dx)) / kPi * 180.0);
  // atan only covers -90..90: move the angle into the quadrant of b - a.
  if (a.x > b.x && a.y < b.y) {
    angle -= 180.0f;
  } else if (a.x > b.x && a.y > b.y) {
    angle += 180.0f;
  } else if (a.x < b.x && a.y > b.y) {
    angle -= 360.0f;
  }
  return angle;
}

AxisFrame axisFrame(const Vec3& start, const Vec3& end) {
  const float a = axisAngle(start, end);
  return {start, turnOf(-a), turnOf(a)};
}

Vec3 toAxisSpace(const AxisFrame& axis, const Vec3& p) {
  return rotateAboutZ(p - axis.start, axis.toAxis);
}

Vec3 fromAxisSpace(const AxisFrame& axis, const Vec3& q, const Turn& ring) {
  return rotateAboutZ(rotateAboutX(q, ring), axis.fromAxis) + axis.start;
}

Vec3 rotateAboutAxis(const Vec3& p, const Vec3& axisStart, const Vec3& axisEnd, float degrees) {
  const AxisFrame axis = axisFrame(axisStart, axisEnd);
  return fromAxisSpace(axis, toAxisSpace(axis, p), turnOf(degrees));
}

void sweepRevolution(const CompositeCurve& curve, const Vec3& axisStart, const Vec3& axisEnd,
                     const SweepSettings& settings, TriangleMesh& mesh) {
  mesh.clear();
  const int m = settings.curveSamples;
  const int slice = settings.sliceAngle;
  // A slice angle below 1 would never advance the ring angle.
  if (settings.rotationAngle < 0.0001 || slice > 90 || slice < 1 || m < 5) return;

  // 1. Sample the curve once and take the samples into axis coordinates; every ring is
  //    then a single turn about x of these points.
  const AxisFrame axis = axisFrame(axisStart, axisEnd);
  std::vector<Vec3> profile(static_cast<size_t>(m));
  for (int i = 0; i < m; ++i) {
    const float t = static_cast<float>(static_cast<double>(i) / (m - 1));
    profile[static_cast<size_t>(i)] = toAxisSpace(axis, curve.evaluate(t));
  }

  // 2. Rings at 0, slice, 2 slice, ... up to the rotation angle; reaching 360 closes the
  //    surface instead of repeating ring 0.
  bool closed = false;
  for (int s = 0; s <= settings.rotationAngle; s += slice) {
    if (s == 360) {
      closed = true;
      break;
    }
    const Turn ring = turnOf(static_cast<float>(s));
    for (const Vec3& q : profile) mesh.addVertex(fromAxisSpace(axis, q, ring));
  }

  // 3. Body faces: two triangles per pair of samples between ring j and ring j + 1.
  const int n = mesh.vertexCount();
  const bool edges = settings.showEdges;
  const bool faces = settings.showFaces;
  auto& v = mesh.vertices;
  for (int i = 0; i + m + 1 <= n - 1; ++i) {
    if ((i + 1) % m == 0) continue;  // last sample of its ring
    mesh.addFace(v[i], v[i + m], v[i + m + 1], edges, faces, false);
    mesh.addFace(v[i], v[i + m + 1], v[i + 1], edges, faces, false);
  }

  // 4. Seam faces: the last ring joined to ring 0 in the same pattern.
  if (closed) {
    const int last = n - m;
    for (int j = last; j <= n - 2; ++j) {
      const int k = j - last + 1;
      mesh.addFace(v[j], v[k - 1], v[k], edges, faces, false);
      mesh.addFace(v[j], v[k], v[j + 1], edges, faces, false);
    }
  }
}
