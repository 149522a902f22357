/*
 * Writes the text readWorkspace accepts: the header straight to the stream, the rest through one
 * SectionWriter on that same stream. Sections must come in the order the reader lists them,
 * because it expects their keywords in that order.
 */
#include "io/workspace_writer.h"

#include "io/atomic_file.h"

void writeWorkspace(std::ostream& out, const WorkspaceView& view, const std::vector<WorkspaceSectionWriter>& sections) {
  SectionWriter line(out);
  out << kWorkspaceHeader << '\n';
  line.integer("tab", view.activeTab);
  line.pose("camera", view.cameraPosition, view.cameraYaw, view.cameraPitch);
  for (const WorkspaceSectionWriter& section : sections) {
    line.keyword(section.name.c_str());
    section.write(line);
  }
  line.keyword("end");
}

WriteResult saveWorkspaceFile(const std::string& fileName, const WorkspaceView& view,
                              const std::vector<WorkspaceSectionWriter>& sections) {
  return writeFileAtomically(fileName, [&](std::ostream& out) { writeWorkspace(out, view, sections); });
}
