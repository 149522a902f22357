#pragma once

#include "io/mesh_exporter.h"
#include "io/off_writer.h"
#include "io/write_result.h"

#include <string>
#include <vector>

// The words the status line and the console use for what a write came to.

// While files are being written: "Writing a.glb, a.obj, a.stl ...".
std::string writingText(const std::vector<std::string>& names);

// The one-line summary of a write of one or several files, given in the order they were
// attempted and the names of files left as an earlier write made them: "Wrote a.glb, a.obj,
// a.stl" when all were written, else the first failure with its reason, "Could not write
// a.obj: No space left on device", followed by "; wrote ..." for files that were written all
// the same and "; kept the earlier ..." for the files that stand from before. Empty when
// there is nothing to say.
std::string writeResultsText(const std::vector<WriteResult>& results,
                             const std::vector<std::string>& kept = {});

// The status text of an export: "Nothing to export: the scene is empty" when it had no
// triangle, else writeResultsText of its files.
std::string exportText(const ExportReport& report);

// The status text of one OFF write: "Wrote <name>: V vertices, F faces", or "Could not write
// <name>: <reason>".
std::string offWriteText(const OffWriteReport& report);

// The status text of a workspace save: "Saved <name>" or "Could not save <name>: <reason>".
std::string sessionSaveText(const WriteResult& result);

// The console lines of `results`: "Wrote <name>" for each file written, "Could not write
// <name>: <reason>" for each failure.
std::vector<std::string> consoleLines(const std::vector<WriteResult>& results);
