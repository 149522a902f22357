#include "app/world.h"

#include "scenes/curve_editor_scene.h"

// The keys of the analysis views and the joint rules. Both are how a scene is shown and
// edited, not edits: they make no undo step.

void World::cycleAnalysisView() {
  Scene& scene = activeScene();
  scene.analysisView = nextAnalysisView(scene.analysisView);
  // The views but shaded are named on the scene's analysis line: said once, there.
  if (scene.analysisView == AnalysisView::Shaded) {
    statusLine.show("View: " + analysisViewName(scene.analysisView));
  } else {
    statusLine.clear();
  }
}

void World::cycleJointRule() {
  // The scenes with curve editors are the ones with curve joints.
  auto* scene = dynamic_cast<CurveEditorScene*>(&activeScene());
  if (!scene) {
    statusLine.show("Joint rules apply to the curve scenes (Project 1)");
    return;
  }
  scene->jointRule = nextJointRule(scene->jointRule);
  // The rules but free are named on the scene's analysis line: said once, there.
  if (scene->jointRule == JointRule::Free) {
    statusLine.show("Joints: " + jointRuleName(scene->jointRule));
  } else {
    statusLine.clear();
  }
}
