#pragma once

#include "geometry/analysis/analysis_view.h"
#include "geometry/analysis/curvature_colour.h"
#include "geometry/analysis/surface_curvature.h"
#include "geometry/meshes/triangle_mesh.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

// What the analysis views draw of one surface made of one or more meshes (the patches of a
// scene's objects, a Coons surface, a swept surface): the exact normal and curvatures at
// every vertex, and the arrays sent to draw them, kept between frames. A mesh is sampled
// again only when it or its revision changed; the colours are worked out again only when
// the samples, the view or the range changed.
//
// The range of the curvature colours is the robust range of the scene's values
// (robustCurvatureRange over every regular vertex, weighted by the area around it, at the
// kAutomaticRangeShare of the area: low enough that a smooth body such as the teapot's shows
// its own curvature in colour, its rims and knob saturated) for the view shown, but never below what counts as flat at the scene's size D (the diagonal of the
// box around every vertex): 1e-4 / D for H, 1e-4 / D^2 for K. Rounding leaves values of a
// flat or cylindrical surface near 1e-7 / D, which a smaller range would blow up to full
// colours. While the owner asks
// to hold it (a drag runs), it stays as it was, so the colours of the unchanged parts do not
// flicker; it is read afresh once the hold ends, or at once when the view changes.
class SurfaceAnalysis {
 public:
  // The share of the surface's area whose values the automatic range covers.
  static constexpr double kAutomaticRangeShare = 0.75;

  // One mesh and what is drawn of it.
  struct Piece {
    const TriangleMesh* mesh = nullptr;  // not owned
    std::uint64_t revision = 0;          // of the mesh when it was sampled
    std::vector<SurfaceSample> samples;  // one per vertex
    std::vector<float> positions;        // x y z per vertex
    std::vector<float> normals;          // the samples' unit normals, x y z per vertex
    std::vector<float> colours;          // r g b per vertex for the view and range coloured
    std::vector<float> areas;            // a third of the area of the faces at each vertex
    std::vector<unsigned> triangles;     // three vertex indices per complete face
  };
  // Fills the samples of piece `index` (of the meshes given to refresh), one per vertex of
  // its mesh in vertex order. Called for several indices at once from helper threads when
  // many vertices are sampled: a call may read the scene but write only `samples`.
  using Sampler = std::function<void(std::size_t index, std::vector<SurfaceSample>& samples)>;

  // Brings the pieces in line with `meshes` (null entries are skipped), sampling those that
  // are new or changed, then the colours for `view` (the range held while `holdRange`, see
  // above). Returns true when any piece was sampled afresh or the list changed. A sampler
  // that gives a count other than the mesh's vertex count leaves that piece with nothing to
  // draw.
  // A `fixedRange` above 0 is used instead of the automatic range (set by the user).
  bool refresh(const std::vector<const TriangleMesh*>& meshes, const Sampler& sampler,
               AnalysisView view, bool holdRange, float fixedRange = 0.0f);

  const std::deque<Piece>& pieces() const { return pieces_; }
  // The range the curvature colours are clamped at (0 before any curvature view, or when all
  // values are 0): the fixed one when one was given, else the automatic one.
  float range() const { return range_; }
  // The automatic range of the view shown last (whether or not a fixed one replaced it).
  float automaticRange() const { return automaticRange_; }
  // Times a piece was sampled, for tests and benchmarks.
  std::uint64_t samplings() const { return samplings_; }

 private:
  // Refills the arrays of `piece` from its mesh and samples.
  static void buildArrays(Piece& piece);
  // The robust range of the view's value over every regular sample.
  float readRange(AnalysisView view);
  // Colours every piece for the view and the current range.
  void colourPieces(AnalysisView view);

  std::deque<Piece> pieces_;
  std::size_t used_ = 0;  // pieces in use; the rest keep their memory
  float range_ = 0.0f;
  float automaticRange_ = 0.0f;
  AnalysisView rangeView_ = AnalysisView::Shaded;  // the view the range was read for
  bool rangeStale_ = true;  // the samples changed since the range was read
  AnalysisView colouredView_ = AnalysisView::Shaded;
  float colouredRange_ = -1.0f;
  std::vector<WeightedValue> scratch_;  // values for the percentile
  std::vector<std::pair<std::size_t, Piece*>> stale_;  // scratch of refresh: what to sample
  std::uint64_t samplings_ = 0;
};
