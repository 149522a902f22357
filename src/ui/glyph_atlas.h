#pragma once

#include <string>

// The glyphs of the overlay font (GLUT's Helvetica 12) captured once into an alpha texture, so
// that a line of text is one row of textured quads instead of one bitmap per character: the
// same pixels, with alpha testing keeping exactly the pixels each bitmap sets.
//
// Capture: the bitmaps of the 255 characters are drawn once into a corner of the back buffer,
// whose pixels are saved first and put back after, and read back as coverage masks.
class GlyphAtlas {
 public:
  // Draws `text` with its first raster position at window pixel (x, y), in the current
  // colour, inside an overlay pass; builds the atlas at the first call. False, having drawn
  // nothing, when the atlas cannot give the same pixels as the bitmaps: (x, y) not whole
  // pixels, the current colour not opaque, or no atlas (a window too small to capture in).
  bool draw(float x, float y, const std::string& text);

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

  // Captures the glyphs and builds the texture; false when that is not possible.
  bool build();

  bool tried = false;
  unsigned texture = 0;  // 0 until built
  Glyph glyphs[256];
};
