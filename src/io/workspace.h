#pragma once

#include "geometry/base/vec3.h"

// What a workspace file holds besides the scenes' own sections: the active tab and the
// camera pose. Each scene reads and writes its section itself (io/section_reader.h,
// io/section_writer.h); the file only fixes the frame around them.

// An integer setting of a slider and where its marker stands (0..1).
struct SliderSetting {
  int value = 0;
  float fraction = 0.0f;
};

inline bool sameSetting(const SliderSetting& a, const SliderSetting& b) {
  return a.value == b.value && a.fraction == b.fraction;
}

// The smallest and largest value of an integer setting and its step: one table per setting,
// used by the slider that sets it and by the reader that takes it from a file.
struct SettingRange {
  int minValue = 0;
  int maxValue = 1;
  int step = 1;
};

// The part of a workspace file outside the scenes' sections.
struct WorkspaceView {
  int activeTab = 0;          // position of the active scene in the scene list
  Vec3 cameraPosition;
  float cameraYaw = 80.0f;    // degrees
  float cameraPitch = -15.0f; // degrees, |pitch| <= 89.8
};

// The first line of every workspace file written now, naming the format and its version.
inline constexpr const char* kWorkspaceHeader = "workbench-session 3";
// The first line of the files written before the curves had any number of segments (two
// each, and no counts in the file); they still open as they are.
inline constexpr const char* kWorkspaceHeaderVersion2 = "workbench-session 2";
// The first line of the files written before the scenes kept their view state (smooth
// shading, an open curve editor); they still open, with that state at its start values.
inline constexpr const char* kWorkspaceHeaderVersion1 = "workbench-session 1";

// The name Ctrl+S and Ctrl+O use until a file is named on the command line or opened.
inline constexpr const char* kWorkspaceFileName = "workbench.session";
