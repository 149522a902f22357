#include "app/start_options.h"

namespace {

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
        options.sessionFile = arguments[++i];
      } else {
        options.problems.push_back("Missing file name after --session");
      }
    } else if (endsWith(argument, ".bcbpf")) {
      options.patchFiles.push_back(argument);
    } else {
      options.problems.push_back("Unknown argument: " + argument);
    }
  }
  return options;
}
