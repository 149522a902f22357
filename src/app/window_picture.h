#pragma once

#include <ctime>
#include <functional>
#include <string>
#include <vector>

// The file name of a picture taken at local time `when`: "workbench-YYYYMMDD-HHMMSS.png".
std::string pictureFileName(const std::tm& when);

// `name` when `taken(name)` is false, otherwise the first of "stem-2.png", "stem-3.png", ...
// that is free, so two pictures taken within one second both survive.
std::string firstFreePictureName(const std::string& name,
                                 const std::function<bool(const std::string&)>& taken);
