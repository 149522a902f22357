/*
 * Sorts command-line words into StartOptions in one pass, collecting problems as text instead of
 * stopping at the first. A separate filter strips GLUT's options for callers that read the command
 * line before glutInit.
 */
#include "app/start_options.h"

namespace {

// The strict size test means a bare ".bcbpf" with no stem does not match and is reported as an
// unknown argument.
bool endsWith(const std::string& text, const std::string& suffix) {
  return text.size() > suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

StartOptions parseStartOptions(const std::vector<std::string>& arguments) {
  StartOptions options;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--session") {
      if (i + 1 < arguments.size()) {
        // The next word is taken whatever it looks like, so "--session --help" names a file
        // "--help". With several --session options the last one wins.
        options.sessionFile = arguments[++i];
      } else {
        options.problems.push_back("Missing file name after --session");
      }
    } else if (argument == "--help") {
      options.helpRequested = true;
    } else if (argument == "--version") {
      // Answered by main before the rest of the command line.
    } else if (endsWith(argument, ".bcbpf")) {
      options.patchFiles.push_back(argument);
    } else {
      options.problems.push_back("Unknown argument: " + argument);
    }
  }
  return options;
}

std::vector<std::string> withoutGlutOptions(const std::vector<std::string>& arguments) {
  std::vector<std::string> left;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "-display" || argument == "-geometry") {
      // Skips the value as well: "-geometry 800x600 a.bcbpf" leaves only "a.bcbpf". If the option
      // comes last, the index just passes the end and the loop stops.
      ++i;  // and its value
    } else if (argument != "-direct" && argument != "-indirect" && argument != "-iconic" &&
               argument != "-gldebug" && argument != "-sync") {
      left.push_back(argument);
    }
  }
  return left;
}

std::string usageText() {
  return "Usage: workbench [GLUT options] [--session FILE] [FILE.bcbpf ...]\n"
         "       workbench --version | --help\n"
         "  --session FILE   start from the workspace saved in FILE\n"
         "  FILE.bcbpf ...   add each patch file as one more object in \"Project 2 Part A/C\"\n"
         "  --version        print the version and exit\n"
         "  --help           print this text and exit\n"
         "GLUT takes its own options first, for example -geometry WxH+X+Y (the window's size\n"
         "and place, 1024x768+50+50 when not given) and -display NAME.\n";
}
