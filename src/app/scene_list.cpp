#include "app/scene_list.h"

#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

SceneList makeSceneList(Camera& camera) {
  SceneList list;
  list.push_back({"Project 1 Part A", std::make_unique<RevolutionScene>(camera), nullptr});
  list.push_back({"Project 1 Part C", std::make_unique<CoonsScene>(camera), nullptr});
  list.push_back({"Project 2 Part A/C", std::make_unique<ObjectEditScene>(camera), nullptr});
  list.push_back({"Project 2 Part B", std::make_unique<MorphScene>(camera), nullptr});
  for (SceneEntry& entry : list) entry.startState = entry.scene->captureState();
  return list;
}
