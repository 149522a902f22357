#include "app/world.h"

#include "scenes/curve_editor_scene.h"

#include <algorithm>
#include <cmath>

// The keys of the analysis views and the joint rules. Both are how a scene is shown and
// edited, not edits: they make no undo step.

void World::cycleAnalysisView() {
  Scene& scene = activeScene();
  scene.analysisView = nextAnalysisView(scene.analysisView);
  // The views but shaded are named on the scene's analysis line: said once, there.
  if (scene.analysisView == AnalysisView::Shaded) {
    chrome_.statusLine().show("View: " + analysisViewName(scene.analysisView));
  } else {
    chrome_.statusLine().clear();
  }
}

namespace {

// The colour range setting of `scene`'s curvature view; null in the other views, which have
// no colour range (said on `status`).
float* shownCurvatureRange(Scene& scene, StatusLine& status) {
  switch (scene.analysisView) {
    case AnalysisView::MeanCurvature: return &scene.curvatureRanges.mean;
    case AnalysisView::GaussianCurvature: return &scene.curvatureRanges.gaussian;
    case AnalysisView::Shaded:
    case AnalysisView::Zebra: break;
  }
  status.show("The colour range belongs to the curvature views (C)");
  return nullptr;
}

}  // namespace

void World::scaleCurvatureRange(float factor) {
  Scene& scene = activeScene();
  float* set = shownCurvatureRange(scene, chrome_.statusLine());
  if (!set) return;
  const float from = *set > 0.0f ? *set : scene.automaticCurvatureRange();
  const float scaled = from * factor;
  if (!(scaled > 0.0f) || !std::isfinite(scaled)) return;
  *set = scaled;
  // The legend shows the range itself.
  chrome_.statusLine().show(factor < 1.0f ? "Colour range halved" : "Colour range doubled");
}

void World::automaticCurvatureRange() {
  float* set = shownCurvatureRange(activeScene(), chrome_.statusLine());
  if (!set) return;
  *set = 0.0f;
  chrome_.statusLine().show("Colour range automatic again");
}

void World::cycleJointRule() {
  // The scenes with curve editors are the ones with curve joints,
  // and the patch scene keeps one across its seams.
  auto* scene = dynamic_cast<CurveEditorScene*>(&activeScene());
  JointRule* rule = scene ? &scene->jointRule : activeScene().seamJointRule();
  if (!rule) {
    chrome_.statusLine().show("Joint rules apply to the curve scenes (Project 1) and the patch seams (Project 2 Part A/C)");
    return;
  }
  *rule = nextJointRule(*rule);
  // The rules but free are named on the scene's analysis line: said once, there.
  if (*rule == JointRule::Free) {
    chrome_.statusLine().show("Joints: " + jointRuleName(*rule));
  } else {
    chrome_.statusLine().clear();
  }
}

void World::togglePointEditing() {
  if (!activeScene().togglePointEditing()) {
    chrome_.statusLine().show("Point editing applies to the patch objects (Project 2 Part A/C)");
    return;
  }
  // Named on the scene's overlay line while it is on.
  chrome_.statusLine().clear();
}

void World::toggleCurvatureComb() {
  auto* scene = dynamic_cast<CurveEditorScene*>(&activeScene());
  if (!scene) {
    chrome_.statusLine().show("Curvature combs run along the curves of the curve scenes (Project 1)");
    return;
  }
  scene->combShown = !scene->combShown;
  scene->refreshComb();
  // While it is on, the comb's own line says so.
  if (scene->combShown) {
    chrome_.statusLine().clear();
  } else {
    chrome_.statusLine().show("Curvature comb off");
  }
}

void World::scaleCurvatureComb(int steps) {
  auto* scene = dynamic_cast<CurveEditorScene*>(&activeScene());
  if (!scene || !scene->combShown) {
    chrome_.statusLine().show("The comb scale belongs to the curvature comb (K)");
    return;
  }
  const int step = std::clamp(scene->combScaleStep + steps, kMinCombScaleStep, kMaxCombScaleStep);
  if (step == scene->combScaleStep) {
    chrome_.statusLine().show("Comb scale " + combScaleText(step) + " is its " +
                              (steps < 0 ? "smallest" : "largest"));
    return;
  }
  scene->combScaleStep = step;
  scene->refreshComb();
  chrome_.statusLine().show("Comb scale " + combScaleText(step));
}
