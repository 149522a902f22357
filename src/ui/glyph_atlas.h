#pragma once

#include "ui/overlay_batch.h"
#include "ui/window_size.h"

#include <string>
#include <unordered_map>
#include <vector>

// The glyphs of the overlay font (GLUT's Helvetica 12) captured once into an alpha texture, so
// that a line of text is one row of textured quads instead of one bitmap per character: the
// same pixels, with alpha testing keeping exactly the pixels each bitmap sets.
//
// Capture: the bitmaps of the 255 characters are drawn once into a corner of the back buffer,
// whose pixels are saved first and put back after, and read back as coverage masks.
class GlyphAtlas {
 public:
  // Draws `text` with its first raster position at window pixel (x, y), in the current
  // colour, into the overlay pass's `batch` over `window`; builds the atlas at the first
  // call. False,
  // having drawn nothing, when the atlas cannot give the same pixels as the bitmaps: (x, y)
  // not whole pixels, the current colour not opaque, or no atlas (a window too small to
  // capture in).
  bool draw(OverlayBatch& batch, const WindowSize& window, float x, float y,
            const std::string& text);
  // Draws line k of `lines` (from 0) as draw(x, top - below[k], line) would, all lines
  // from one texture of the whole column, composed from the glyphs at the first call for
  // these texts and kept while the same texts come (one column is kept: for text that stays
  // as it is, such as a page of help). A line starting outside the window is left out, as
  // drawText leaves it out. False, having drawn nothing, where draw would refuse a line
  // (positions not whole pixels, colour not opaque, no atlas).
  bool drawColumn(OverlayBatch& batch, const WindowSize& window, float x, float top,
                  const std::vector<float>& below, const std::vector<std::string>& lines);
  // Draws the rectangle [left, right] x [bottom, top] (whole window pixels) in `panelColour`,
  // blended, and on it the lines as drawColumn would draw them in the current colour, as
  // one textured quad: the same pixels as the rectangle drawn first and the column after it.
  // The texture is composed at the first call for this layout and kept while it stays. False,
  // having drawn nothing, where drawColumn would refuse or a line's pixels reach outside the
  // rectangle.
  bool drawPanel(OverlayBatch& batch, const WindowSize& window, int left, int bottom, int right,
                 int top, const OverlayBatch::Colour& panelColour, float x, float textTop,
                 const std::vector<float>& below, const std::vector<std::string>& lines);

 private:
  struct Glyph {
    int left = 0;    // covered box, pixels from the raster position (right and top exclusive)
    int bottom = 0;
    int right = 0;
    int top = 0;
    int cellX = 0;   // the glyph's raster position in the texture, texels
    int cellY = 0;
    int advance = 0; // raster position step after the glyph, pixels
  };

  // One line of a column in the column's texture: its covered box in pixels from the line's
  // raster position (right and top exclusive; empty when no glyph covers a pixel) and the
  // texture row its bottom lies on.
  struct ColumnLine {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    int row = 0;
  };

  // Where a line of text lies in the line texture: its covered box in pixels from its raster
  // position (right and top exclusive; empty when no glyph covers a pixel) and the texel of
  // the box's lower left corner.
  struct LineSlot {
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    int texelX = 0;
    int texelY = 0;
  };
  // The slot of `text` in the line texture, composed from the glyph masks when the text is
  // new; the texture starts over, after what `batch` holds from it has gone out, when it is
  // full. Null when the line does not fit in the texture at all.
  const LineSlot* lineSlot(OverlayBatch& batch, const std::string& text);
  // The union of the boxes of `text`'s glyphs along the pen, in pixels from its raster
  // position (right and top exclusive); false, leaving them as they were, when no glyph
  // covers a pixel.
  bool coveredBox(const std::string& text, int& left, int& bottom, int& right, int& top) const;
  // Sets to 255 the texels of `alpha` (rows of `stride` texels) that `text`'s glyph masks cover
  // along the pen, each pixel (x, y) from the line's raster position at (x + shiftX,
  // y + shiftY); glyphs that overlap set the union of their pixels, as drawing them one after
  // another does.
  void stampLine(const std::string& text, unsigned char* alpha, int stride, int shiftX,
                 int shiftY) const;
  // Captures the glyphs and builds the texture; false when that is not possible (`window`
  // smaller than the capture corner).
  bool build(const WindowSize& window);
  // True when a column of `lines` can go out as glyph quads: one offset per line, whole-pixel
  // positions, an opaque current colour and the atlas built (built now if not tried yet).
  bool takesColumn(const WindowSize& window, float x, float top, const std::vector<float>& below,
                   const std::vector<std::string>& lines);
  // Composes the texture of a column of `lines` from the glyph masks; false when it would not
  // fit in a texture.
  bool buildColumn(const std::vector<std::string>& lines);

  bool tried = false;
  unsigned texture = 0;  // 0 until built
  Glyph glyphs[256];
  std::vector<unsigned char> masks;  // the texture's texels, kept to compose columns from

  std::vector<std::string> columnTexts;  // the texts of the column texture below
  std::vector<ColumnLine> columnLines;   // one per text
  unsigned columnTexture = 0;            // 0 until a column is built
  int columnWidth = 0;                   // its size, texels
  int columnHeight = 0;

  std::vector<int> panelLayout;  // what the panel texture below was composed for
  unsigned panelTexture = 0;     // 0 until a panel is composed
  int panelTextureWidth = 0;     // its size, texels
  int panelTextureHeight = 0;

  std::vector<OverlayBatch::TexturedRect> rects;  // the rectangles of the text drawn now
  // The lines drawn lately, each composed once into one texture of its own kind, so that a
  // line that stays as it is goes out as one rectangle instead of one per glyph: rows of
  // glyph-cell height, filled from the left, all of it started over when full.
  std::unordered_map<std::string, LineSlot> lineSlots;
  unsigned lineTexture = 0;  // 0 until the first line is composed
  int lineRowX = 0;          // the next free texel along the row being filled
  int lineRowY = 0;          // that row's bottom texel
};
