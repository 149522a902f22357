#include "app/world.h"

#include "scenes/curve_editor_scene.h"

// The keys of the analysis views and the joint rules. Both are how a scene is shown and
// edited, not edits: they make no undo step.

void World::cycleAnalysisView() {
  Scene& scene = activeScene();
  scene.analysisView = nextAnalysisView(scene.analysisView);
  statusLine.show("View: " + analysisViewName(scene.analysisView));
}

void World::cycleJointRule() {
  // The scenes with curve editors are the ones with curve joints.
  auto* scene = dynamic_cast<CurveEditorScene*>(&activeScene());
  if (!scene) {
    statusLine.show("Joint rules apply to the curve scenes (Project 1)");
    return;
  }
  scene->jointRule = nextJointRule(scene->jointRule);
  statusLine.show("Joints: " + jointRuleName(scene->jointRule));
}
