/*
 * Draws labelled rectangles and tests the pointer against them, both from the same bottom-based
 * pixel coordinates. Drawing hands the rectangle to the open overlay batch or, without one, issues
 * it at once between begin2D and end2D; the label follows in either case.
 */
#include "ui/button.h"

#include "ui/overlay_2d.h"
#include "ui/overlay_batch.h"
#include "ui/overlay_text.h"

#include <GL/gl.h>

bool insideRect(int left, int bottom, int width, int height, int x, int y, int windowHeight) {
  // With windowHeight 600, y = 590 becomes 10; a button with bottom 10 and height 20 is hit for
  // flipped values 11 to 29.
  const int flippedY = windowHeight - y;
  return left < x && x < left + width && bottom < flippedY && flippedY < bottom + height;
}

Button makeButton(const std::string& label, int left, int bottom, int width, int height,
                  const std::string& pressedLabel) {
  return Button{left, bottom, width, height, label, pressedLabel};
}

bool Button::hitTest(int x, int y, int windowHeight) const {
  return insideRect(left, bottom, width, height, x, y, windowHeight);
}

void Button::draw(const WindowSize& window, bool pressed) const {
  // Inside an overlay pass the rectangle goes to the pass's batch; on its own, at once.
  if (OverlayBatch* batch = overlayBatch()) {
    batch->addRect(left, bottom, width, height,
                   pressed ? OverlayBatch::Colour{0.2f, 0.7f, 0.2f, 0.7f}
                           : OverlayBatch::Colour{0.7f, 0.7f, 0.7f, 0.7f});
    // Three components set alpha to 1; GlyphAtlas::draw declines text whose current alpha is
    // lower.
    glColor3f(0.0f, 0.0f, 0.0f);
    drawText(window, static_cast<float>(left + 5), static_cast<float>(bottom + 5), shownLabel(pressed));
    return;
  }
  begin2D(window);
  if (pressed) {
    glColor4f(0.2f, 0.7f, 0.2f, 0.7f);
  } else {
    glColor4f(0.7f, 0.7f, 0.7f, 0.7f);
  }
  glBegin(GL_QUADS);
  glVertex2i(left, bottom);
  glVertex2i(left + width, bottom);
  glVertex2i(left + width, bottom + height);
  glVertex2i(left, bottom + height);
  glEnd();
  end2D();
  glColor3f(0.0f, 0.0f, 0.0f);
  drawText(window, static_cast<float>(left + 5), static_cast<float>(bottom + 5), shownLabel(pressed));
}
