#include "ui/overlay_text.h"

#include "ui/glyph_atlas.h"
#include "ui/overlay_2d.h"
#include "ui/overlay_batch.h"

#define GL_GLEXT_PROTOTYPES 1  // glWindowPos2f (OpenGL 1.4)
#include <GL/freeglut.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

namespace {

// The text from the raster position (x, y), one GLUT call per character.
void drawCharacters(float x, float y, const std::string& text) {
  glRasterPos2f(x, y);
  for (const char c : text) glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, static_cast<unsigned char>(c));
}

// The overlay font's glyphs, captured at the first text drawn from them.
GlyphAtlas& atlas() {
  static GlyphAtlas glyphs;
  return glyphs;
}

// True when drawLine would take `text` whole rather than character by character.
bool singleLine(const std::string& text) {
  return text.find_first_of(std::string("\n\0", 2)) == std::string::npos;
}

// The text from the raster position (x, y): from the glyph atlas, into the pass's batch,
// where it gives the same pixels; otherwise, after what the batch holds, in one GLUT call, the same bitmaps as one call per character with the
// pixel-store set-up made once for the line. A text holding a line break
// or a zero byte, which that call treats differently, goes character by character.
//
// The raster position is set in window pixels directly (glWindowPos), which is what
// glRasterPos gives under the pass's projection and the identity modelview, without sending
// the point through the vertex pipeline. glRasterPos marks a point outside the window
// invalid, so that nothing is drawn from it: such a text is left out here as well.
void drawLine(OverlayBatch& batch, const WindowSize& window, float x, float y,
              const std::string& text) {
  if (!singleLine(text)) {
    batch.flush();  // the bitmaps go straight to the window, after what the pass gathered
    drawCharacters(x, y, text);
    return;
  }
  if (x < 0.0f || y < 0.0f || x > static_cast<float>(window.width) ||
      y > static_cast<float>(window.height)) {
    return;
  }
  if (atlas().draw(batch, window, x, y, text)) return;
  batch.flush();
  glWindowPos2f(x, y);
  glutBitmapString(GLUT_BITMAP_HELVETICA_12, reinterpret_cast<const unsigned char*>(text.c_str()));
}

}  // namespace

void setTextColour(float r, float g, float b, float a) { glColor4f(r, g, b, a); }

void drawText(const WindowSize& window, float x, float y, const std::string& text) {
  if (referenceOverlayDrawing()) {
    begin2D(window);
    drawCharacters(x, y, text);
    end2D();
    return;
  }
  // Inside an overlay pass the projection is already set up; on its own, set it up here.
  const bool standalone = !overlayPassOpen();
  if (standalone) beginOverlayPass(window);
  // Nothing to send for an empty text.
  if (!text.empty()) drawLine(*overlayBatch(), window, x, y, text);
  if (standalone) endOverlayPass();
}

void drawSmallText(const WindowSize& window, float x, float y, const std::string& text) {
  if (text.empty()) return;
  const bool standalone = !overlayPassOpen();
  if (standalone) beginOverlayPass(window);
  // Under the pass's projection the raster position is the window pixel (x, y); one outside
  // the window draws nothing, as for drawText.
  if (OverlayBatch* batch = overlayBatch()) batch->flush();
  glRasterPos2f(x, y);
  for (const char c : text) glutBitmapCharacter(GLUT_BITMAP_HELVETICA_10, static_cast<unsigned char>(c));
  if (standalone) endOverlayPass();
}

void drawTextColumn(const WindowSize& window, float x, float top, float step,
                    const std::vector<std::string>& lines) {
  std::vector<float> below(lines.size());
  for (std::size_t k = 0; k < lines.size(); ++k) below[k] = step * static_cast<float>(k + 1);
  drawTextColumn(window, x, top, below, lines);
}

void drawTextColumn(const WindowSize& window, float x, float top,
                    const std::vector<float>& below, const std::vector<std::string>& lines) {
  const auto lineByLine = [&] {
    for (std::size_t k = 0; k < lines.size() && k < below.size(); ++k) {
      drawText(window, x, top - below[k], lines[k]);
    }
  };
  if (referenceOverlayDrawing() || !std::all_of(lines.begin(), lines.end(), singleLine)) {
    lineByLine();
    return;
  }
  // 1. Inside an overlay pass the projection is already set up; on its own, set it up here.
  const bool standalone = !overlayPassOpen();
  if (standalone) beginOverlayPass(window);
  // 2. The whole column from its texture, or where the atlas refuses, line by line.
  if (!atlas().drawColumn(*overlayBatch(), window, x, top, below, lines)) lineByLine();
  if (standalone) endOverlayPass();
}

bool drawTextOnPanel(const WindowSize& window, int left, int bottom, int right, int top,
                     const float panelColour[4], float x, float textTop,
                     const std::vector<float>& below, const std::vector<std::string>& lines) {
  OverlayBatch* batch = overlayBatch();
  if (!batch || !std::all_of(lines.begin(), lines.end(), singleLine)) return false;
  const OverlayBatch::Colour colour{panelColour[0], panelColour[1], panelColour[2], panelColour[3]};
  return atlas().drawPanel(*batch, window, left, bottom, right, top, colour, x, textTop, below,
                           lines);
}

std::string formatNumber(float value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

std::string readoutNumber(double value, int decimals) {
  if (!std::isfinite(value)) return formatNumber(static_cast<float>(value));
  std::ostringstream out;
  out << std::fixed << std::setprecision(decimals) << value;
  std::string text = out.str();
  if (text.find('.') != std::string::npos) {
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

std::string significantNumber(double value, int digits) {
  if (!std::isfinite(value)) return formatNumber(static_cast<float>(value));
  if (value == 0.0) return "0";
  std::ostringstream out;
  out << std::setprecision(digits) << value;
  return out.str();
}

std::string tipText(const std::string& text) { return "Tip: " + text; }
