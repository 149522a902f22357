#include "app/world.h"

#include "platform/window_system.h"
#include "ui/overlay_text.h"
#include "ui/text_width.h"

#include <algorithm>

// Snapping of drags (the S key) and the line beside the pointer while something is dragged.

namespace {

// "grid 5, 15 degrees, scale 0.1": the steps snapped to.
std::string snappingSteps(float gridStep) {
  return "grid " + formatNumber(gridStep) + ", " + formatNumber(kSnapDegrees) + " degrees, scale " +
         formatNumber(kSnapScale);
}

}  // namespace

float World::viewGridStep() const {
  const float depth = dot(sceneCentre() - camera_.position, camera_.direction());
  return gridStepFor(depth, camera_.fov, windowHeight());
}

void World::toggleSnapping() {
  snapping_.on = !snapping_.on;
  chrome_.statusLine().show(snapping_.on ? "Snapping on: " + snappingSteps(viewGridStep()) : "Snapping off");
}

void World::drawInputLines(const WindowSize& window) const {
  setTextColour(1.0f, 1.0f, 0.6f);
  if (snapping_.on) {
    // Which grid step a drag takes depends on how far away its point is; finding the scene's
    // extent for it every frame would cost more than the line is worth.
    static const std::string text = "Snapping: grid 1, 5 or 10 by the view, " +
                                    formatNumber(kSnapDegrees) + " degrees, scale " +
                                    formatNumber(kSnapScale);
    static const int width = textWidth(text);
    const int x = std::max(230, window.width - 10 - width);
    drawText(window, static_cast<float>(x), static_cast<float>(window.height - 20), text);
  }
  if (const std::optional<std::string> text = activeScene().dragReadout()) {
    // Below and right of the pointer, or left of it where the window ends.
    const int width = textWidth(*text);
    int x = pointerX_ + 18;
    if (x + width > window.width - 5) x = std::max(5, pointerX_ - 18 - width);
    const int y = std::clamp(window.height - pointerY_ - 20, 5, window.height - 15);
    drawText(window, static_cast<float>(x), static_cast<float>(y), *text);
  }
}
