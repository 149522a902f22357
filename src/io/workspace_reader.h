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
// number must parse, floats must lie within the model range (kModelRange), settings in
// their sliders' ranges, flags must be 0 or 1, and the text must close with "end". A UTF-8
// byte-order mark is skipped and CR, LF and CRLF all end a line; input beyond the
// TextLimits is refused. The first problem rejects the whole input. Memory grows with what
// is actually read, never with an announced count.
WorkspaceResult readWorkspace(std::istream& in);

// The same over a string.
WorkspaceResult readWorkspaceText(const std::string& text);

// Reads a session file within the TextLimits (see readFileContents for what is refused
// before it is parsed). On failure `error` holds the one line to show: "Failed to open file:
// <name>" or "Failed to read file: <name>: <what is wrong>".
WorkspaceResult loadWorkspaceFile(const std::string& fileName);
