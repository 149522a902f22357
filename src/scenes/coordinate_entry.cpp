/*
 * Turns typed text into a control point's coordinates and holds the one-line entry in which that
 * text is typed. Opening fills the text from the point's position, keys edit it at its end, and
 * parsing works on a plain string without touching the entry. The entry keeps a list index, not a
 * pointer, so it fits only the list order it was opened with.
 */
#include "scenes/coordinate_entry.h"

#include "io/number_token.h"
#include "io/section_writer.h"

#include <sstream>
#include <vector>

CoordinateParse parseCoordinates(const std::string& text) {
  std::istringstream words(text);
  std::vector<std::string> tokens;
  for (std::string token; words >> token;) tokens.push_back(token);
  if (tokens.size() != 3) return {std::nullopt, "type three numbers: x y z"};
  static const char* const kNames[3] = {"x", "y", "z"};
  float values[3] = {0.0f, 0.0f, 0.0f};
  for (std::size_t k = 0; k < 3; ++k) {
    // The first bad number ends the reading: "1 a b" reports y alone.
    const std::string problem = readModelNumber(tokens[k], LeadingPlus::Refused, values[k]);
    if (!problem.empty()) return {std::nullopt, std::string(kNames[k]) + ": " + problem};
  }
  return {Vec3{values[0], values[1], values[2]}, ""};
}

void CoordinateEntry::open(int pointIndex, const Vec3& position) {
  open_ = true;
  pointIndex_ = pointIndex;
  text_ = exactFloatText(position.x) + " " + exactFloatText(position.y) + " " + exactFloatText(position.z);
}

void CoordinateEntry::close() {
  open_ = false;
  text_.clear();
}

bool CoordinateEntry::type(unsigned char key) {
  // Backspace on an empty text still counts as handled, as does an accepted key once the text is
  // full.
  if (key == 8 || key == 127) {
    if (!text_.empty()) text_.pop_back();
    return true;
  }
  const bool accepted = (key >= '0' && key <= '9') || key == '-' || key == '.' || key == 'e' || key == 'E' ||
                        key == ' ';
  if (!accepted) return false;
  if (text_.size() < kMaxLength) text_.push_back(static_cast<char>(key));
  return true;
}

std::string CoordinateEntry::line() const {
  return "Point " + std::to_string(pointIndex_) + ": x y z = " + text_ + "_  (Enter applies, Escape cancels)";
}

bool openEntryAtPointer(CoordinateEntry& entry, const ControlPointList& points, const Camera& camera, int x, int y,
                        int width, int height, const ControlPoint* lastDragged,
                        const std::function<bool(int index)>& movable) {
  const ControlPoint* hit = pickControlPoint(points, camera, x, y, width, height);
  // A point under the pointer that may not move gives false; `lastDragged` is tried only when
  // nothing was hit.
  const ControlPoint* target = hit ? hit : lastDragged;
  for (std::size_t k = 0; k < points.size(); ++k) {
    if (points[k].get() != target || !movable(static_cast<int>(k))) continue;
    entry.open(static_cast<int>(k), points[k]->position);
    return true;
  }
  return false;
}
