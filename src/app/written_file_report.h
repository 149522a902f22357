#pragma once

#include <functional>
#include <string>
#include <vector>

struct OffWriteReport;

// Tells the user that `fileName` (relative to the working directory) has just been written:
// one line "Wrote <name>" on standard output, flushed, and the status text of
// reportWrittenFiles. Every file the export and picture keys write is named through here.
void reportWrittenFile(const std::string& fileName);
// One console line "Wrote <name>" for each of `written` (the failures were reported on
// standard error by the writers), then one status text naming all of them
// (writtenFilesText) handed to writtenFilesListener().
void reportWrittenFiles(const std::vector<std::string>& written, const std::vector<std::string>& failed);
// The one-line summary of a write of several files, e.g. "Wrote a.glb, a.obj, a.stl",
// "Could not write a.stl" or "Wrote a.glb, a.obj; could not write a.stl". Empty when both
// lists are.
std::string writtenFilesText(const std::vector<std::string>& written, const std::vector<std::string>& failed);
// The status text of one OFF write: "Wrote <name>: V vertices, F faces", or "Could not write
// <name>: <reason>".
std::string offWriteText(const OffWriteReport& report);
// The function told the status text of every report (for the status line); empty by default.
std::function<void(const std::string&)>& writtenFilesListener();
