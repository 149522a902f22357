/*
 * Turns pointer positions into stepped values and draws the bar. dragTo stores the unsnapped
 * fraction but returns the snapped value, so the marker follows the pointer between steps. draw
 * places the marker from the fraction and uses `value` for the text alone, so a value changed by
 * other means needs a placeAt call to move the marker.
 */
#include "ui/slider.h"

#include "ui/button.h"
#include "ui/overlay_2d.h"
#include "ui/overlay_batch.h"
#include "ui/overlay_text.h"

#include <GL/gl.h>

int sliderValue(float fraction, int minValue, int maxValue, int step) {
  int value = static_cast<int>(fraction * static_cast<float>(maxValue - minValue + step) +
                               static_cast<float>(minValue));
  value = (value / step) * step;
  return value;
}

Slider makeSlider(const std::string& label, int left, int bottom, int width, int height,
                  int minValue, int maxValue, int step, int value) {
  // The values follow the member order of Slider, where height comes before width, unlike the
  // parameters here.
  Slider slider{minValue, maxValue, step, left, bottom, height, width, label, 0.0f, {}};
  slider.placeAt(value);
  return slider;
}

void Slider::placeAt(int value) {
  // Needs maxValue to differ from minValue; nothing is clamped, so a value outside the range puts
  // the marker off the bar.
  fraction = (static_cast<float>(value) - static_cast<float>(minValue)) /
             static_cast<float>(maxValue - minValue);
}

std::optional<int> Slider::dragTo(int x, int y, int windowHeight) {
  if (!insideRect(left, bottom, width, height, x, y, windowHeight)) return std::nullopt;
  // Dividing by width + 1 keeps the fraction below 1 at x = left + width. For 0 to 10 in steps of
  // 2 and width 100, that end gives 100 / 101, then 11.88, 11 and 10; a fraction of 1 would give
  // 12.
  fraction = static_cast<float>(x - left) / static_cast<float>(width + 1);
  return sliderValue(fraction, minValue, maxValue, step);
}

void Slider::draw(const WindowSize& window, int value) const {
  const std::string& text = shownText.text(label, static_cast<float>(value));
  const float marker = static_cast<float>(left) + static_cast<float>(width) * fraction;
  // Inside an overlay pass the bar and the marker go to the pass's batch; on its own, at once.
  if (OverlayBatch* batch = overlayBatch()) {
    batch->addRect(left, bottom, width, height, OverlayBatch::Colour{0.7f, 0.7f, 0.7f, 0.5f});
    batch->addLine(marker, static_cast<float>(bottom), marker,
                   static_cast<float>(bottom + height),
                   OverlayBatch::Colour{1.0f, 1.0f, 1.0f, 1.0f});
    glColor3f(0.0f, 0.0f, 0.0f);
    drawText(window, static_cast<float>(left + 5), static_cast<float>(bottom + 5), text);
    return;
  }
  begin2D(window);
  glColor4f(0.7f, 0.7f, 0.7f, 0.5f);
  glBegin(GL_QUADS);
  glVertex2i(left, bottom);
  glVertex2i(left + width, bottom);
  glVertex2i(left + width, bottom + height);
  glVertex2i(left, bottom + height);
  glEnd();
  glLineWidth(1.0f);
  glColor3f(1.0f, 1.0f, 1.0f);
  glBegin(GL_LINES);
  glVertex2f(marker, static_cast<float>(bottom));
  glVertex2f(marker, static_cast<float>(bottom + height));
  glEnd();
  end2D();
  glColor3f(0.0f, 0.0f, 0.0f);
  drawText(window, static_cast<float>(left + 5), static_cast<float>(bottom + 5), text);
}
