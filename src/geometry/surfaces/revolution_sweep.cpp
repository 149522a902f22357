#include "geometry/surfaces/revolution_sweep.h"

#include "geometry/base/model_bounds.h"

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

namespace {

// Fills one face record in place with the corners (a, b, c).
void setFace(MeshFace& face, MeshVertex& a, MeshVertex& b, MeshVertex& c) {
  face.corners[0] = &a;
  face.corners[1] = &b;
  face.corners[2] = &c;
  face.normal = Vec3{};
  face.updateNormal();
}

}  // namespace

void sweepRevolution(const CompositeCurve& curve, const Vec3& axisStart, const Vec3& axisEnd,
                     const SweepSettings& settings, TriangleMesh& mesh) {
  const int m = settings.curveSamples;
  const int slice = settings.sliceAngle;
  // A slice angle below 1 would never advance the ring angle; an axis without length has no
  // direction to turn about (no stand-in is taken).
  if (settings.rotationAngle < 0.0001 || slice > 90 || slice < 1 || m < 5 ||
      !axisLongEnough(axisStart, axisEnd)) {
    mesh.clear();
    return;
  }

  // Ring angles 0, slice, 2 slice, ... up to the rotation angle; reaching 360 closes the
  //    surface instead of repeating ring 0.
  int rings = 0;
  bool closed = false;
  for (int s = 0; s <= settings.rotationAngle; s += slice) {
    if (s == 360) {
      closed = true;
      break;
    }
    ++rings;
  }
  const int n = rings * m;
  const int bodyFaces = 2 * (rings - 1) * (m - 1);
  const int seamFaces = closed ? 2 * (m - 1) : 0;

  // The records are rewritten in place: a rebuild at unchanged counts, as while the user
  //    drags, allocates nothing. Resizing at the end keeps the remaining records in place.
  mesh.vertices.resize(static_cast<size_t>(n));
  mesh.faces.resize(static_cast<size_t>(bodyFaces) + static_cast<size_t>(seamFaces));

  // Sample the curve once, in axis coordinates; each ring is one turn about x of these.
  //    The sample buffer is kept between calls for the same reason as the records.
  const AxisFrame axis = axisFrame(axisStart, axisEnd);
  thread_local std::vector<Vec3> profile;
  profile.resize(static_cast<size_t>(m));
  for (int i = 0; i < m; ++i) {
    const float t = static_cast<float>(static_cast<double>(i) / (m - 1));
    profile[static_cast<size_t>(i)] = toAxisSpace(axis, curve.evaluate(t));
  }
  auto vertex = mesh.vertices.begin();
  for (int j = 0; j < rings; ++j) {
    const Turn ring = turnOf(static_cast<float>(j * slice));
    for (const Vec3& q : profile) {
      vertex->position = fromAxisSpace(axis, q, ring);
      vertex->index = static_cast<std::int32_t>(vertex - mesh.vertices.begin());
      ++vertex;
    }
  }

  // Body faces: two triangles per pair of samples between ring j and ring j + 1, in the
  //    order of their first vertex i = j * m + sample.
  auto& v = mesh.vertices;
  auto face = mesh.faces.begin();
  for (int i = 0; i + m + 1 <= n - 1; ++i) {
    if ((i + 1) % m == 0) continue;  // last sample of its ring
    setFace(*face++, v[i], v[i + m], v[i + m + 1]);
    setFace(*face++, v[i], v[i + m + 1], v[i + 1]);
  }

  // Seam faces: the last ring joined to ring 0 in the same pattern.
  if (closed) {
    const int last = n - m;
    for (int j = last; j <= n - 2; ++j) {
      const int k = j - last + 1;
      setFace(*face++, v[j], v[k - 1], v[k]);
      setFace(*face++, v[j], v[k], v[j + 1]);
    }
  }
  // The records were rewritten in place: tell the draw cache.
  mesh.markChanged();
}
