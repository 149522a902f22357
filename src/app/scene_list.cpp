/*
 * Expands the SceneTypes tuple into one built scene per type, then wraps each with its label and
 * starting snapshot.
 */
#include "app/scene_list.h"

namespace {

// One scene of each type, in the order given.
template <typename... SceneType>
void buildScenes(std::vector<std::unique_ptr<Scene>>& scenes, Camera& camera, std::tuple<SceneType...>* /*types*/) {
  (scenes.push_back(std::make_unique<SceneType>(camera)), ...);
}

}  // namespace

SceneList makeSceneList(Camera& camera) {
  std::vector<std::unique_ptr<Scene>> scenes;
  // The null pointer only carries the type list for deduction and is not dereferenced.
  buildScenes(scenes, camera, static_cast<SceneTypes*>(nullptr));

  SceneList list;
  for (std::unique_ptr<Scene>& scene : scenes) {
    // Label and snapshot are taken before the scene pointer is moved away.
    const std::string label = scene->label();
    SnapshotPtr start = scene->captureState();
    list.push_back({label, std::move(scene), std::move(start)});
  }
  return list;
}
