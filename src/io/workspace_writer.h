#pragma once

#include "io/workspace.h"

#include <ostream>
#include <string>

// Shortest decimal text that reads back (strtof) as exactly the same float, e.g. "33.13971".
std::string exactFloatText(float value);

// Writes the session text of `workspace`: the header line, then one keyword per line
// followed by its values, section by section (documented in the README).
void writeWorkspace(std::ostream& out, const Workspace& workspace);

// Writes `fileName` through a temporary file and a rename, so a failed save leaves the
// previous file as it was. On failure returns false with the system's reason in `reason`.
bool saveWorkspaceFile(const std::string& fileName, const Workspace& workspace, std::string& reason);
