#pragma once

#include <string>
#include <vector>

// What the command line asks for at start, after GLUT has taken its own arguments:
//   --session FILE    start from the session in FILE
//   NAME.bcbpf ...    one more object in the object scene per patch file
//   --help            print the command line (usageText) and exit
struct StartOptions {
  std::string sessionFile;              // empty: none
  std::vector<std::string> patchFiles;  // in command-line order
  std::vector<std::string> problems;    // one line per argument that was not understood
  bool helpRequested = false;           // --help was given
};

// The command line and its options, as --help prints it.
std::string usageText();

// Sorts the program's own arguments (argv[1..] as left by glutInit).
StartOptions parseStartOptions(const std::vector<std::string>& arguments);
