#include "scenes/scene.h"

#include "io/off_writer.h"

void Scene::requestOffWrite(const std::string& sceneName) const {
  if (writeRequested) {
    writeRequested(*this, sceneName);
  } else {
    OffWriter::write(offFileName(), exportMeshes(), sceneName);
  }
}

void Scene::writeAnalysisView(SectionWriter& out, AnalysisView view) {
  out.integer("analysis", static_cast<long long>(view));
}

bool Scene::readAnalysisView(SectionReader& in, AnalysisView& view, const std::string& section) {
  if (!in.optionalKeyword("analysis")) return !in.failed();
  int value = 0;
  if (!in.integer(value, 0, static_cast<int>(AnalysisView::GaussianCurvature), section + " analysis")) return false;
  view = static_cast<AnalysisView>(value);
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
  if (laidOutLimit_ < 0) builtControls_ = controlBoxes();
  const std::vector<ControlBox> placed = wrapControlColumn(builtControls_, topLimit);
  const std::vector<ControlRef> refs = controls();
  for (std::size_t k = 0; k < refs.size() && k < placed.size(); ++k) {
    *refs[k].left = placed[k].left;
    *refs[k].bottom = placed[k].bottom;
  }
  laidOutLimit_ = topLimit;
}
