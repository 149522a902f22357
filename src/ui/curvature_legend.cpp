/*
 * Draws a colour bar for a symmetric value range, then its end labels and an optional note. One
 * loop computes the steps and sends each to the open overlay batch or, without one, into a single
 * glBegin/glEnd pair around the loop, closed before the texts.
 */
#include "ui/curvature_legend.h"

#include "geometry/analysis/curvature_colour.h"
#include "ui/overlay_2d.h"
#include "ui/overlay_batch.h"
#include "ui/overlay_text.h"
#include "ui/text_width.h"

#include <GL/gl.h>

void CurvatureLegend::draw(const WindowSize& window, int left, int bottom, float range,
                           const std::string& note) {
  const int barLeft = left + kBarOffset;
  const int barBottom = bottom - 2;
  // Integer division: 200 / 40 gives 5 pixels. kBarWidth must stay a multiple of kSteps, or the
  // bar ends short of its nominal right edge.
  const int step = kBarWidth / kSteps;
  OverlayBatch* batch = overlayBatch();
  if (!batch) {
    begin2D(window);
    glBegin(GL_QUADS);
  }
  for (int k = 0; k < kSteps; ++k) {
    // The colour at the middle of the step, from -range to +range.
    const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(kSteps) * 2.0f - 1.0f;
    // Step 0 samples -0.975 * range and step 39 +0.975 * range, so neither end value itself is
    // sampled.
    const Rgb c = curvatureColour(t * range, range);
    const int x = barLeft + k * step;
    if (batch) {
      batch->addRect(x, barBottom, step, kBarHeight, OverlayBatch::Colour{c.red, c.green, c.blue, 1.0f});
    } else {
      glColor3f(c.red, c.green, c.blue);
      glVertex2i(x, barBottom);
      glVertex2i(x + step, barBottom);
      glVertex2i(x + step, barBottom + kBarHeight);
      glVertex2i(x, barBottom + kBarHeight);
    }
  }
  if (!batch) {
    glEnd();
    end2D();
  }
  const std::array<std::string, 2> ends = labels(range);
  glColor3f(1.0f, 1.0f, 1.0f);
  drawText(window, static_cast<float>(left), static_cast<float>(bottom), ends[0]);
  const int rightLabel = barLeft + kBarWidth + 8;
  drawText(window, static_cast<float>(rightLabel), static_cast<float>(bottom), ends[1]);
  if (!note.empty()) {
    drawText(window, static_cast<float>(rightLabel + textWidth(ends[1]) + 12), static_cast<float>(bottom), note);
  }
}

// The negated comparison sends NaN, like zero and negative ranges, to the plain zeros.
std::array<std::string, 2> CurvatureLegend::labels(float range) {
  // A plain zero at both ends when everything is flat (no "-0").
  if (!(range > 0.0f)) return {"0", "0"};
  return {significantNumber(-range, 3), significantNumber(range, 3)};
}
