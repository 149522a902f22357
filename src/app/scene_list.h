#pragma once

#include "geometry/view/camera.h"
#include "scenes/coons_scene.h"
#include "scenes/morph_scene.h"
#include "scenes/object_edit_scene.h"
#include "scenes/revolution_scene.h"
#include "scenes/scene.h"

#include <cstddef>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>
#include <vector>

// The scene classes in tab order, from the top of the tab bar: the one list of the scenes. A
// new scene is its own files and one entry here (with its include).
using SceneTypes = std::tuple<RevolutionScene, CoonsScene, ObjectEditScene, MorphScene>;

// The position of the scene of type SceneType in the scene list: its tab.
template <typename SceneType, std::size_t k = 0>
constexpr std::size_t tabOf() {
  static_assert(k < std::tuple_size_v<SceneTypes>, "not a scene of the scene list");
  if constexpr (std::is_same_v<std::tuple_element_t<k, SceneTypes>, SceneType>) {
    return k;
  } else {
    return tabOf<SceneType, k + 1>();
  }
}

// One entry of the scene list: the label of the scene's tab (the scene's own label), the
// scene and the state it had when built (what a workspace without the scene's section gives
// it).
struct SceneEntry {
  std::string tabLabel;
  std::unique_ptr<Scene> scene;
  SnapshotPtr startState;
};

// The scenes in tab order, as the world keeps them.
using SceneList = std::vector<SceneEntry>;

// Every scene of SceneTypes, in tab order, each built with the camera (no OpenGL or GLUT
// calls; the patch-object scenes read their patch files).
SceneList makeSceneList(Camera& camera);

// The tab active at start.
inline constexpr std::size_t kStartTab = tabOf<ObjectEditScene>();
