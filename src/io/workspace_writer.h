#pragma once

#include "io/workspace.h"
#include "io/write_result.h"

#include <ostream>
#include <string>

// Shortest decimal text that reads back (strtof) as exactly the same float, e.g. "33.13971".
std::string exactFloatText(float value);

// Writes the session text of `workspace`: the header line, then one keyword per line
// followed by its values, section by section (documented in the README).
void writeWorkspace(std::ostream& out, const Workspace& workspace);

// Writes `fileName` through a temporary file and a rename, so a failed save leaves the
// previous file as it was. On failure the result holds the system's reason.
WriteResult saveWorkspaceFile(const std::string& fileName, const Workspace& workspace);
