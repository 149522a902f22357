/*
 * Routes a scene's mesh write to a callback or straight to the OFF writer, and saves the analysis
 * view as a checked number.
 */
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
  // A missing keyword counts as success unless the reader has already failed.
  if (!in.optionalKeyword("analysis")) return !in.failed();
  int value = 0;
  if (!in.integer(value, 0, static_cast<int>(AnalysisView::GaussianCurvature), section + " analysis")) return false;
  view = static_cast<AnalysisView>(value);
  return true;
}
