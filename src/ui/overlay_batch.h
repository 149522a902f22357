#pragma once

#include <cstddef>
#include <vector>

// The primitives of one overlay pass (filled quads, one-pixel lines, alpha-tested textured
// rectangles of glyphs), gathered as they are drawn and sent when the pass ends as a few
// vertex-array draws instead of one draw and a round of state changes per control.
//
// Primitives of one kind go into one batch where that gives the same pixels as the order
// they came in: a primitive joins the latest batch of its kind unless something drawn after
// that batch overlaps it (boxes compared with a pixel of margin), so that everything that
// overlaps is still drawn in its own order.
class OverlayBatch {
 public:
  struct Colour {
    float red = 0.0f;
    float green = 0.0f;
    float blue = 0.0f;
    float alpha = 1.0f;
  };
  // A rectangle of a texture: window pixels and the texture coordinates of its corners.
  struct TexturedRect {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float u0 = 0.0f;  // at (left, bottom)
    float v0 = 0.0f;
    float u1 = 0.0f;  // at (right, top)
    float v1 = 0.0f;
  };

  // A filled quad in `colour` (blended as the pass blends) with the corners in the order
  // given, window pixels.
  void addQuad(const float corners[4][2], const Colour& colour);
  // The quad of the rectangle from (left, bottom), `width` x `height` window pixels, corners
  // counter-clockwise from its lower left one.
  void addRect(int left, int bottom, int width, int height, const Colour& colour);
  // A line one pixel wide from (x0, y0) to (x1, y1), window pixels.
  void addLine(float x0, float y0, float x1, float y1, const Colour& colour);
  // Rectangles of the alpha texture `texture`, modulated by `colour` and drawn where the
  // resulting alpha is above one half (texels for pixels: the caller gives whole pixels).
  void addTexturedRects(unsigned texture, const Colour& colour,
                        const std::vector<TexturedRect>& rects);
  // A rectangle of the RGBA texture `texture` whose pixels take the texels as they stand
  // (texture environment GL_REPLACE), blended as the pass blends: a translucent panel and
  // an opaque text on it in one quad.
  void addPanel(unsigned texture, const TexturedRect& rect);
  // Sends everything gathered, in the pass's state, and starts empty. Leaves the current
  // colour and texture binding as they were, texturing and alpha testing off and the
  // client arrays as they were.
  void flush();
  // Draws the next flush would send (one per batch); 0 when nothing is gathered.
  std::size_t pendingDraws() const { return used; }

 private:
  enum class Kind { Quads, Lines, Textured, Panel };
  struct Box {
    float left = 0.0f;
    float bottom = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
  };
  struct Batch {
    Kind kind = Kind::Quads;
    unsigned texture = 0;
    std::vector<float> xy;
    std::vector<float> rgba;
    std::vector<float> uv;
    std::vector<Box> boxes;
  };

  // The batch a primitive of this kind, texture and box goes into (a new one at the end
  // when no earlier one may take it); its box is recorded there.
  Batch& batchFor(Kind kind, unsigned texture, const Box& box);
  void addVertex(Batch& batch, float x, float y, const Colour& colour);

  std::vector<Batch> batches;  // the first `used` are in use; the rest keep their memory
  std::size_t used = 0;
};
