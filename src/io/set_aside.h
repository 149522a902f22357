#pragma once

#include <ctime>
#include <string>

// What moving a file out of the way came to: the name it has now, or why it stays.
struct SetAside {
  bool ok = false;
  std::string name;    // the new name when ok
  std::string reason;  // the system's reason when not ok, e.g. "Permission denied"
};

// "<fileName>.unreadable-YYYYMMDD-HHMMSS" for the local time `local`.
std::string unreadableName(const std::string& fileName, const std::tm& local);

// Renames `fileName` (a file the program cannot read, which it would otherwise write over) to
// unreadableName, or to that name with "-2", "-3", ... when something has it already, in
// the same directory. Whatever stands there is never replaced; the file is kept as it is.
SetAside setUnreadableAside(const std::string& fileName, const std::tm& local);
