#include "io/workspace_reader.h"

#include "io/file_contents.h"
#include "io/text_limits.h"

#include <cmath>
#include <sstream>

namespace {

// `text` made fit to quote in a message: every byte outside printable ASCII shown as '?', so
// that the message stays one readable line, and a quote or backslash escaped with a
// backslash, so that a reader of the message can tell where the quoted text ends.
std::string printable(const std::string& text) {
  std::string out;
  for (const char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c < 0x20 || c > 0x7e ? '?' : c;
  }
  return out;
}

// The header line: this version or the one before it.
bool readHeader(SectionReader& reader) {
  std::string first;
  if (!reader.firstLine(first)) return false;
  if (first == kWorkspaceHeader || first == kWorkspaceHeaderVersion1) return true;
  const std::string prefix = "workbench-session ";
  if (first.compare(0, prefix.size(), prefix) == 0)
    return reader.fail("line 1: unsupported version \"" + printable(first.substr(prefix.size(), 20)) + "\"");
  return reader.fail("line 1: not a session file (expected \"" + std::string(kWorkspaceHeader) + "\")");
}

bool readView(SectionReader& in, WorkspaceView& view, int tabs) {
  return in.keyword("tab", "tab") && in.integer(view.activeTab, 0, tabs - 1, "tab") &&
         in.keyword("camera", "camera") && in.number(view.cameraPosition.x, "camera") &&
         in.number(view.cameraPosition.y, "camera") && in.number(view.cameraPosition.z, "camera") &&
         in.number(view.cameraYaw, "camera") && in.number(view.cameraPitch, "camera") &&
         in.require(std::fabs(static_cast<double>(view.cameraPitch)) <= 89.8, "camera",
                    "pitch outside -89.8..89.8");
}


}  // namespace

WorkspaceResult readWorkspace(std::istream& in, const std::vector<WorkspaceSectionReader>& sections) {
  SectionReader reader(in);
  WorkspaceView view;
  bool ok = readHeader(reader) && readView(reader, view, static_cast<int>(sections.size()));
  for (const WorkspaceSectionReader& section : sections)
    ok = ok && reader.keyword(section.name, section.name + " section") && section.read(reader);
  ok = ok && reader.keyword("end", "end") && reader.atEnd("after \"end\"");

  WorkspaceResult result;
  if (ok) {
    result.view = view;
  } else {
    result.error = reader.error();
  }
  return result;
}

WorkspaceResult readWorkspaceText(const std::string& text, const std::vector<WorkspaceSectionReader>& sections) {
  std::istringstream in(text);
  return readWorkspace(in, sections);
}

WorkspaceResult loadWorkspaceFile(const std::string& fileName, const std::vector<WorkspaceSectionReader>& sections) {
  const FileContents file = readFileContents(fileName, TextLimits{}.fileBytes);
  WorkspaceResult result;
  if (!file.ok()) {
    result.error = file.error;
    return result;
  }
  result = readWorkspaceText(file.bytes, sections);
  if (!result.ok()) result.error = "Failed to read file: " + fileName + ": " + result.error;
  return result;
}
