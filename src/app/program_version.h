#pragma once

#include <string>
#include <vector>

// The program's version, as the build sets it once (the project version in CMakeLists.txt).
const char* programVersion();

// The line `workbench --version` prints: "workbench " and the version.
std::string versionLine();

// True when the command line (argv[1..], before GLUT has seen it) asks for the version.
bool asksForVersion(const std::vector<std::string>& arguments);
