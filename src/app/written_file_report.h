#pragma once

#include <string>

// Tells the user that `fileName` (relative to the working directory) has just been written:
// one line "Wrote <name>" on standard output, flushed. Every file the export and picture keys
// write is named through here, so the message can move to another place in one step.
void reportWrittenFile(const std::string& fileName);
