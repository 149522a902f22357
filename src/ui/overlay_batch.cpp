/*
 * Sorts each added primitive into a batch that a single draw call can send, and sends the batches
 * first to last in flush. The add functions work out a bounding box, get a batch for it (addPanel
 * takes a new one itself) and append their vertices; the recorded boxes decide where later
 * primitives may go. A new batch can move the whole vector, so a reference to a batch holds only
 * until the next one is added. Gathering makes no GL calls; flush needs a current context.
 */
#include "ui/overlay_batch.h"

#include <GL/gl.h>

#include <algorithm>

namespace {

// True when the boxes come within a pixel of each other: a primitive covers pixels whose
// centres lie inside its box, and a line those within half a pixel of it.
template <typename Box>
bool near(const Box& a, const Box& b) {
  // The comparisons are strict: a box ending at 10 is near one starting at 10.5, but not one
  // starting at 11.
  return a.left < b.right + 1.0f && b.left < a.right + 1.0f && a.bottom < b.top + 1.0f &&
         b.bottom < a.top + 1.0f;
}

}  // namespace

OverlayBatch::Batch& OverlayBatch::batchFor(Kind kind, unsigned texture, const Box& box) {
  // Back from the last batch: the earliest one of the same kind that nothing after it
  // overlaps, stopping at the first batch that overlaps the box (it may still be joined).
  std::size_t chosen = used;
  for (std::size_t i = used; i-- > 0;) {
    const Batch& batch = batches[i];
    // The search goes on past a match, since an earlier batch may do as well. With quads in batch
    // 0 and text in batch 1, a quad clear of the text joins batch 0; one over the text stops at
    // batch 1 and opens batch 2.
    if (batch.kind == kind && batch.texture == texture) chosen = i;
    const bool overlaps = std::any_of(batch.boxes.begin(), batch.boxes.end(),
                                      [&](const Box& other) { return near(other, box); });
    // Tested after the match, because overlap inside one batch does no harm: its vertices are
    // drawn in the order they were added.
    if (overlaps) break;
  }
  if (chosen == used) {
    if (used == batches.size()) batches.emplace_back();
    Batch& fresh = batches[used++];
    fresh.kind = kind;
    fresh.texture = texture;
    fresh.xy.clear();
    fresh.rgba.clear();
    fresh.uv.clear();
    fresh.boxes.clear();
  }
  Batch& batch = batches[chosen];
  batch.boxes.push_back(box);
  return batch;
}

// Texture coordinates are left to the caller, which must append one pair per vertex for the
// textured kinds.
void OverlayBatch::addVertex(Batch& batch, float x, float y, const Colour& colour) {
  batch.xy.insert(batch.xy.end(), {x, y});
  batch.rgba.insert(batch.rgba.end(), {colour.red, colour.green, colour.blue, colour.alpha});
}

void OverlayBatch::addRect(int left, int bottom, int width, int height, const Colour& colour) {
  const float l = static_cast<float>(left);
  const float b = static_cast<float>(bottom);
  const float r = static_cast<float>(left + width);
  const float t = static_cast<float>(bottom + height);
  const float corners[4][2] = {{l, b}, {r, b}, {r, t}, {l, t}};
  addQuad(corners, colour);
}

void OverlayBatch::addQuad(const float corners[4][2], const Colour& colour) {
  Box box{corners[0][0], corners[0][1], corners[0][0], corners[0][1]};
  for (int i = 1; i < 4; ++i) {
    box.left = std::min(box.left, corners[i][0]);
    box.right = std::max(box.right, corners[i][0]);
    box.bottom = std::min(box.bottom, corners[i][1]);
    box.top = std::max(box.top, corners[i][1]);
  }
  // Untextured primitives all pass texture 0, so that batchFor tells them apart by kind alone.
  Batch& batch = batchFor(Kind::Quads, 0, box);
  for (int i = 0; i < 4; ++i) addVertex(batch, corners[i][0], corners[i][1], colour);
}

void OverlayBatch::addLine(float x0, float y0, float x1, float y1, const Colour& colour) {
  const Box box{std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
  Batch& batch = batchFor(Kind::Lines, 0, box);
  addVertex(batch, x0, y0, colour);
  addVertex(batch, x1, y1, colour);
}

void OverlayBatch::addTexturedRects(unsigned texture, const Colour& colour,
                                    const std::vector<TexturedRect>& rects) {
  if (rects.empty()) return;
  // One box for all of them: a line of text is placed as a whole.
  Box box{rects[0].left, rects[0].bottom, rects[0].right, rects[0].top};
  for (const TexturedRect& r : rects) {
    box.left = std::min(box.left, r.left);
    box.right = std::max(box.right, r.right);
    box.bottom = std::min(box.bottom, r.bottom);
    box.top = std::max(box.top, r.top);
  }
  Batch& batch = batchFor(Kind::Textured, texture, box);
  for (const TexturedRect& r : rects) {
    addVertex(batch, r.left, r.bottom, colour);
    addVertex(batch, r.right, r.bottom, colour);
    addVertex(batch, r.right, r.top, colour);
    addVertex(batch, r.left, r.top, colour);
    // Pairs in the corner order of the vertices above; two glyphs give 8 vertices, so 16 xy, 32
    // rgba and 16 uv floats.
    batch.uv.insert(batch.uv.end(), {r.u0, r.v0, r.u1, r.v0, r.u1, r.v1, r.u0, r.v1});
  }
}

void OverlayBatch::addPanel(unsigned texture, const TexturedRect& r) {
  // Never shared: a panel is drawn in its own texture environment.
  if (used == batches.size()) batches.emplace_back();
  // Taken at the end, so the panel lands over what was gathered before; its box then keeps later
  // overlapping primitives out of the batches before it.
  Batch& batch = batches[used++];
  batch.kind = Kind::Panel;
  batch.texture = texture;
  batch.xy.clear();
  batch.rgba.clear();
  batch.uv.clear();
  batch.boxes.assign(1, Box{r.left, r.bottom, r.right, r.top});
  const Colour white{1.0f, 1.0f, 1.0f, 1.0f};  // unused under GL_REPLACE
  addVertex(batch, r.left, r.bottom, white);
  addVertex(batch, r.right, r.bottom, white);
  addVertex(batch, r.right, r.top, white);
  addVertex(batch, r.left, r.top, white);
  batch.uv.insert(batch.uv.end(), {r.u0, r.v0, r.u1, r.v0, r.u1, r.v1, r.u0, r.v1});
}

void OverlayBatch::flush() {
  if (used == 0) return;
  GLfloat colour[4];
  GLint binding = 0;
  // Drawing with a colour array leaves the current colour undefined, and the client attribute push
  // covers neither it nor the texture binding, so both are read here and put back at the end.
  glGetFloatv(GL_CURRENT_COLOR, colour);
  glGetIntegerv(GL_TEXTURE_BINDING_2D, &binding);
  glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  for (std::size_t i = 0; i < used; ++i) {
    const Batch& batch = batches[i];
    const bool textured = batch.kind == Kind::Textured || batch.kind == Kind::Panel;
    glVertexPointer(2, GL_FLOAT, 0, batch.xy.data());
    glColorPointer(4, GL_FLOAT, 0, batch.rgba.data());
    if (textured) {
      // The glyph state: the alpha texture modulated by the colour, kept where above half.
      glEnableClientState(GL_TEXTURE_COORD_ARRAY);
      glTexCoordPointer(2, GL_FLOAT, 0, batch.uv.data());
      glBindTexture(GL_TEXTURE_2D, batch.texture);
      glEnable(GL_TEXTURE_2D);
      // A panel goes without the alpha test, which would drop its pixels of alpha one half or
      // less.
      if (batch.kind == Kind::Panel) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
      } else {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
        glEnable(GL_ALPHA_TEST);
        glAlphaFunc(GL_GREATER, 0.5f);
      }
    }
    if (batch.kind == Kind::Lines) glLineWidth(1.0f);
    const GLsizei count = static_cast<GLsizei>(batch.xy.size() / 2);
    glDrawArrays(batch.kind == Kind::Lines ? GL_LINES : GL_QUADS, 0, count);
    if (textured) {
      if (batch.kind == Kind::Panel) {
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
      } else {
        glAlphaFunc(GL_ALWAYS, 0.0f);
        glDisable(GL_ALPHA_TEST);
      }
      glDisable(GL_TEXTURE_2D);
      // Left on, the array would make a following untextured batch read coordinates from this
      // batch's vector.
      glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    }
  }
  glPopClientAttrib();
  glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(binding));
  glColor4fv(colour);
  used = 0;
}
