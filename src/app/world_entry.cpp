/*
 * Routes key presses to the active scene's coordinate entry and turns the finished text into a
 * moved point. The text goes through parseCoordinates, then the scene's applyCoordinateEntry; a
 * failure at either stage leaves the entry open for correction. Drawing reads the same entry, so
 * closing it also removes the line from the window.
 */
#include "app/world.h"

#include "io/section_writer.h"
#include "ui/overlay_text.h"

// Coordinates typed into the active scene: the one-line entry Enter opens on a control point.

namespace {

constexpr unsigned char kEnter = 13;
constexpr unsigned char kEscape = 27;
constexpr int kEntryLineLeft = 200;
constexpr int kEntryLineBottom = 135;

// "(12.5, 40, 1)", each number as the workspace file keeps it.
std::string exactPointText(const Vec3& p) {
  return "(" + exactFloatText(p.x) + ", " + exactFloatText(p.y) + ", " + exactFloatText(p.z) + ")";
}

}  // namespace

bool World::typeIntoScene(unsigned char key) {
  Scene& scene = activeScene();
  CoordinateEntry& entry = scene.coordinateEntry;
  if (!entry.isOpen()) {
    // False hands the key back to the caller: with the entry closed, only Enter in a scene that is
    // not busy is consumed.
    if (key != kEnter || scene.busy()) return false;
    if (!scene.openCoordinateEntry(pointerX_, pointerY_)) {
      chrome_.statusLine().show("Enter types coordinates: point at a control point or corner a drag could move now");
      return true;
    }
    chrome_.statusLine().clear();
    return true;
  }
  if (key == kEscape) {
    entry.close();
    chrome_.statusLine().show("Typed coordinates cancelled");
    return true;
  }
  if (key != kEnter) {
    entry.type(key);
    return true;
  }
  // Enter: a bad entry stays open and says why.
  const CoordinateParse parsed = parseCoordinates(entry.text());
  if (!parsed.point) {
    chrome_.statusLine().show("Cannot move the point: " + parsed.problem);
    return true;
  }
  // An empty string means the scene accepted the point; otherwise it is the reason shown.
  const std::string refused = scene.applyCoordinateEntry(*parsed.point);
  if (!refused.empty()) {
    chrome_.statusLine().show("Cannot move the point: " + refused);
    return true;
  }
  entry.close();
  chrome_.statusLine().show("Point moved to " + exactPointText(*parsed.point));
  // Reached only after an accepted move, so cancelled or refused input asks for no history step.
  recordFinishedChanges();
  return true;
}

void World::drawCoordinateEntry(const WindowSize& window) const {
  const CoordinateEntry& entry = activeScene().coordinateEntry;
  if (!entry.isOpen()) return;
  setTextColour(1.0f, 1.0f, 0.6f);
  drawText(window, static_cast<float>(kEntryLineLeft), static_cast<float>(kEntryLineBottom), entry.line());
}
