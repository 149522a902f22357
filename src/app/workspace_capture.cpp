/*
 * Moves the whole workspace between the live scenes, snapshots and text. Capturing gathers the
 * view and one state per scene; the writers and readers pair those states with scenes by index,
 * and applying puts them back before the tab and camera.
 */
#include "app/workspace_capture.h"

#include "geometry/view/camera_flight.h"
#include "geometry/base/model_bounds.h"

#include <optional>
#include <sstream>

// The callbacks hold references to the scenes and snapshots, so both must outlive the returned
// writers. Extra entries on either side are ignored.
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
  // Sized before any slot is referenced: the readers keep references into this vector, so resizing
  // it later would leave them dangling.
  into.assign(scenes.size(), nullptr);
  std::vector<WorkspaceSectionReader> sections;
  for (std::size_t k = 0; k < scenes.size(); ++k) {
    const SceneEntry& entry = scenes[k];
    const Scene& scene = *entry.scene;
    SnapshotPtr& slot = into[k];
    sections.push_back({scene.sectionName(),
                        [&scene, &slot](SectionReader& in) {
                          slot = scene.readState(in);
                          // A null state tells the caller that the section could not be read.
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
  // States are read into a local vector, so a failed read returns its error with the caller's
  // workspace untouched.
  std::vector<SnapshotPtr> states;
  const WorkspaceResult read = readWorkspaceText(text, sectionReaders(scenes, states));
  if (!read.ok()) return read.error;
  workspace.view = read.view;
  workspace.scenes = std::move(states);
  return "";
}

WorkspaceSnapshot captureWorkspace(const SceneList& scenes, std::size_t activeTab, const Camera& camera) {
  WorkspaceSnapshot w;
  w.view.activeTab = static_cast<int>(activeTab);
  // Held within the range the reader takes, should an event have carried the eye beyond it
  // since the last tick.
  w.view.cameraPosition = clampToModelRange(camera.position);
  w.view.cameraYaw = camera.yaw;
  w.view.cameraPitch = camera.pitch;
  for (const SceneEntry& entry : scenes) w.scenes.push_back(entry.scene->captureState());
  return w;
}

// Each state used must be non-null, and activeTab must be a valid scene index, since neither is
// checked here.
void applyWorkspace(SceneList& scenes, TabBar& tabBar, Camera& camera, const WorkspaceSnapshot& w) {
  for (std::size_t k = 0; k < scenes.size() && k < w.scenes.size(); ++k)
    scenes[k].scene->applyState(*w.scenes[k], ApplyScope::Everything);
  tabBar.select(static_cast<std::size_t>(w.view.activeTab));
  // As a tab switch does; a scene whose editor is open locks the camera again itself.
  camera.locked = false;
  placeCamera(camera, CameraPose{w.view.cameraPosition, w.view.cameraYaw, w.view.cameraPitch});
  // Asked after the states are applied and the tab selected, so the active scene's editor pose, if
  // it has one, replaces the saved camera pose.
  if (const std::optional<CameraPose> editor = scenes[tabBar.active()].scene->editorPose()) {
    placeCamera(camera, *editor);
    camera.locked = true;
  }
}
