/*
 * Serves the build's version macro as text and spots the option asking for it.
 */
#include "app/program_version.h"

#include <algorithm>

#ifndef WORKBENCH_VERSION
#error "WORKBENCH_VERSION is set by the build (the project version)"
#endif

const char* programVersion() { return WORKBENCH_VERSION; }

std::string versionLine() { return std::string("workbench ") + programVersion(); }

// Matches a whole argument at any position; "--version=1" does not count.
bool asksForVersion(const std::vector<std::string>& arguments) {
  return std::find(arguments.begin(), arguments.end(), "--version") != arguments.end();
}
