#pragma once

#include "io/section_writer.h"
#include "io/workspace.h"
#include "io/write_result.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

// One section of a workspace file as its owner writes it: the keyword that opens it and the
// writing of what follows.
struct WorkspaceSectionWriter {
  std::string name;
  std::function<void(SectionWriter&)> write;
};

// Writes workspace text: the header line, the tab and the camera, each section opened by its
// keyword in the order given, then "end" (the format is described in the README).
void writeWorkspace(std::ostream& out, const WorkspaceView& view, const std::vector<WorkspaceSectionWriter>& sections);

// Writes `fileName` through a temporary file and a rename, so a failed save leaves the
// previous file as it was. On failure the result holds the system's reason.
WriteResult saveWorkspaceFile(const std::string& fileName, const WorkspaceView& view,
                              const std::vector<WorkspaceSectionWriter>& sections);
