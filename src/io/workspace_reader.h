#pragma once

#include "io/section_reader.h"
#include "io/workspace.h"

#include <functional>
#include <istream>
#include <string>
#include <vector>

// One section of a workspace file as its owner reads it: the keyword that opens it, the
// reading of what follows (true when the whole section was read) and what stands in for a
// section the file does not hold (its owner's defaults; unset: nothing). The reader of a
// section keeps what it read aside; nothing is applied before the whole file has been read.
struct WorkspaceSectionReader {
  std::string name;
  std::function<bool(SectionReader&)> read;
  std::function<void()> useDefaults;
};

// Either the frame of a whole workspace or, when the text is malformed, the first bad item.
struct WorkspaceResult {
  WorkspaceView view;  // defaults whenever error is set
  std::string error;   // e.g. "line 14: revolution samples: out of range 6..80"; empty on success
  // One line for each thing the file held that was taken other than as written now: sections
  // in another order, a section skipped as unknown, a missing section given its defaults.
  std::vector<std::string> notes;
  // True when the whole file was read.
  bool ok() const { return error.empty(); }
};

// Parses workspace text as writeWorkspace writes it: the header line, the tab (one of the
// sections' positions) and the camera, then the sections, each opened by its keyword, then
// "end". The sections are independent: they may come in any order (each at most once); a
// section whose keyword (a lower-case word) is none of those given is skipped up to the next
// known keyword or "end" (a section of a later program); a section not in the file gets its
// useDefaults. Each of these adds a line to the notes. Line structure past the header is not significant; a UTF-8
// byte-order mark is skipped and CR, LF and CRLF all end a line; floats must lie within the
// model range (kModelRange) and input beyond the TextLimits is refused. The first problem
// rejects the whole input. Memory grows with what is actually read, never with an announced
// count.
WorkspaceResult readWorkspace(std::istream& in, const std::vector<WorkspaceSectionReader>& sections);

// The same over a string.
WorkspaceResult readWorkspaceText(const std::string& text, const std::vector<WorkspaceSectionReader>& sections);

// Reads a workspace file within the TextLimits (see readFileContents for what is refused
// before it is parsed). On failure `error` holds the one line to show: "Failed to open file:
// <name>" or "Failed to read file: <name>: <what is wrong>".
WorkspaceResult loadWorkspaceFile(const std::string& fileName, const std::vector<WorkspaceSectionReader>& sections);
