#include "geometry/surfaces/coons_surface.h"

#include <vector>

namespace {

// The corner points the bilinear correction is taken from (bottom and top curves only).
struct CoonsCorners {
  Vec3 bottomStart, bottomEnd, topStart, topEnd;
};

CoonsCorners cornersOf(const CoonsBoundary& boundary) {
  return {boundary.bottom.evaluate(0.0f), boundary.bottom.evaluate(1.0f),
          boundary.top.evaluate(0.0f), boundary.top.evaluate(1.0f)};
}

// One coordinate of the blend in double precision. The terms are grouped as
//   R + v (L - R) + (1 - u) (B - linear B) + u (T - linear T),
// which expands to the usual ruled + ruled - bilinear sum, but makes the rows v = 0 and
// v = 1 reproduce the right and left curves bit for bit: there B - linear B and
// T - linear T vanish exactly.
float blendCoordinate(float b, float t, float r, float l, float b0, float b1, float t0, float t1,
                      double u, double v) {
  const double bottomOffset = static_cast<double>(b) - b0 - v * (static_cast<double>(b1) - b0);
  const double topOffset = static_cast<double>(t) - t0 - v * (static_cast<double>(t1) - t0);
  const double ruled = static_cast<double>(r) + v * (static_cast<double>(l) - r);
  return static_cast<float>(ruled + (1.0 - u) * bottomOffset + u * topOffset);
}

// The blend from curve values already evaluated: B(v), T(v), R(u), L(u).
Vec3 blend(const Vec3& b, const Vec3& t, const Vec3& r, const Vec3& l, const CoonsCorners& c,
           float u, float v) {
  const double du = u;
  const double dv = v;
  return {blendCoordinate(b.x, t.x, r.x, l.x, c.bottomStart.x, c.bottomEnd.x, c.topStart.x,
                          c.topEnd.x, du, dv),
          blendCoordinate(b.y, t.y, r.y, l.y, c.bottomStart.y, c.bottomEnd.y, c.topStart.y,
                          c.topEnd.y, du, dv),
          blendCoordinate(b.z, t.z, r.z, l.z, c.bottomStart.z, c.bottomEnd.z, c.topStart.z,
                          c.topEnd.z, du, dv)};
}

// Parameter of sample `i` out of `count`, from 0 to 1 inclusive; 0 for a single sample.
float sampleParameter(int i, int count) {
  if (count < 2) return 0.0f;
  return static_cast<float>(i) / static_cast<float>(count - 1);
}

}  // namespace

Vec3 coonsPoint(const CoonsBoundary& boundary, float u, float v) {
  return blend(boundary.bottom.evaluate(v), boundary.top.evaluate(v), boundary.right.evaluate(u),
               boundary.left.evaluate(u), cornersOf(boundary), u, v);
}

void buildCoonsMesh(TriangleMesh& mesh, const CoonsBoundary& boundary, int uSamples, int vSamples) {
  mesh.clear();
  if (uSamples < 1 || vSamples < 1) return;

  // The right and left curves depend only on u, the bottom and top curves only on v:
  //    evaluate each once per parameter value.
  std::vector<float> us(uSamples), vs(vSamples);
  std::vector<Vec3> rightAt(uSamples), leftAt(uSamples), bottomAt(vSamples), topAt(vSamples);
  for (int i = 0; i < uSamples; ++i) {
    us[i] = sampleParameter(i, uSamples);
    rightAt[i] = boundary.right.evaluate(us[i]);
    leftAt[i] = boundary.left.evaluate(us[i]);
  }
  for (int j = 0; j < vSamples; ++j) {
    vs[j] = sampleParameter(j, vSamples);
    bottomAt[j] = boundary.bottom.evaluate(vs[j]);
    topAt[j] = boundary.top.evaluate(vs[j]);
  }
  const CoonsCorners corners = cornersOf(boundary);

  // Vertex rows run along u (the right/left direction), one row per v.
  for (int j = 0; j < vSamples; ++j) {
    for (int i = 0; i < uSamples; ++i) {
      mesh.addVertex(blend(bottomAt[j], topAt[j], rightAt[i], leftAt[i], corners, us[i], vs[j]));
    }
  }

  // Two triangles per grid cell, normals along dS/dv x dS/du.
  mesh.addGridFaces(uSamples);
}
