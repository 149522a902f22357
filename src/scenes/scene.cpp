/*
 * Does the work that scenes share: handing off the OFF write, saving the analysis view, and
 * placing controls. The write and the layout reach the concrete scene through its virtual methods,
 * while the analysis pair is static and works only on its arguments. That pair must agree on
 * order, since `ranges` is looked for only after `analysis` was found.
 */
#include "scenes/scene.h"

#include "io/off_writer.h"

#include <algorithm>
#include <cmath>
#include <iostream>

void Scene::requestOffWrite(const std::string& sceneName) const {
  if (writeRequested) {
    writeRequested(*this, sceneName);
  } else {
    // A scene on its own (no world to report through): only a failure is said, in the
    // writers' standard-error form.
    const OffWriteReport report = OffWriter::write(offFileName(), exportMeshes(), sceneName);
    if (!report.result.ok) std::cerr << failureLine(report.result) << std::endl;
  }
}

void Scene::writeAnalysisView(SectionWriter& out, AnalysisView view, const CurvatureRanges& ranges) {
  out.integer("analysis", static_cast<long long>(view));
  if (ranges != CurvatureRanges{}) out.numbers("ranges", ranges.mean, ranges.gaussian);
}

bool Scene::readAnalysisView(SectionReader& in, AnalysisView& view, CurvatureRanges& ranges,
                             const std::string& section) {
  if (!in.optionalKeyword("analysis")) return !in.failed();
  int value = 0;
  if (!in.integer(value, 0, static_cast<int>(AnalysisView::GaussianCurvature), section + " analysis")) return false;
  view = static_cast<AnalysisView>(value);
  if (!in.optionalKeyword("ranges")) return !in.failed();
  // Read into a local first, so that a bad pair leaves the caller's ranges untouched; `view` has
  // already changed by then.
  CurvatureRanges read;
  const std::string item = section + " ranges";
  if (!in.number(read.mean, item) || !in.number(read.gaussian, item)) return false;
  // The comparison already rejects NaN; isfinite is needed for infinity, which passes it.
  const auto valid = [](float r) { return r >= 0.0f && std::isfinite(r); };
  if (!in.require(valid(read.mean) && valid(read.gaussian), item, "a range is 0 or positive")) return false;
  ranges = read;
  return true;
}

std::vector<ControlBox> Scene::controlBoxes() {
  std::vector<ControlBox> boxes;
  for (const ControlRef& control : controls()) {
    boxes.push_back(ControlBox{*control.left, *control.bottom, control.width, control.height});
  }
  return boxes;
}

void Scene::layoutControls(int topLimit) {
  if (topLimit == laidOutLimit_) return;
  // Taken once, before any control has moved. Every later limit wraps this same column, not the
  // last result, so raising the limit again can bring the built positions back.
  if (laidOutLimit_ < 0) builtControls_ = controlBoxes();
  const std::vector<ControlBox> placed = wrapControlColumn(builtControls_, topLimit);
  const std::vector<ControlRef> refs = controls();
  for (std::size_t k = 0; k < refs.size() && k < placed.size(); ++k) {
    *refs[k].left = placed[k].left;
    *refs[k].bottom = placed[k].bottom;
  }
  controlsRight_ = 0;
  for (const ControlBox& box : placed) controlsRight_ = std::max(controlsRight_, box.right());
  laidOutLimit_ = topLimit;
}
