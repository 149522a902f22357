#include "geometry/analysis/surface_analysis.h"

#include "geometry/base/parallel_each.h"

#include <algorithm>
#include <cmath>


namespace {

// Samplings of at least this many vertices in all go a few meshes at a time; below it,
// starting the threads would cost more than they save.
constexpr std::size_t kParallelVertices = 8192;

float valueOf(const SurfaceSample& sample, AnalysisView view) {
  return view == AnalysisView::GaussianCurvature ? sample.gaussian : sample.mean;
}

}  // namespace

bool SurfaceAnalysis::refresh(const std::vector<const TriangleMesh*>& meshes, const Sampler& sampler,
                              AnalysisView view, bool holdRange, float fixedRange) {
  // 1. The pieces: one per mesh, in order; a piece is sampled again when its mesh or the
  //    mesh's revision is not the one it was sampled from. The pieces to sample are listed
  //    first and then sampled, a few at a time when there are many vertices in all (the
  //    first switch to an analysis view samples every patch of every object at once): each
  //    writes only its own piece.
  bool changed = false;
  std::size_t count = 0;
  stale_.clear();
  std::size_t staleVertices = 0;
  for (std::size_t index = 0; index < meshes.size(); ++index) {
    const TriangleMesh* mesh = meshes[index];
    if (!mesh) continue;
    if (count == pieces_.size()) pieces_.emplace_back();
    Piece& piece = pieces_[count++];
    if (piece.mesh == mesh && piece.revision == mesh->revision() && count <= used_) continue;
    piece.mesh = mesh;
    piece.revision = mesh->revision();
    stale_.emplace_back(index, &piece);
    staleVertices += mesh->vertices.size();
    changed = true;
  }
  const auto sample = [this, &sampler](std::size_t k) {
    sampler(stale_[k].first, stale_[k].second->samples);
    buildArrays(*stale_[k].second);
  };
  if (staleVertices >= kParallelVertices) {
    parallelEach(stale_.size(), sample);
  } else {
    for (std::size_t k = 0; k < stale_.size(); ++k) sample(k);
  }
  samplings_ += stale_.size();
  if (count != used_) changed = true;
  used_ = count;
  pieces_.resize(used_);

  // 2. The range and the colours, for the curvature views only. A change while the range
  //    is held leaves it stale until the hold ends.
  if (changed) rangeStale_ = true;
  if (!showsCurvature(view)) return changed;
  if (rangeView_ != view || (rangeStale_ && !holdRange)) {
    automaticRange_ = readRange(view);
    rangeView_ = view;
    rangeStale_ = false;
  }
  range_ = fixedRange > 0.0f && std::isfinite(fixedRange) ? fixedRange : automaticRange_;
  if (changed || colouredView_ != view || colouredRange_ != range_) colourPieces(view);
  return changed;
}

void SurfaceAnalysis::buildArrays(Piece& piece) {
  const TriangleMesh& mesh = *piece.mesh;
  piece.positions.clear();
  piece.normals.clear();
  piece.triangles.clear();
  piece.colours.clear();
  piece.areas.clear();
  if (piece.samples.size() != mesh.vertices.size()) {
    piece.samples.clear();
    return;
  }
  piece.positions.reserve(3 * mesh.vertices.size());
  piece.normals.reserve(3 * mesh.vertices.size());
  for (std::size_t k = 0; k < mesh.vertices.size(); ++k) {
    const Vec3& p = mesh.vertices[k].position;
    const Vec3& n = piece.samples[k].normal;
    piece.positions.insert(piece.positions.end(), {p.x, p.y, p.z});
    piece.normals.insert(piece.normals.end(), {n.x, n.y, n.z});
  }
  piece.triangles.reserve(3 * mesh.faces.size());
  piece.areas.assign(mesh.vertices.size(), 0.0f);
  for (const MeshFace& face : mesh.faces) {
    if (!face.corners[0] || !face.corners[1] || !face.corners[2]) continue;
    const Vec3& a = face.corners[0]->position;
    const float third = length(cross(face.corners[1]->position - a, face.corners[2]->position - a)) / 6.0f;
    for (const MeshVertex* corner : face.corners) {
      piece.triangles.push_back(static_cast<unsigned>(corner->index));
      piece.areas[static_cast<std::size_t>(corner->index)] += third;
    }
  }
}

float SurfaceAnalysis::readRange(AnalysisView view) {
  scratch_.clear();
  float lo[3] = {0.0f, 0.0f, 0.0f}, hi[3] = {0.0f, 0.0f, 0.0f};
  bool any = false;
  for (const Piece& piece : pieces_) {
    for (std::size_t k = 0; k < piece.samples.size(); ++k)
      if (piece.samples[k].regular) scratch_.push_back({valueOf(piece.samples[k], view), piece.areas[k]});
    for (std::size_t k = 0; k < piece.positions.size(); k += 3)
      for (std::size_t axis = 0; axis < 3; ++axis) {
        const float p = piece.positions[k + axis];
        lo[axis] = any ? std::min(lo[axis], p) : p;
        hi[axis] = any ? std::max(hi[axis], p) : p;
        if (axis == 2) any = true;
      }
  }
  const float range = robustCurvatureRange(scratch_, kAutomaticRangeShare);
  const float size = length(Vec3(hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]));
  if (!(size > 0.0f) || !std::isfinite(size)) return range;
  const float flat = view == AnalysisView::GaussianCurvature ? 1e-4f / (size * size) : 1e-4f / size;
  return std::max(range, flat);
}

void SurfaceAnalysis::colourPieces(AnalysisView view) {
  for (Piece& piece : pieces_) {
    piece.colours.clear();
    piece.colours.reserve(3 * piece.samples.size());
    for (const SurfaceSample& sample : piece.samples) {
      const Rgb c = sample.regular ? curvatureColour(valueOf(sample, view), range_) : kNoCurvatureColour;
      piece.colours.insert(piece.colours.end(), {c.red, c.green, c.blue});
    }
  }
  colouredView_ = view;
  colouredRange_ = range_;
}
