#pragma once

#include "io/workspace.h"

#include <istream>
#include <string>

// Either a whole session or, when the text is malformed, the first bad item.
struct WorkspaceResult {
  Workspace workspace;  // defaults whenever error is set
  std::string error;    // e.g. "line 14: revolution point 5: expected a number"; empty on success
  // True when the whole session was read.
  bool ok() const { return error.empty(); }
};

// Parses session text as writeWorkspace writes it: the header line, then keywords with
// their values in a fixed order (line structure past the header is not significant). Every
// number must parse, floats must be finite, settings must lie in their sliders' ranges,
// flags must be 0 or 1, and the text must close with "end". The first problem rejects the
// whole input. Memory grows with what is actually read, never with an announced count.
WorkspaceResult readWorkspace(std::istream& in);

// The same over a string.
WorkspaceResult readWorkspaceText(const std::string& text);

// Reads a session file. On failure `error` holds the one line to show:
// "Failed to open file: <name>" or "Failed to read file: <name>: <first bad item>".
WorkspaceResult loadWorkspaceFile(const std::string& fileName);
