#pragma once

#include <string>

// Lines the world shows on the status line (and, where said, on standard output) for what
// happened when nothing went wrong, in the words users and tests read.

// Ctrl+Shift+O when no autosave file is there: no work was kept, nothing failed.
inline constexpr const char* kNoEarlierWork = "No work kept from an earlier run";
// Ctrl+Z or Ctrl+Y while a mouse button holds a drag: undo waits for the release.
inline constexpr const char* kReleaseButtonFirst = "Release the mouse button first";

// --session NAME naming a file that is not there yet: "NAME will be created on Ctrl+S".
std::string newSessionFileNote(const std::string& fileName);
