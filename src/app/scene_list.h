#pragma once

#include "geometry/camera.h"
#include "scenes/scene.h"

#include <memory>
#include <string>
#include <vector>

// The scenes' tabs by their place in the scene list, from the top of the tab bar.
enum class Tab { Revolution, Coons, Objects, Morph };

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

// Every scene, in tab order, each built with the camera (no OpenGL or GLUT calls; the
// patch-object scenes read their patch files). The one place that names the scene classes:
// a new scene is its own files and one line here.
SceneList makeSceneList(Camera& camera);

// The tab active at start.
inline constexpr Tab kStartTab = Tab::Objects;
