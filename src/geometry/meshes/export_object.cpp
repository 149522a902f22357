#include "geometry/meshes/export_object.h"

#include "geometry/surfaces/surface_derivatives.h"
#include "geometry/surfaces/surface_samples.h"

#include <algorithm>
#include <cstddef>

namespace {

// Appends the normals of `samples` when they are one per vertex of a mesh of `vertices`
// vertices, zeros otherwise (the export then takes its faces' normals there).
void appendNormals(const std::vector<SurfaceSample>& samples, std::size_t vertices,
                   std::vector<Vec3>& normals) {
  if (samples.size() != vertices) {
    normals.insert(normals.end(), vertices, Vec3{});
    return;
  }
  for (const SurfaceSample& sample : samples) normals.push_back(sample.normal);
}

}  // namespace

ExportObject patchesExportObject(const std::string& name, const std::vector<const BezierPatch*>& patches) {
  ExportObject object;
  object.name = name;
  std::vector<const TriangleMesh*> meshes;
  meshes.reserve(patches.size());
  object.patches.reserve(patches.size());
  for (const BezierPatch* patch : patches) {
    if (!patch->hasAllControlPoints()) continue;  // tessellated to nothing
    meshes.push_back(&patch->mesh);
    ExportObject::Patch copy;
    for (int k = 0; k < 16; ++k) copy.points[static_cast<std::size_t>(k)] = *patch->controlGrid[k / 4][k % 4];
    copy.uSamples = patch->uSamples;
    copy.vSamples = patch->vSamples;
    copy.vertices = patch->mesh.vertices.size();
    object.patches.push_back(copy);
  }
  object.mesh = snapshotOf(meshes);
  return object;
}

std::vector<Vec3> exactNormalsOf(const ExportObject& object) {
  if (!object.normals.empty() || object.patches.empty()) return object.normals;
  std::vector<Vec3> normals;
  normals.reserve(object.mesh.positions.size());
  // One patch record over the copied points, pointed at each patch in turn.
  std::array<Vec3, 16> points = object.patches.front().points;
  std::array<Vec3*, 16> refs{};
  for (std::size_t k = 0; k < 16; ++k) refs[k] = &points[k];
  BezierPatch patch(refs);
  std::vector<SurfaceSample> samples;
  for (const ExportObject::Patch& copy : object.patches) {
    points = copy.points;
    patch.uSamples = copy.uSamples;
    patch.vSamples = copy.vSamples;
    patchSurfaceSamples(patch, samples);
    appendNormals(samples, copy.vertices, normals);
  }
  // A mesh that does not hold what the copies say gets no exact normals at all.
  if (normals.size() != object.mesh.positions.size()) normals.clear();
  return normals;
}

ExportObject coonsExportObject(const std::string& name, const TriangleMesh& mesh,
                               const CoonsBoundary& boundary, int uSamples, int vSamples) {
  ExportObject object;
  object.name = name;
  object.mesh = snapshotOf({&mesh});
  std::vector<SurfaceSample> samples;
  coonsSurfaceSamples(boundary, uSamples, vSamples, samples);
  appendNormals(samples, mesh.vertices.size(), object.normals);
  return object;
}

std::vector<float> exportRingAngles(const SweepSettings& settings, bool& closed) {
  closed = false;
  const int slice = settings.sliceAngle;
  // The sweep's own refusals.
  if (settings.rotationAngle < 0.0001 || slice > 90 || slice < 1 || settings.curveSamples < 5) return {};
  const int angle = std::min(settings.rotationAngle, 360);
  std::vector<float> rings;
  for (int s = 0; s < angle; s += slice) rings.push_back(static_cast<float>(s));
  if (angle == 360) {
    closed = true;  // the ring at 360 is ring 0
  } else {
    rings.push_back(static_cast<float>(angle));
  }
  return rings;
}

ExportObject revolutionExportObject(const std::string& name, const CompositeCurve& curve,
                                    const Vec3& axisStart, const Vec3& axisEnd,
                                    const SweepSettings& settings) {
  ExportObject object;
  object.name = name;
  bool closed = false;
  const std::vector<float> rings = exportRingAngles(settings, closed);
  if (rings.empty()) return object;
  const int m = settings.curveSamples;

  // The profile in axis coordinates, sampled as the sweep samples it; each ring turns it.
  const AxisFrame axis = axisFrame(axisStart, axisEnd);
  std::vector<Vec3> profile(static_cast<std::size_t>(m));
  for (int i = 0; i < m; ++i) {
    const float t = static_cast<float>(static_cast<double>(i) / (m - 1));
    profile[static_cast<std::size_t>(i)] = toAxisSpace(axis, curve.evaluate(t));
  }
  MeshSnapshot& mesh = object.mesh;
  for (const float degrees : rings) {
    const Turn ring = turnOf(degrees);
    for (const Vec3& q : profile) mesh.positions.push_back(fromAxisSpace(axis, q, ring));
    // The exact normal; only the curve parameter moves off a point on the axis.
    const auto derivatives = [&](double t, double /*unused*/) {
      return revolutionDerivatives(curve, axisStart, axisEnd, t, degrees);
    };
    for (int i = 0; i < m; ++i) {
      object.normals.push_back(regularSampleNear(derivatives, static_cast<double>(i) / (m - 1), 0.5).normal);
    }
  }

  // Two triangles per pair of samples between each ring and the next (ring 0 after the last
  // one for a full turn), wound as the sweep winds them.
  const auto ringCount = static_cast<int>(rings.size());
  const int joins = closed ? ringCount : ringCount - 1;
  for (int j = 0; j < joins; ++j) {
    const int a = j * m;
    const int b = ((j + 1) % ringCount) * m;
    for (int i = 0; i + 1 < m; ++i) {
      mesh.triangles.push_back({a + i, b + i, b + i + 1});
      mesh.triangles.push_back({a + i, b + i + 1, a + i + 1});
    }
  }
  return object;
}
