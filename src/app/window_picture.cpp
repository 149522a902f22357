/*
 * Names pictures by time stamp and numbers a name that is taken.
 */
#include "app/window_picture.h"


std::string pictureFileName(const std::tm& when) {
  char stamp[32];
  // strftime returns 0 when the text does not fit, leaving the buffer unspecified.
  if (std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &when) == 0) return "workbench.png";
  return std::string("workbench-") + stamp + ".png";
}

std::string firstFreePictureName(const std::string& name,
                                 const std::function<bool(const std::string&)>& taken) {
  if (!taken(name)) return name;
  // Splitting at the last dot keeps the extension last: "a.b.png" becomes "a.b-2.png".
  const std::string::size_type dot = name.rfind('.');
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot);
  for (int n = 2;; ++n) {
    std::string candidate = stem;
    candidate += "-";
    candidate += std::to_string(n);
    candidate += extension;
    if (!taken(candidate)) return candidate;
  }
}
