#include "ui/glyph_atlas.h"

#define GL_GLEXT_PROTOTYPES 1  // glWindowPos2i (OpenGL 1.4)
#include <GL/freeglut.h>
#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace {

// Makes `name` (a new texture when 0) hold `pixels`, one byte a texel in rows of `width`, as
// `internalFormat` from `format`: nearest texels, clamped at the edges. The texture binding
// and the unpack alignment are left as they were.
void uploadTexture(unsigned& name, GLint internalFormat, GLenum format, int width, int height,
                   const unsigned char* pixels) {
  GLint binding = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (name == 0) {
    GLuint made = 0;
    glGenTextures(1, &made);
    name = made;
  }
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, width, height, 0, format, GL_UNSIGNED_BYTE,
               pixels);
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(binding));
  glPopClientAttrib();
}

constexpr int kCell = 24;            // pixels per glyph cell, each way
constexpr int kOriginX = 6;          // raster position inside a cell
constexpr int kOriginY = 8;
constexpr int kCellsPerRow = 42;     // 42 * 24 = 1008 pixels
constexpr int kRows = 7;             // 7 * 42 = 294 cells >= 256 characters
constexpr int kCaptureWidth = kCellsPerRow * kCell;
constexpr int kCaptureHeight = kRows * kCell;
constexpr std::size_t kCaptureBytes = std::size_t{4} * kCaptureWidth * kCaptureHeight;  // RGBA
constexpr int kTextureWidth = 1024;
constexpr int kTextureHeight = 256;
constexpr int kLineTextureWidth = 1024;  // the line texture: rows of one glyph cell's height
constexpr int kLineTextureHeight = 512;

}  // namespace

bool GlyphAtlas::build(const WindowSize& window) {
  if (window.width < kCaptureWidth || window.height < kCaptureHeight) return false;
  tried = true;

  // Save what the corner holds, and the state the capture changes.
  GLfloat colour[4];
  GLfloat clearColour[4];
  GLint binding = 0;
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColour);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
  const GLboolean blend = glIsEnabled(GL_BLEND);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::vector<unsigned char> saved(kCaptureBytes);
  glReadPixels(0, 0, kCaptureWidth, kCaptureHeight, GL_RGBA, GL_UNSIGNED_BYTE, saved.data());

  // Every character in white on black, one per cell.
  glDisable(GL_BLEND);
  glEnable(GL_SCISSOR_TEST);
  glScissor(0, 0, kCaptureWidth, kCaptureHeight);
  glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glDisable(GL_SCISSOR_TEST);
  glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
  for (int c = 1; c < 256; ++c) {
    const int cellX = (c % kCellsPerRow) * kCell + kOriginX;
    const int cellY = (c / kCellsPerRow) * kCell + kOriginY;
    glWindowPos2i(cellX, cellY);
    glutBitmapCharacter(GLUT_BITMAP_HELVETICA_12, c);
  }
  std::vector<unsigned char> captured(kCaptureBytes);
  glReadPixels(0, 0, kCaptureWidth, kCaptureHeight, GL_RGBA, GL_UNSIGNED_BYTE, captured.data());

  // The corner as it was, and the state.
  glWindowPos2i(0, 0);
  glDrawPixels(kCaptureWidth, kCaptureHeight, GL_RGBA, GL_UNSIGNED_BYTE, saved.data());
  if (blend) glEnable(GL_BLEND);
  glClearColor(clearColour[0], clearColour[1], clearColour[2], clearColour[3]);
  glColor4fv(colour);

  // Coverage masks into the texture, with each glyph's box and advance.
  std::vector<unsigned char> alpha(std::size_t{kTextureWidth} * kTextureHeight, 0);
  for (int c = 0; c < 256; ++c) {
    Glyph& glyph = glyphs[c];
    glyph = Glyph{};
    glyph.advance = c == 0 ? 0 : glutBitmapWidth(GLUT_BITMAP_HELVETICA_12, c);
    if (c == 0) continue;
    glyph.cellX = (c % kCellsPerRow) * kCell + kOriginX;
    glyph.cellY = (c / kCellsPerRow) * kCell + kOriginY;
    const int x0 = glyph.cellX - kOriginX;
    const int y0 = glyph.cellY - kOriginY;
    bool any = false;
    for (int y = y0; y < y0 + kCell; ++y) {
      for (int x = x0; x < x0 + kCell; ++x) {
        if (captured[4 * static_cast<std::size_t>(y * kCaptureWidth + x)] < 128) continue;
        alpha[y * kTextureWidth + x] = 255;
        const int dx = x - glyph.cellX;
        const int dy = y - glyph.cellY;
        if (!any) {
          glyph.left = dx;
          glyph.right = dx + 1;
          glyph.bottom = dy;
          glyph.top = dy + 1;
          any = true;
        }
        if (dx < glyph.left) glyph.left = dx;
        if (dx + 1 > glyph.right) glyph.right = dx + 1;
        if (dy < glyph.bottom) glyph.bottom = dy;
        if (dy + 1 > glyph.top) glyph.top = dy + 1;
      }
    }
  }
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_ALPHA, kTextureWidth, kTextureHeight, 0, GL_ALPHA,
               GL_UNSIGNED_BYTE, alpha.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(binding));
  glPopClientAttrib();
  texture = name;
  masks = std::move(alpha);
  return true;
}

bool GlyphAtlas::draw(OverlayBatch& batch, const WindowSize& window, float x, float y,
                      const std::string& text) {
  // Only where the quads give the bitmaps' pixels.
  if (x != std::floor(x) || y != std::floor(y)) return false;
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  if (colour[3] < 1.0f) return false;
  if (texture == 0 && (tried || !build(window))) return false;

  // The whole line as one rectangle of the line texture, where it fits there: the same
  // texels at the same pixels as its glyphs' rectangles, composed once.
  if (const LineSlot* slot = lineSlot(batch, text)) {
    if (slot->right <= slot->left) return true;  // no glyph covers a pixel
    const int penX = static_cast<int>(x);
    const int penY = static_cast<int>(y);
    const float lu = 1.0f / kLineTextureWidth;
    const float lv = 1.0f / kLineTextureHeight;
    rects.clear();
    rects.push_back({static_cast<float>(penX + slot->left), static_cast<float>(penY + slot->bottom),
                     static_cast<float>(penX + slot->right), static_cast<float>(penY + slot->top),
                     static_cast<float>(slot->texelX) * lu, static_cast<float>(slot->texelY) * lv,
                     static_cast<float>(slot->texelX + slot->right - slot->left) * lu,
                     static_cast<float>(slot->texelY + slot->top - slot->bottom) * lv});
    batch.addTexturedRects(lineTexture,
                           OverlayBatch::Colour{colour[0], colour[1], colour[2], colour[3]}, rects);
    return true;
  }

  // One rectangle per covered glyph, the raster position stepping by each advance.
  const float su = 1.0f / kTextureWidth;
  const float sv = 1.0f / kTextureHeight;
  int penX = static_cast<int>(x);
  const int penY = static_cast<int>(y);
  rects.clear();
  for (const char ch : text) {
    const Glyph& glyph = glyphs[static_cast<unsigned char>(ch)];
    if (glyph.right > glyph.left) {
      rects.push_back({static_cast<float>(penX + glyph.left), static_cast<float>(penY + glyph.bottom),
                       static_cast<float>(penX + glyph.right), static_cast<float>(penY + glyph.top),
                       static_cast<float>(glyph.cellX + glyph.left) * su,
                       static_cast<float>(glyph.cellY + glyph.bottom) * sv,
                       static_cast<float>(glyph.cellX + glyph.right) * su,
                       static_cast<float>(glyph.cellY + glyph.top) * sv});
    }
    penX += glyph.advance;
  }
  batch.addTexturedRects(texture, OverlayBatch::Colour{colour[0], colour[1], colour[2], colour[3]},
                         rects);
  return true;
}

const GlyphAtlas::LineSlot* GlyphAtlas::lineSlot(OverlayBatch& batch, const std::string& text) {
  const auto found = lineSlots.find(text);
  if (found != lineSlots.end()) return &found->second;

  // 1. The line's covered box.
  LineSlot slot;
  if (!coveredBox(text, slot.left, slot.bottom, slot.right, slot.top)) {
    return &lineSlots.emplace(text, slot).first->second;
  }
  const int width = slot.right - slot.left;
  const int height = slot.top - slot.bottom;
  if (width + 1 > kLineTextureWidth || height + 1 > kCell) return nullptr;

  // 2. Its place: along the row being filled, else on the next row, else the texture starts
  //    over (what the batch holds from it goes out first, drawn from the texels it has now).
  if (lineRowX + width + 1 > kLineTextureWidth) {
    lineRowX = 0;
    lineRowY += kCell;
  }
  if (lineTexture == 0 || lineRowY + kCell > kLineTextureHeight) {
    batch.flush();
    const std::vector<unsigned char> empty(std::size_t{kLineTextureWidth} * kLineTextureHeight, 0);
    uploadTexture(lineTexture, GL_ALPHA, GL_ALPHA, kLineTextureWidth, kLineTextureHeight,
                  empty.data());
    lineSlots.clear();
    lineRowX = 0;
    lineRowY = 0;
  }
  slot.texelX = lineRowX;
  slot.texelY = lineRowY;
  lineRowX += width + 1;  // a clear texel column between lines

  // 3. The glyph masks stamped into that box.
  std::vector<unsigned char> alpha(static_cast<std::size_t>(width) * height, 0);
  stampLine(text, alpha.data(), width, -slot.left, -slot.bottom);
  GLint binding = 0;
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glBindTexture(GL_TEXTURE_2D, lineTexture);
  glTexSubImage2D(GL_TEXTURE_2D, 0, slot.texelX, slot.texelY, width, height, GL_ALPHA,
                  GL_UNSIGNED_BYTE, alpha.data());
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(binding));
  glPopClientAttrib();
  return &lineSlots.emplace(text, slot).first->second;
}

bool GlyphAtlas::coveredBox(const std::string& text, int& left, int& bottom, int& right,
                            int& top) const {
  bool any = false;
  int penX = 0;
  for (const char ch : text) {
    const Glyph& glyph = glyphs[static_cast<unsigned char>(ch)];
    if (glyph.right > glyph.left) {
      if (!any) {
        left = penX + glyph.left;
        right = penX + glyph.right;
        bottom = glyph.bottom;
        top = glyph.top;
        any = true;
      }
      left = std::min(left, penX + glyph.left);
      right = std::max(right, penX + glyph.right);
      bottom = std::min(bottom, glyph.bottom);
      top = std::max(top, glyph.top);
    }
    penX += glyph.advance;
  }
  return any;
}

void GlyphAtlas::stampLine(const std::string& text, unsigned char* alpha, int stride, int shiftX,
                           int shiftY) const {
  int penX = 0;
  for (const char ch : text) {
    const Glyph& glyph = glyphs[static_cast<unsigned char>(ch)];
    for (int dy = glyph.bottom; dy < glyph.top; ++dy) {
      for (int dx = glyph.left; dx < glyph.right; ++dx) {
        if (masks[(glyph.cellY + dy) * kTextureWidth + glyph.cellX + dx] == 0) continue;
        alpha[static_cast<std::size_t>(dy + shiftY) * stride + (penX + dx + shiftX)] = 255;
      }
    }
    penX += glyph.advance;
  }
}

bool GlyphAtlas::buildColumn(const std::vector<std::string>& lines) {
  // 1. Each line's covered box, stacked in the texture one above the other with a clear
  //    texel row between.
  std::vector<ColumnLine> boxes(lines.size());
  int width = 1;
  int height = 1;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    ColumnLine& box = boxes[k];
    if (!coveredBox(lines[k], box.left, box.bottom, box.right, box.top)) continue;
    box.row = height;
    height += box.top - box.bottom + 1;
    width = std::max(width, box.right - box.left);
  }
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  int textureWidth = 1;
  int textureHeight = 1;
  while (textureWidth < width) textureWidth *= 2;
  while (textureHeight < height) textureHeight *= 2;
  if (textureWidth > largest || textureHeight > largest) return false;

  // 2. The glyph masks stamped along each line, each in its own rows.
  std::vector<unsigned char> alpha(static_cast<std::size_t>(textureWidth) * textureHeight, 0);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const ColumnLine& box = boxes[k];
    stampLine(lines[k], alpha.data(), textureWidth, -box.left, box.row - box.bottom);
  }

  // 3. The texture, in place of the column before.
  uploadTexture(columnTexture, GL_ALPHA, GL_ALPHA, textureWidth, textureHeight, alpha.data());
  columnTexts = lines;
  columnLines = std::move(boxes);
  columnWidth = textureWidth;
  columnHeight = textureHeight;
  return true;
}

bool GlyphAtlas::takesColumn(const WindowSize& window, float x, float top,
                             const std::vector<float>& below,
                             const std::vector<std::string>& lines) {
  if (below.size() != lines.size()) return false;
  if (x != std::floor(x) || top != std::floor(top)) return false;
  for (const float b : below)
    if (b != std::floor(b)) return false;
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  if (colour[3] < 1.0f) return false;
  return texture != 0 || (!tried && build(window));
}

bool GlyphAtlas::drawColumn(OverlayBatch& batch, const WindowSize& window, float x, float top,
                            const std::vector<float>& below,
                            const std::vector<std::string>& lines) {
  // 1. Only where draw would take every line, and with the column's texture for these texts.
  if (!takesColumn(window, x, top, below, lines)) return false;
  if (columnTexture == 0 || columnTexts != lines) {
    // The texture is replaced: what the batch holds from it goes out first.
    batch.flush();
    if (!buildColumn(lines)) return false;
  }

  // 2. One rectangle per line over its covered box, texel for pixel.
  const float su = 1.0f / static_cast<float>(columnWidth);
  const float sv = 1.0f / static_cast<float>(columnHeight);
  const float width = static_cast<float>(window.width);
  const float height = static_cast<float>(window.height);
  rects.clear();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const ColumnLine& box = columnLines[k];
    const float y = top - below[k];
    if (box.right <= box.left || x < 0.0f || y < 0.0f || x > width || y > height) continue;
    const int penX = static_cast<int>(x);
    const int penY = static_cast<int>(y);
    rects.push_back({static_cast<float>(penX + box.left), static_cast<float>(penY + box.bottom),
                     static_cast<float>(penX + box.right), static_cast<float>(penY + box.top),
                     0.0f, static_cast<float>(box.row) * sv,
                     static_cast<float>(box.right - box.left) * su,
                     static_cast<float>(box.row + box.top - box.bottom) * sv});
  }
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);
  batch.addTexturedRects(columnTexture,
                         OverlayBatch::Colour{colour[0], colour[1], colour[2], colour[3]}, rects);
  return true;
}

bool GlyphAtlas::drawPanel(OverlayBatch& batch, const WindowSize& window, int left, int bottom,
                           int right, int top, const OverlayBatch::Colour& panelColour, float x,
                           float textTop, const std::vector<float>& below,
                           const std::vector<std::string>& lines) {
  // 1. Only where drawColumn would take every line.
  if (right <= left || top <= bottom || !takesColumn(window, x, textTop, below, lines)) return false;
  GLfloat colour[4];
  glGetFloatv(GL_CURRENT_COLOR, colour);

  // 2. The layout: panel size, and each line drawn (as drawColumn leaves out a line starting
  //    outside the window) with its raster position from the panel's corner and its text.
  const float width = static_cast<float>(window.width);
  const float height = static_cast<float>(window.height);
  // Each colour as the texture holds it: a byte per channel, rounded as the rasteriser
  // rounds a colour to the window's eight bits (to nearest, halves to even), so that the
  // texel gives the pixel the colour itself would.
  auto toByte = [](float c) {
    return static_cast<int>(std::nearbyint(std::min(std::max(c, 0.0f), 1.0f) * 255.0f));
  };
  const int panelBytes[4] = {toByte(panelColour.red), toByte(panelColour.green),
                             toByte(panelColour.blue), toByte(panelColour.alpha)};
  const int textBytes[4] = {toByte(colour[0]), toByte(colour[1]), toByte(colour[2]),
                            toByte(colour[3])};
  std::vector<int> layout = {right - left, top - bottom};
  layout.insert(layout.end(), std::begin(panelBytes), std::end(panelBytes));
  layout.insert(layout.end(), std::begin(textBytes), std::end(textBytes));
  std::vector<std::size_t> shown;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const float y = textTop - below[k];
    if (x < 0.0f || y < 0.0f || x > width || y > height) continue;
    shown.push_back(k);
    layout.insert(layout.end(), {static_cast<int>(x) - left, static_cast<int>(y) - bottom,
                                 static_cast<int>(lines[k].size())});
    for (const char ch : lines[k]) layout.push_back(static_cast<unsigned char>(ch));
  }

  // 3. The texture: the text colour where a glyph of a shown line sets a pixel, the panel
  //    colour elsewhere, composed once per layout. Sampled as it stands (GL_REPLACE) and
  //    blended as the rectangle and the opaque text over it would be; RGBA texels are the
  //    rasteriser's quickest kind to sample.
  if (panelTexture == 0 || layout != panelLayout) {
    int textureWidth = 1;
    int textureHeight = 1;
    while (textureWidth < right - left) textureWidth *= 2;
    while (textureHeight < top - bottom) textureHeight *= 2;
    GLint largest = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
    if (textureWidth > largest || textureHeight > largest) return false;
    std::vector<unsigned char> texels(static_cast<std::size_t>(textureWidth) * textureHeight * 4);
    for (std::size_t i = 0; i < texels.size(); i += 4) {
      for (int c = 0; c < 4; ++c) texels[i + c] = static_cast<unsigned char>(panelBytes[c]);
    }
    for (const std::size_t k : shown) {
      int penX = static_cast<int>(x) - left;
      const int penY = static_cast<int>(textTop - below[k]) - bottom;
      for (const char ch : lines[k]) {
        const Glyph& glyph = glyphs[static_cast<unsigned char>(ch)];
        for (int dy = glyph.bottom; dy < glyph.top; ++dy) {
          for (int dx = glyph.left; dx < glyph.right; ++dx) {
            if (masks[(glyph.cellY + dy) * kTextureWidth + glyph.cellX + dx] == 0) continue;
            const int tx = penX + dx;
            const int ty = penY + dy;
            // A text pixel off the panel: the quad cannot draw it.
            if (tx < 0 || ty < 0 || tx >= right - left || ty >= top - bottom) return false;
            unsigned char* texel = &texels[(static_cast<std::size_t>(ty) * textureWidth + tx) * 4];
            for (int c = 0; c < 4; ++c) texel[c] = static_cast<unsigned char>(textBytes[c]);
          }
        }
        penX += glyph.advance;
      }
    }
    // The texture is replaced: what the batch holds from it goes out first.
    batch.flush();
    uploadTexture(panelTexture, GL_RGBA8, GL_RGBA, textureWidth, textureHeight, texels.data());
    panelLayout = std::move(layout);
    panelTextureWidth = textureWidth;
    panelTextureHeight = textureHeight;
  }

  // 4. One quad over the panel, texel for pixel.
  const float u1 = static_cast<float>(right - left) / static_cast<float>(panelTextureWidth);
  const float v1 = static_cast<float>(top - bottom) / static_cast<float>(panelTextureHeight);
  batch.addPanel(panelTexture,
                 OverlayBatch::TexturedRect{static_cast<float>(left), static_cast<float>(bottom),
                                            static_cast<float>(right), static_cast<float>(top),
                                            0.0f, 0.0f, u1, v1});
  return true;
}
