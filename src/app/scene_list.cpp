#include "app/scene_list.h"

#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"

SceneList makeSceneList(Camera& camera) {
  std::vector<std::unique_ptr<Scene>> scenes;
  scenes.push_back(std::make_unique<RevolutionScene>(camera));
  scenes.push_back(std::make_unique<CoonsScene>(camera));
  scenes.push_back(std::make_unique<ObjectEditScene>(camera));
  scenes.push_back(std::make_unique<MorphScene>(camera));

  SceneList list;
  for (std::unique_ptr<Scene>& scene : scenes) {
    const std::string label = scene->label();
    SnapshotPtr start = scene->captureState();
    list.push_back({label, std::move(scene), std::move(start)});
  }
  return list;
}
