#pragma once

#include "app/scene_list.h"
#include "app/tab_bar.h"
#include "geometry/view/camera.h"
#include "io/workspace.h"
#include "io/workspace_reader.h"
#include "io/workspace_writer.h"
#include "scenes/scene.h"

#include <memory>
#include <string>
#include <vector>

// Everything a workspace file holds: the tab and camera, and one state per scene of the
// scene list, in its order.
struct WorkspaceSnapshot {
  WorkspaceView view;
  std::vector<SnapshotPtr> scenes;
};

// The sections of `states` as each scene writes its own.
std::vector<WorkspaceSectionWriter> sectionWriters(const SceneList& scenes,
                                                   const std::vector<SnapshotPtr>& states);
// The sections as each scene reads its own, each state read kept in `into` (sized to the
// scene list; an entry stays null until its section has been read, and a section the file
// lacks gets the scene's start state).
std::vector<WorkspaceSectionReader> sectionReaders(const SceneList& scenes,
                                                   std::vector<SnapshotPtr>& into);

// The text of a workspace file holding `workspace`.
std::string workspaceText(const SceneList& scenes, const WorkspaceSnapshot& workspace);
// Reads workspace text into `workspace`; the reader's error on failure (then `workspace`
// is left as it was).
std::string readWorkspaceSnapshot(const SceneList& scenes, const std::string& text,
                                  WorkspaceSnapshot& workspace);

// The tab (`activeTab`, an index into `scenes`), the camera pose and every scene's state now
// (no GL calls).
WorkspaceSnapshot captureWorkspace(const SceneList& scenes, std::size_t activeTab, const Camera& camera);
// Replaces the state of every scene, the active tab and the camera pose. Flights end and
// the camera is unlocked first; when the active scene's state has a curve editor open, the
// camera is put at that editor's view and locked there.
void applyWorkspace(SceneList& scenes, TabBar& tabBar, Camera& camera, const WorkspaceSnapshot& workspace);
