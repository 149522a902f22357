#pragma once

#include "geometry/base/vec3.h"
#include "geometry/editing/control_point.h"
#include "geometry/view/camera.h"

#include <functional>
#include <optional>
#include <string>

// What the text of a coordinate entry says: the point it names, or why it names none.
struct CoordinateParse {
  std::optional<Vec3> point;
  std::string problem;  // empty when `point` is set
};

// Reads "x y z": three decimal numbers (digits, an optional leading '-', a point, an
// exponent) separated by spaces, each within the model's range. A problem reads, for example,
// "type three numbers: x y z", "y: expected a number" or "z: outside -1000000..1000000".
CoordinateParse parseCoordinates(const std::string& text);

// The one-line entry in which the coordinates of a control point are typed (Enter on a point
// opens it with the point's values; keys edit it; Enter applies, Escape cancels). It keeps
// the text and which of the scene's points it is for; the scene moves the point.
class CoordinateEntry {
 public:
  // The longest text the entry takes: three numbers in their longest exact form and spaces.
  static constexpr std::size_t kMaxLength = 64;

  // Opens the entry for the point at `pointIndex` of the scene's list, the text its position
  // in the shortest form that reads back exactly ("12.5 40 1").
  void open(int pointIndex, const Vec3& position);
  // Closes it; the text is dropped.
  void close();
  bool isOpen() const { return open_; }
  // The point it is for (meaningful while open).
  int pointIndex() const { return pointIndex_; }
  const std::string& text() const { return text_; }
  // One typed key: Backspace (8 or 127) drops the last character; a digit, '-', '.', 'e',
  // 'E' or a space is appended while the text is shorter than kMaxLength. False for any
  // other key (it is ignored).
  bool type(unsigned char key);
  // The overlay line: "Point 3: x y z = 12.5 40 1_  (Enter applies, Escape cancels)".
  std::string line() const;

 private:
  bool open_ = false;
  int pointIndex_ = 0;
  std::string text_;
};

// Opens `entry` on the point of `points` under (x, y) (GLUT coordinates, in a window of
// width x height pixels) that `movable` lets a drag take now or, with no point under the
// pointer, on `lastDragged` when it is one of them (compared, never followed: the list may have
// changed since). False, the entry left as it is, when neither is there.
bool openEntryAtPointer(CoordinateEntry& entry, const ControlPointList& points, const Camera& camera, int x, int y,
                        int width, int height, const ControlPoint* lastDragged,
                        const std::function<bool(int index)>& movable);
