#include "app/world.h"

// The keys of the analysis views and the joint rules. Both are how a scene is shown and
// edited, not edits: they make no undo step.

void World::cycleAnalysisView() {
  Scene& scene = activeScene();
  scene.analysisView = nextAnalysisView(scene.analysisView);
  statusLine.show("View: " + analysisViewName(scene.analysisView));
}

void World::cycleJointRule() {
  CurveEditorScene* scene = nullptr;
  if (activeTab() == Tab::Revolution) scene = &revolutionScene;
  if (activeTab() == Tab::Coons) scene = &coonsScene;
  if (!scene) {
    statusLine.show("Joint rules apply to the curve scenes (Project 1)");
    return;
  }
  scene->jointRule = nextJointRule(scene->jointRule);
  statusLine.show("Joints: " + jointRuleName(scene->jointRule));
}
