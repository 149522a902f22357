#include "io/workspace_reader.h"

#include "io/file_contents.h"
#include "io/text_limits.h"

#include <algorithm>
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

// The header line: this version or one before it.
bool readHeader(SectionReader& reader) {
  std::string first;
  if (!reader.firstLine(first)) return false;
  if (first == kWorkspaceHeader || first == kWorkspaceHeaderVersion2 || first == kWorkspaceHeaderVersion1) return true;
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
// The position of the section opened by `word`, or the number of sections when none is.
std::size_t sectionIndex(const std::vector<WorkspaceSectionReader>& sections, const std::string& word) {
  std::size_t k = 0;
  while (k < sections.size() && sections[k].name != word) ++k;
  return k;
}

// True for what may open a section: a lower-case letter, then lower-case letters and digits.
// Anything else where a section could start is a malformed file, not a later program's section.
bool sectionWord(const std::string& word) {
  if (word.empty() || word[0] < 'a' || word[0] > 'z') return false;
  for (const char c : word) {
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  }
  return true;
}

// Skips the rest of an unknown section whose keyword has been read: every token up to the
// next section keyword known here or "end", which is left to come next (or to the end of the
// input, which the caller then finds without its "end").
bool skipUnknownSection(SectionReader& reader, const std::vector<WorkspaceSectionReader>& sections) {
  std::string word;
  while (reader.peekWord(word)) {
    if (word == "end" || sectionIndex(sections, word) < sections.size()) return true;
    reader.skipWord();
  }
  return !reader.failed();
}

// The sections in whatever order they come, up to "end" (left to come next). `seen` marks the
// sections read; `notes` gets a line for the first section out of order and each one skipped.
bool readSections(SectionReader& reader, const std::vector<WorkspaceSectionReader>& sections,
                  std::vector<bool>& seen, std::vector<std::string>& notes) {
  seen.assign(sections.size(), false);
  bool ordered = true;
  std::size_t last = 0;
  std::string word;
  while (reader.peekWord(word) && word != "end") {
    const std::size_t k = sectionIndex(sections, word);
    if (k == sections.size()) {
      // Not one of ours: a section of a later program is skipped, anything else is an error.
      reader.skipWord();
      if (!sectionWord(word)) return reader.require(false, "section", "expected a section keyword or \"end\"");
      notes.push_back("line " + std::to_string(reader.line()) + ": unknown section \"" + word + "\" skipped");
      if (!skipUnknownSection(reader, sections)) return false;
      continue;
    }
    const std::string item = word + " section";
    if (!reader.keyword(word, item) || !reader.require(!seen[k], item, "given twice")) return false;
    if (ordered && k < last) {
      ordered = false;
      notes.push_back("line " + std::to_string(reader.line()) + ": section \"" + word +
                      "\" comes after \"" + sections[last].name + "\": sections are read in any order");
    }
    last = std::max(last, k);
    seen[k] = true;
    if (!sections[k].read(reader)) return false;
  }
  return !reader.failed();
}

}  // namespace

WorkspaceResult readWorkspace(std::istream& in, const std::vector<WorkspaceSectionReader>& sections) {
  SectionReader reader(in);
  WorkspaceView view;
  std::vector<bool> seen;
  std::vector<std::string> notes;
  const bool ok = readHeader(reader) && readView(reader, view, static_cast<int>(sections.size())) &&
                  readSections(reader, sections, seen, notes) && reader.keyword("end", "end") &&
                  reader.atEnd("after \"end\"");

  WorkspaceResult result;
  if (!ok) {
    result.error = reader.error();
    return result;
  }
  for (std::size_t k = 0; k < sections.size(); ++k) {
    if (seen[k]) continue;
    notes.push_back("no \"" + sections[k].name + "\" section: its defaults are used");
    if (sections[k].useDefaults) sections[k].useDefaults();
  }
  result.view = view;
  result.notes = std::move(notes);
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
