#pragma once

#include "io/section_reader.h"
#include "io/workspace.h"

#include <functional>
#include <istream>
#include <string>
#include <vector>

// One section of a workspace file as its owner reads it: the keyword that opens it and the
// reading of what follows (true when the whole section was read). The reader of a section
// keeps what it read aside; nothing is applied before the whole file has been read.
struct WorkspaceSectionReader {
  std::string name;
  std::function<bool(SectionReader&)> read;
};

// Either the frame of a whole workspace or, when the text is malformed, the first bad item.
struct WorkspaceResult {
  WorkspaceView view;  // defaults whenever error is set
  std::string error;   // e.g. "line 14: revolution samples: out of range 6..80"; empty on success
  // True when the whole file was read.
  bool ok() const { return error.empty(); }
};

// Parses workspace text as writeWorkspace writes it: the header line, the tab (one of the
// sections' positions) and the camera, then each section in the order given, each opened by
// its keyword, then "end". Line structure past the header is not significant; a UTF-8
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
