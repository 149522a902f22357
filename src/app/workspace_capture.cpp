#include "app/workspace_capture.h"

#include "app/world.h"
#include "geometry/camera_flight.h"
#include "geometry/model_bounds.h"

#include <optional>
#include <sstream>

std::vector<WorkspaceSectionWriter> sectionWriters(const SceneList& scenes,
                                                   const std::vector<SnapshotPtr>& states) {
  std::vector<WorkspaceSectionWriter> sections;
  for (std::size_t k = 0; k < scenes.size() && k < states.size(); ++k) {
    const Scene& scene = *scenes[k].scene;
    const SceneSnapshot& state = *states[k];
    sections.push_back({scene.sectionName(), [&scene, &state](SectionWriter& out) { scene.writeState(out, state); }});
  }
  return sections;
}

std::vector<WorkspaceSectionReader> sectionReaders(const SceneList& scenes, std::vector<SnapshotPtr>& into) {
  into.assign(scenes.size(), nullptr);
  std::vector<WorkspaceSectionReader> sections;
  for (std::size_t k = 0; k < scenes.size(); ++k) {
    const SceneEntry& entry = scenes[k];
    const Scene& scene = *entry.scene;
    SnapshotPtr& slot = into[k];
    sections.push_back({scene.sectionName(),
                        [&scene, &slot](SectionReader& in) {
                          slot = scene.readState(in);
                          return slot != nullptr;
                        },
                        [&entry, &slot] { slot = entry.startState ? entry.startState : entry.scene->captureState(); }});
  }
  return sections;
}

std::string workspaceText(const SceneList& scenes, const WorkspaceSnapshot& workspace) {
  std::ostringstream out;
  writeWorkspace(out, workspace.view, sectionWriters(scenes, workspace.scenes));
  return out.str();
}

std::string readWorkspaceSnapshot(const SceneList& scenes, const std::string& text,
                                  WorkspaceSnapshot& workspace) {
  std::vector<SnapshotPtr> states;
  const WorkspaceResult read = readWorkspaceText(text, sectionReaders(scenes, states));
  if (!read.ok()) return read.error;
  workspace.view = read.view;
  workspace.scenes = std::move(states);
  return "";
}

WorkspaceSnapshot captureWorkspace(const World& world) {
  WorkspaceSnapshot w;
  w.view.activeTab = static_cast<int>(world.tabBar.active());
  // Held within the range the reader takes, should an event have carried the eye beyond it
  // since the last tick.
  w.view.cameraPosition = clampToModelRange(world.camera.position);
  w.view.cameraYaw = world.camera.yaw;
  w.view.cameraPitch = world.camera.pitch;
  for (const SceneEntry& entry : world.scenes) w.scenes.push_back(entry.scene->captureState());
  return w;
}

void applyWorkspace(World& world, const WorkspaceSnapshot& w) {
  for (std::size_t k = 0; k < world.scenes.size() && k < w.scenes.size(); ++k)
    world.scenes[k].scene->applyState(*w.scenes[k], ApplyScope::Everything);
  world.tabBar.select(static_cast<std::size_t>(w.view.activeTab));
  // As a tab switch does; a scene whose editor is open locks the camera again itself.
  world.camera.locked = false;
  placeCamera(world.camera, CameraPose{w.view.cameraPosition, w.view.cameraYaw, w.view.cameraPitch});
  if (const std::optional<CameraPose> editor = world.activeScene().editorPose()) {
    placeCamera(world.camera, *editor);
    world.camera.locked = true;
  }
}
