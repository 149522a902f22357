#pragma once

#include <functional>
#include <ostream>
#include <string>

// Writes `fileName` (relative to the working directory) through a new temporary file beside
// it (TemporaryFile: a fresh name, never a file or link already there) that is flushed to
// the disk and renamed over the target once complete, so a failed write never leaves a
// truncated, damaged or missing file: the target is either the old file or the new one.
// `fill` writes the whole text into the stream (classic locale). On failure only the
// temporary file made for this write is removed, `reason` gets the system's reason (e.g.
// "Permission denied") and false is returned.
bool writeFileAtomically(const std::string& fileName, const std::function<void(std::ostream&)>& fill,
                         std::string& reason);
// The same for bytes that are ready.
bool writeBytesAtomically(const std::string& fileName, const std::string& bytes, std::string& reason);
