#pragma once

#include <string>
#include <vector>

// What the command line asks for at start, after GLUT has taken its own arguments:
//   --session FILE    start from the session in FILE
//   NAME.bcbpf ...    one more object in the object scene per patch file
//   --help            print the command line (usageText) and exit
//   --version         print the version and exit (main answers it before anything else)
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

// The arguments with GLUT's own options taken out (-display NAME, -geometry WxH+X+Y and the
// single -direct, -indirect, -iconic, -gldebug and -sync), for reading the command line
// before glutInit has taken them: --version and --help answer before GLUT starts, and report
// the arguments they do not understand all the same.
std::vector<std::string> withoutGlutOptions(const std::vector<std::string>& arguments);
