#pragma once

#include "geometry/vec3.h"

#include <array>
#include <cstddef>
#include <string>
#include <vector>

// The editable state of all four scenes, the active tab and the camera pose, as plain data:
// what a session file holds and what the undo history snapshots. Nothing here refers to a
// live scene; capturing from and applying to the scenes lives in app/workspace_capture.

// An integer setting of a slider and where its marker stands (0..1).
struct SliderSetting {
  int value = 0;
  float fraction = 0.0f;
};

// "Project 1 Part A": the seven curve points and the two axis ends, the three settings and
// the faces/edges toggles.
struct RevolutionState {
  std::array<Vec3, 9> points{};  // 0..6 curve, 7 axis start, 8 axis end
  SliderSetting samples{40, 0.0f};
  SliderSetting rotation{360, 0.0f};
  SliderSetting slice{10, 0.0f};
  bool showFaces = true;
  bool showEdges = false;
};

// "Project 1 Part C": the 24 boundary points, the sample counts and the three toggles.
struct CoonsState {
  std::array<Vec3, 24> points{};
  SliderSetting u{30, 0.0f};
  SliderSetting v{30, 0.0f};
  bool showFaces = true;
  bool showEdges = false;
  bool showSurfaceWhenEditing = false;
};

// One object of the object scene: its pivot, sample counts and every patch's 16 control
// points (control point order).
struct ObjectState {
  Vec3 center;
  std::string name;   // PatchObject::name (kept by undo; not in the session file)
  int uSamples = 10;  // 2..30
  int vSamples = 10;
  std::vector<std::array<Vec3, 16>> patches;
};

// "Project 2 Part A/C": sample counts, toggles, editing mode and the objects in list order.
struct ObjectSceneState {
  SliderSetting u{10, 0.0f};
  SliderSetting v{10, 0.0f};
  bool showFaces = true;
  bool showEdges = false;
  bool showControlPoints = false;
  int mode = 1;  // 1 move, 2 rotate, 3 scale, 4 delete
  std::vector<ObjectState> objects;
};

// "Project 2 Part B": the eight lattice corners, the morph targets last applied (they trail
// the corners by one drag step) and the three toggles.
struct MorphState {
  std::array<Vec3, 8> corners{};
  bool hasTargets = false;
  std::array<Vec3, 8> targets{};
  bool showFaces = true;
  bool showEdges = false;
  bool showControlPoints = false;
};

// Everything a session file holds.
struct Workspace {
  int activeTab = 2;  // 0 "Project 1 Part A", 1 "Project 1 Part C", 2 "Project 2 Part A/C", 3 "Project 2 Part B"
  Vec3 cameraPosition;
  float cameraYaw = 80.0f;    // degrees
  float cameraPitch = -15.0f; // degrees, |pitch| <= 89.8
  RevolutionState revolution;
  CoonsState coons;
  ObjectSceneState objects;
  MorphState morph;
};

// The first line of every session file, naming the format and its version.
inline constexpr const char* kWorkspaceHeader = "workbench-session 1";

// The name Ctrl+S and Ctrl+O use, in the working directory.
inline constexpr const char* kWorkspaceFileName = "workbench.session";

// Bytes a snapshot of each scene state takes (for bounding the undo history).
inline std::size_t stateBytes(const RevolutionState& s) { return sizeof s; }
inline std::size_t stateBytes(const CoonsState& s) { return sizeof s; }
inline std::size_t stateBytes(const MorphState& s) { return sizeof s; }
inline std::size_t stateBytes(const ObjectSceneState& s) {
  std::size_t bytes = sizeof s;
  for (const ObjectState& object : s.objects)
    bytes += sizeof object + object.patches.size() * sizeof(std::array<Vec3, 16>);
  return bytes;
}
